#include "orvik-check/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

bool ListFolder(const std::string &root, const std::string &relative,
                const std::function<void(std::string_view path)> &file)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir((root + relative).c_str()),
                                                      &::closedir);
    if (!folder)
        return false;
    const std::string prefix = relative.empty() ? std::string() : relative + "/";
    std::string path = prefix;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(folder.get());
        if (!entry)
            return errno == 0;
        // The same test as the viewer's. The entry knows its own type, so only links (and file
        // systems that do not tell) cost a look at what they lead to.
        bool isFile = entry->d_type != DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isFile = ::fstatat(::dirfd(folder.get()), entry->d_name, &info, 0) == 0 &&
                     !S_ISDIR(info.st_mode);
        }
        if (!isFile)
            continue;
        path.resize(prefix.size());
        path += entry->d_name;
        file(path);
    }
}
