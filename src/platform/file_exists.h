#pragma once

#include <atomic>
#include <functional>
#include <string>

// True when something that is not a folder exists at path (a symbolic link counts by its target).
// A path holding a NUL byte names nothing.
bool FileExists(const std::string &path);

// The status of name in the folder open as dir, a symbolic link followed to its target; link
// tells whether name itself is one (a link's target can change where its folder does not). False
// when nothing is there, or a link leads nowhere.
struct stat;
bool StatFollowing(int dir, const char *name, struct stat &info, bool &link);

// Replaces the file system's answer, for tests and fuzzing that must touch no disk; an empty
// function restores the real test.
void SetFileExistsHook(std::function<bool(const std::string &)> hook);
// True while a hook answers; a hook is called from one thread only, in the order of the tests.
bool FileExistsHooked();

// Tests of paths below one folder, looked up from an open handle of the folder: a load makes
// millions of tests in one folder, and this saves walking down the whole path each time. The
// answers are FileExists's; several threads may ask at once.
class FolderLookup {
  public:
    FolderLookup() = default; // every path looked up as it stands
    // folder ends in '/'; one that cannot be opened leaves every path looked up as it stands.
    explicit FolderLookup(const std::string &folder);
    ~FolderLookup();
    FolderLookup(const FolderLookup &) = delete;
    FolderLookup &operator=(const FolderLookup &) = delete;

    bool Exists(const std::string &path) const;
    // For many tests of paths that differ only after the folder: the rest of path below the
    // folder, for ExistsRelative to give the same answers as Exists; null when Exists must see the
    // whole path (a hook answers, the path is not below the folder, or it holds a NUL).
    const char *Relative(const std::string &path) const;
    bool ExistsRelative(const char *rest) const;

    // True once a test went through a symbolic link or into a folder below, or looked a path up
    // as it stands: answers that the folder's own times do not vouch for.
    bool SawIndirect() const { return m_indirect.load(std::memory_order_relaxed); }

  private:
    std::string m_folder; // ends in '/'; empty without a handle
    int m_handle = -1;
    mutable std::atomic<bool> m_indirect{false};
};
