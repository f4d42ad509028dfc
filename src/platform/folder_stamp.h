#pragma once
// What a folder's own status says of its names: any name made, removed or renamed in it moves its
// modification and change times, so an equal stamp later means the same names (though not the same
// contents of the files behind them). Lets a start skip millions of file tests when nothing was
// added or taken away.

#include <cstdint>
#include <optional>
#include <string>

struct FolderStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;

    bool operator==(const FolderStamp &) const = default;
    // "device inode mtime ctime", for a file that keeps it.
    std::string text() const;
};

// The stamp of the folder (or file) at path, following links; none when it cannot be read.
std::optional<FolderStamp> StampOf(const std::string &path);
std::optional<FolderStamp> StampOf(int handle);

struct timespec;
// A file time in nanoseconds since 1970, as stamps and the stored pages keep it.
std::int64_t Nanoseconds(const struct timespec &time);

// The wall-clock time now, in nanoseconds since 1970.
std::int64_t NowNs();

// True when both of the stamp's times lie at least SettledNs before now: a change made later in
// the same tick of the file system's clock would leave the times as they are, so a stamp taken
// that close to a change cannot vouch for what is seen after it.
constexpr std::int64_t SettledNs = 2'000'000'000;
bool SettledAt(const FolderStamp &stamp, std::int64_t nowNs, std::int64_t marginNs = SettledNs);
