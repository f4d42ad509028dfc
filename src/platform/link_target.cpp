/*
 * Follows a chain of symbolic links one lstat and readlink at a time, until a name is no link or
 * cannot be examined.
 */
#include "platform/link_target.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::string LinkTarget(const std::string &path)
{
    std::string target = path;
    for (int step = 0; step < 40; ++step) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return target;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link - 1);
        if (length <= 0)
            return target;
        // readlink writes no NUL, so length alone marks the end.
        const std::string to(link, static_cast<std::size_t>(length));
        // A relative target counts from the link's folder: /a/b pointing to c gives /a/c.
        target = to.front() == '/' ? to : folderOf(target) + to;
    }
    return target;
}
