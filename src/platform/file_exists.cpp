#include "platform/file_exists.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::function<bool(const std::string &)> g_hook;
std::string g_scopeFolder; // ends in '/'; empty while no scope lives
int g_scopeHandle = -1;
} // namespace

FolderLookupScope::FolderLookupScope(const std::string &folder)
{
    if (g_scopeHandle >= 0 || folder.empty() || folder.back() != '/')
        return;
    g_scopeHandle = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (g_scopeHandle >= 0) {
        g_scopeFolder = folder;
        m_owner = true;
    }
}

FolderLookupScope::~FolderLookupScope()
{
    if (m_owner) {
        ::close(g_scopeHandle);
        g_scopeHandle = -1;
        g_scopeFolder.clear();
    }
}

void SetFileExistsHook(std::function<bool(const std::string &)> hook)
{
    g_hook = std::move(hook);
}

bool FileExistsHooked()
{
    return static_cast<bool>(g_hook);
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
    if (g_scopeHandle >= 0 && path.size() > g_scopeFolder.size() &&
        path.compare(0, g_scopeFolder.size(), g_scopeFolder) == 0 &&
        path[g_scopeFolder.size()] != '/') {
        const char *rest = path.c_str() + g_scopeFolder.size();
        return ::fstatat(g_scopeHandle, rest, &info, 0) == 0 && !S_ISDIR(info.st_mode);
    }
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}
