/*
 * Opens files by path, tests what was opened, and reads it under a byte limit. OpenRegularFile
 * screens the name and hands the descriptor to KeepRegularFile, which either passes it on in the
 * result or closes it. ReadRegularFile joins that with ReadHandle and closes the handle itself,
 * while ProbeRegularFile stops after the checks. The limit is applied twice, to the size at
 * opening and to the bytes actually read.
 */
#include "platform/regular_file.h"

#include "platform/folder_stamp.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Takes over handle: on any status but Ok it is closed here and the result keeps handle -1, so the
// caller must not close it again. A file of exactly maxBytes passes. Only O_NONBLOCK is cleared;
// the other status flags stay as they were.
RegularFile KeepRegularFile(int handle, std::uint64_t maxBytes)
{
    RegularFile file;
    struct stat info {};
    if (::fstat(handle, &info) != 0)
        file.status = RegularFileStatus::Failed;
    else if (!S_ISREG(info.st_mode))
        file.status = RegularFileStatus::NotRegular;
    else if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        file.status = RegularFileStatus::TooLarge;
    else if (const int flags = ::fcntl(handle, F_GETFL);
             flags < 0 || ::fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0)
        file.status = RegularFileStatus::Failed;
    else
        file.status = RegularFileStatus::Ok;
    file.folder = S_ISDIR(info.st_mode);
    if (file.status != RegularFileStatus::Ok) {
        ::close(handle);
        return file;
    }
    file.handle = handle;
    file.size = static_cast<std::uint64_t>(info.st_size);
    file.mtimeNs = Nanoseconds(info.st_mtim);
    file.ctimeNs = Nanoseconds(info.st_ctim);
    return file;
}

RegularFile OpenRegularFile(const std::string &path, std::uint64_t maxBytes)
{
    RegularFile file;
    // c_str() would end at the NUL, and a different, shorter name would be opened.
    if (path.find('\0') != std::string::npos) {
        file.status = RegularFileStatus::Missing;
        return file;
    }
    // A device is not even opened (opening some has effects of its own); the handle is tested
    // again, since the name may be given to something else in between.
    struct stat named {};
    // A failing stat is not reported here; the open below fails or succeeds by itself, and its
    // errno decides between Missing and Failed.
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        file.status = RegularFileStatus::NotRegular;
        file.folder = S_ISDIR(named.st_mode);
        return file;
    }
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer, for ever.
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (handle < 0) {
        file.status = errno == ENOENT || errno == ENOTDIR ? RegularFileStatus::Missing
                                                          : RegularFileStatus::Failed;
        return file;
    }
    return KeepRegularFile(handle, maxBytes);
}

HandleRead ReadHandle(int handle, std::uint64_t maxBytes,
                      const std::function<bool(std::string_view)> &take)
{
    char chunk[65536];
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(handle, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return HandleRead::Failed;
        if (n == 0)
            return HandleRead::Ok;
        // Held to the limit also when the file grows while it is read.
        const std::uint64_t room = maxBytes - total;
        const std::size_t kept =
            static_cast<std::uint64_t>(n) > room ? std::size_t(room) : std::size_t(n);
        total += kept;
        if (kept > 0 && !take(std::string_view(chunk, kept)))
            return HandleRead::Ok;
        if (kept < static_cast<std::size_t>(n)) {
            errno = EFBIG;
            return HandleRead::TooLarge;
        }
    }
}

HandleRead ReadHandle(int handle, std::uint64_t maxBytes, std::string &bytes)
{
    return ReadHandle(handle, maxBytes, [&](std::string_view block) {
        bytes.append(block);
        return true;
    });
}

bool ReadRegularFile(const std::string &path, std::uint64_t maxBytes, std::string &bytes)
{
    const RegularFile file = OpenRegularFile(path, maxBytes);
    if (file.handle < 0) {
        // No system call failed in these two cases, so errno is set by hand.
        if (file.status == RegularFileStatus::NotRegular ||
            file.status == RegularFileStatus::TooLarge)
            errno = file.status == RegularFileStatus::TooLarge ? EFBIG : EINVAL;
        return false;
    }
    // Read into a local string, so bytes keeps its old content when the read fails.
    std::string read;
    read.reserve(file.size);
    const bool ok = ReadHandle(file.handle, maxBytes, read) == HandleRead::Ok;
    // close() may overwrite errno, which the caller needs from the failed read.
    const int saved = errno;
    ::close(file.handle);
    errno = saved;
    if (ok)
        bytes = std::move(read);
    return ok;
}

RegularFileStatus ProbeRegularFile(const std::string &path, std::uint64_t maxBytes)
{
    const RegularFile file = OpenRegularFile(path, maxBytes);
    if (file.handle >= 0)
        ::close(file.handle);
    return file.status;
}

std::string RegularFileProblem(RegularFileStatus status, std::uint64_t maxBytes)
{
    switch (status) {
    case RegularFileStatus::Ok:
        return "can be read";
    case RegularFileStatus::Missing:
        return "is not there";
    case RegularFileStatus::NotRegular:
        return "is no regular file (a pipe or a device, say)";
    case RegularFileStatus::TooLarge:
        // Whole MiB, rounded down: 268435456 bytes gives 256.
        return "is larger than " + std::to_string(maxBytes / (1024 * 1024)) +
               " MiB, far more than any table of contents";
    case RegularFileStatus::Outside:
        return "leads out of the collection's folder";
    case RegularFileStatus::Failed:
        break;
    }
    return "cannot be opened";
}
