/*
 * Identifies files from stat results and replaces a file's contents in one step. ReplaceFile
 * checks the old file, fills a temporary one beside it and renames that over the target last, so
 * an earlier failure leaves the old contents untouched. The write helper reports through errno,
 * which is turned into text before the cleanup calls can change it.
 */
#include "output_file.h"

#include "platform/link_target.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<FileIdentity> identity(int result, const struct stat &info)
{
    if (result != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

bool writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the caller's message.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::string &path)
{
    struct stat info {};
    return identity(::stat(path.c_str(), &info), info);
}

std::optional<FileIdentity> IdentityOfHandle(int handle)
{
    struct stat info {};
    const int result = ::fstat(handle, &info);
    // Pipes and terminals have inodes too, so a successful fstat is not enough.
    if (result == 0 && !S_ISREG(info.st_mode))
        return std::nullopt;
    return identity(result, info);
}

bool ReplaceFile(const std::string &path, const std::string &bytes, std::string &error)
{
    // Renaming over the link itself would replace the link, not the file it leads to.
    const std::string target = LinkTarget(path);
    struct stat old {};
    const bool hadFile = ::stat(target.c_str(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (hadFile && ::access(target.c_str(), W_OK) != 0) {
        error = errno == EACCES || errno == EROFS ? "the file is read-only" : std::strerror(errno);
        return false;
    }
    // Same directory, hence normally the same filesystem, which rename requires.
    std::string staged = target + ".XXXXXX";
    const int fd = ::mkstemp(staged.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // umask can only be read by setting it; a mask of 022 gives a new file 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The old file's rights; a new one takes the usual ones rather than mkstemp's owner-only.
    const mode_t mode = hadFile ? old.st_mode & 07777 : 0666 & ~mask;
    // The data is synced before the rename makes it visible under the real name.
    if (!writeAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(staged.c_str());
        return false;
    }
    if (::close(fd) != 0 || std::rename(staged.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(staged.c_str());
        return false;
    }
    return true;
}
