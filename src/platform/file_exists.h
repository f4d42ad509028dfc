#pragma once

#include <string>

#include <functional>

// True when something that is not a folder exists at path (a symbolic link counts by its target).
// A path holding a NUL byte names nothing.
bool FileExists(const std::string &path);

// Replaces the file system's answer, for tests and fuzzing that must touch no disk; an empty
// function restores the real test.
void SetFileExistsHook(std::function<bool(const std::string &)> hook);
// True while a hook answers; a hook is called from one thread only, in the order of the tests.
bool FileExistsHooked();

// While one lives, tests of paths below folder look the rest of the path up from an open handle
// of the folder: a load makes tens of thousands of tests in one folder, and this saves walking
// down the whole path each time. The answers stay the same.
class FolderLookupScope {
public:
    explicit FolderLookupScope(const std::string &folder);
    ~FolderLookupScope();
    FolderLookupScope(const FolderLookupScope &) = delete;
    FolderLookupScope &operator=(const FolderLookupScope &) = delete;

private:
    bool m_owner = false; // an inner scope leaves the outer one in charge
};
