#pragma once

#include <string>

// True when something that is not a folder exists at path (a symbolic link counts by its target).
bool FileExists(const std::string &path);
