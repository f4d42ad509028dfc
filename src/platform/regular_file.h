#pragma once
// Opening a file that names itself as input (toc.txt) so that nothing behind the name can hang or
// exhaust the reader: a FIFO with no writer, a device that never ends, a file far larger than any
// real one.

#include <cstdint>
#include <string>

// The largest table of contents read: a million topics take about 60 MB, so this stands well
// above any real collection, and far below what would exhaust the memory of a reader.
constexpr std::uint64_t MaxTocFileBytes = 256ull * 1024 * 1024;

enum class RegularFileStatus {
    Ok,
    Missing,    // nothing at the path
    NotRegular, // a folder, a FIFO, a device, a socket
    TooLarge,   // more than the limit
    Failed,     // there, but it cannot be opened
};

// An open handle of a regular file of at most the limit, or the reason there is none.
struct RegularFile {
    RegularFileStatus status = RegularFileStatus::Failed;
    int handle = -1;        // open for reading, blocking reads; the caller closes it
    std::uint64_t size = 0; // at the moment it was opened
};

// Opens path for reading without waiting for anything (a FIFO opens at once), and keeps the handle
// only for a regular file of at most maxBytes.
RegularFile OpenRegularFile(const std::string &path, std::uint64_t maxBytes);

// The whole of a regular file of at most maxBytes into bytes; false when there is none, or a read
// fails, with errno telling why where the system said so.
bool ReadRegularFile(const std::string &path, std::uint64_t maxBytes, std::string &bytes);

// What OpenRegularFile would find, with nothing left open.
RegularFileStatus ProbeRegularFile(const std::string &path, std::uint64_t maxBytes);

// Why a file cannot be read, as a tool tells it after the file's name ("is no regular file").
std::string RegularFileProblem(RegularFileStatus status, std::uint64_t maxBytes);
