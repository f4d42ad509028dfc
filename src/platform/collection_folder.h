#pragma once
// The open collection: its folder held as an open handle, and the one way any part of the program
// opens a file of it. A name (UTF-8) is opened beneath the folder by the exact bytes it has, links
// followed only while they stay inside, and only a regular file is kept; the handle is what the
// reader then reads, so nothing is looked up by name a second time.

#include "platform/folder_stamp.h"
#include "platform/regular_file.h"

#include <optional>
#include <string>
#include <string_view>

// The largest page, picture or style the pane shows: real pages are a few kilobytes and pictures
// a few megabytes, while a page of gigabytes (a sparse file, say) would take the engine's memory.
// Search reads no page beyond it either.
constexpr std::uint64_t MaxPageFileBytes = 64ull * 1024 * 1024;

// How a name is resolved beneath a folder: by the kernel (openat2 with RESOLVE_BENEATH), or by a
// walk of our own, one component at a time without following links, where the kernel has no
// openat2. Best takes the kernel's where it has one; tests ask for each.
enum class BeneathWay { Best, Kernel, Walk };

// A name that may stand for a file beneath a folder at all: not empty, no NUL, not absolute, no
// ".." among its components. Links met on the way are judged by where they lead.
bool IsBeneathName(std::string_view name);

// Opens name, relative to the folder open at folderHandle, for reading: Ok with a handle of a
// regular file of at most maxBytes, or why not (Outside when the name or a link on the way leaves
// the folder, loops, or the name is no IsBeneathName, no UTF-8, or longer than any the system
// takes). What
// the name stands for is found first as a path only, and opened for reading only when it is a
// regular file of at most maxBytes: a FIFO or a device is never opened.
RegularFile OpenBeneath(int folderHandle, std::string_view name, std::uint64_t maxBytes,
                        BeneathWay way = BeneathWay::Best);
// True where the kernel resolves names beneath a folder itself.
bool KernelOpensBeneath();

class CollectionFolder {
  public:
    // folder ends in '/'; one that cannot be opened leaves every file of it Missing.
    explicit CollectionFolder(std::string folder);
    ~CollectionFolder();
    CollectionFolder(const CollectionFolder &) = delete;
    CollectionFolder &operator=(const CollectionFolder &) = delete;

    const std::string &folder() const { return m_folder; }
    bool isOpen() const { return m_handle >= 0; }
    // True while the folder's name still stands for the folder that is open.
    bool stillNamed() const;
    // A handle of the open folder of the caller's own, for reading its names and the status of
    // what they stand for (threads that share one open file count its uses on one line of
    // memory); -1 when it is not open. The caller closes it.
    int listingHandle() const;
    // The open folder's own stamp (folder_stamp.h); none when it is not open.
    std::optional<FolderStamp> stamp() const;

    // name relative to the folder, bytes as the file system has them.
    RegularFile open(std::string_view name, std::uint64_t maxBytes) const;
    RegularFileStatus probe(std::string_view name, std::uint64_t maxBytes) const;
    // A path as the program builds it, the folder in front; Outside for one that is not below it.
    RegularFile openPath(std::string_view path, std::uint64_t maxBytes) const;
    RegularFileStatus probePath(std::string_view path, std::uint64_t maxBytes) const;
    // The part of path below the folder; nothing when path does not start with it.
    std::optional<std::string_view> nameOf(std::string_view path) const;

  private:
    std::string m_folder;
    int m_handle = -1;
    unsigned long long m_device = 0, m_inode = 0;
};
