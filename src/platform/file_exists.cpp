#include "platform/file_exists.h"

#include <sys/stat.h>

namespace {
std::function<bool(const std::string &)> g_hook;
}

void SetFileExistsHook(std::function<bool(const std::string &)> hook)
{
    g_hook = std::move(hook);
}

bool FileExists(const std::string &path)
{
    // No file name holds a NUL byte; the system would see only the part before it, so an index
    // name "title.html" followed by a NUL would count the title page as each of its documents.
    if (path.find('\0') != std::string::npos)
        return false;
    if (g_hook)
        return g_hook(path);
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}
