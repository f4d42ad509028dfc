#pragma once

#include <string>

#include <functional>

// True when something that is not a folder exists at path (a symbolic link counts by its target).
// A path holding a NUL byte names nothing.
bool FileExists(const std::string &path);

// Replaces the file system's answer, for tests and fuzzing that must touch no disk; an empty
// function restores the real test.
void SetFileExistsHook(std::function<bool(const std::string &)> hook);
