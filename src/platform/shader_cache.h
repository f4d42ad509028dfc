#pragma once
// The graphics driver's shader cache. The browser engine draws with the driver inside our process,
// and Mesa's cache maps an index file of its folder into memory, made as a file with holes: on a
// full disk the first write through that mapping is a SIGBUS, before any window shows. So the
// driver's disk cache is kept on only where its folder can take the index.

#include <cstdint>
#include <string>

// The folder Mesa keeps its shader cache in, by the driver's own rules: MESA_SHADER_CACHE_DIR (or
// the older MESA_GLSL_CACHE_DIR), else XDG_CACHE_HOME, else the home folder's .cache, each with
// "mesa_shader_cache" below it.
std::string DriverShaderCacheFolder();

// Whether the driver may map its index in folder: the index is there with every block of it on the
// disk, or the file system under the folder is writable with room for it and minFreeBytes more.
bool DriverShaderCacheHasRoom(const std::string &folder, std::uint64_t minFreeBytes);

// Before anything draws: turns the driver's disk cache off for this process
// (MESA_SHADER_CACHE_DISABLE) when its folder has no room for it. Shaders are then compiled afresh;
// nothing else changes. True when it was turned off.
bool KeepDriverShaderCacheOffFullDisks();
