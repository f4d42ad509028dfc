/*
 * Turns the results of stat and fstat into stamps with times in nanoseconds. Both lookups share
 * one conversion, so a path and a handle give equal stamps for the same unchanged file.
 */
#include "platform/folder_stamp.h"

#include <sys/stat.h>
#include <time.h>

#include <cinttypes>
#include <cstdio>

std::int64_t Nanoseconds(const struct timespec &time)
{
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

namespace {

FolderStamp stampOf(const struct stat &info)
{
    return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), Nanoseconds(info.st_mtim),
            Nanoseconds(info.st_ctim)};
}

} // namespace

std::string FolderStamp::text() const
{
    char buffer[96];
    // Four numbers of at most 20 characters, three spaces and the NUL take 84 bytes, so nothing is
    // cut.
    std::snprintf(buffer, sizeof buffer, "%" PRIu64 " %" PRIu64 " %" PRId64 " %" PRId64, device,
                  inode, mtimeNs, ctimeNs);
    return buffer;
}

std::optional<FolderStamp> StampOf(const std::string &path)
{
    struct stat info {};
    // c_str() would end at an embedded NUL and stat a shorter path.
    if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

std::optional<FolderStamp> StampOf(int handle)
{
    struct stat info {};
    if (::fstat(handle, &info) != 0)
        return std::nullopt;
    return stampOf(info);
}

std::int64_t NowNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

bool SettledAt(const FolderStamp &stamp, std::int64_t nowNs, std::int64_t marginNs)
{
    // With now at 10 s and a 2 s margin, times up to 8 s pass.
    return stamp.mtimeNs <= nowNs - marginNs && stamp.ctimeNs <= nowNs - marginNs;
}
