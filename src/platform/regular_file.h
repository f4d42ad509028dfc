#pragma once
// Regular files only, and no more of them than a limit: nothing behind a name can hang or exhaust
// the reader (a FIFO with no writer, a device that never ends, a file far larger than any real
// one). Files are opened here by path (the settings, the table of contents) or beneath the
// collection's folder (collection_folder.h); either way they are read through ReadHandle.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

// The largest table of contents read: a million topics take about 60 MB, so this stands well
// above any real collection, and far below what would exhaust the memory of a reader.
constexpr std::uint64_t MaxTocFileBytes = 256ull * 1024 * 1024;
constexpr std::uint64_t NoSizeLimit = std::numeric_limits<std::uint64_t>::max();

enum class RegularFileStatus {
    Ok,
    Missing,    // nothing at the path
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // more than the limit
    Failed,     // there, but it cannot be opened
    Outside,    // beneath a folder: the name leaves it ("..", absolute, a link that leads out or
                // loops) or names no file at all (a NUL, a name longer than the system takes)
};

// An open handle of a regular file of at most the limit, or the reason there is none.
struct RegularFile {
    RegularFileStatus status = RegularFileStatus::Failed;
    int handle = -1;        // open for reading, blocking reads; the caller closes it
    std::uint64_t size = 0; // at the moment it was opened
    std::int64_t mtimeNs = 0;
    bool folder = false; // NotRegular because it is a folder
};

// Opens path for reading without waiting for anything (a FIFO opens at once), and keeps the handle
// only for a regular file of at most maxBytes.
RegularFile OpenRegularFile(const std::string &path, std::uint64_t maxBytes);

// The checks of an open handle: kept for a regular file of at most maxBytes (blocking reads from
// now on), closed otherwise.
RegularFile KeepRegularFile(int handle, std::uint64_t maxBytes);

enum class HandleRead { Ok, TooLarge, Failed };

// The one reading loop: what handle holds from where it stands to its end, in blocks handed to
// take, at most maxBytes in all; take returns false to stop there (Ok). TooLarge when there was
// more than maxBytes (a file that grew after it was opened), Failed when a read failed (errno
// tells why). The handle stays open.
HandleRead ReadHandle(int handle, std::uint64_t maxBytes,
                      const std::function<bool(std::string_view)> &take);
// The same into bytes, which keeps what was read before a failure.
HandleRead ReadHandle(int handle, std::uint64_t maxBytes, std::string &bytes);

// The whole of a regular file of at most maxBytes into bytes; false when there is none, or a read
// fails, with errno telling why where the system said so.
bool ReadRegularFile(const std::string &path, std::uint64_t maxBytes, std::string &bytes);

// What OpenRegularFile would find, with nothing left open.
RegularFileStatus ProbeRegularFile(const std::string &path, std::uint64_t maxBytes);

// Why a file cannot be read, as a tool tells it after the file's name ("is no regular file").
std::string RegularFileProblem(RegularFileStatus status, std::uint64_t maxBytes);
