/*
 * Runs code against a tmpfs of limited size mounted for one child process, and fills a file system
 * until it has no space left.
 */
#include "support/small_file_system.h"

#include "support/child_process.h"

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

std::optional<int> RunOnSmallFileSystem(const std::string &folder, std::size_t bytes,
                                        const std::function<int()> &body,
                                        const std::string &options)
{
    const int result = RunInChildProcess([&] {
        std::string all = "size=" + std::to_string(bytes) + ",mode=0700";
        unsigned long flags = 0;
        // Read-only is a mount flag; other options join the tmpfs option string.
        if (options == "ro")
            flags |= MS_RDONLY;
        else if (!options.empty())
            all += "," + options;
        // The mounts are made private before the tmpfs is added, since a shared mount would pass
        // it on to the parent's namespace.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("orvik-test", folder.c_str(), "tmpfs", flags, all.c_str()) != 0)
            return kCannotStage;
        return body();
    });
    if (result == kCannotStage)
        return std::nullopt;
    return result;
}

bool FillUp(const std::string &file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Read before close, which may overwrite errno; an error other than a lack of space does not
    // count as full.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}
