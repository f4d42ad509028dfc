#include "platform/file_exists.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<bool(const std::string &)> g_hook;

bool isFile(int result, const struct stat &info)
{
    return result == 0 && !S_ISDIR(info.st_mode);
}

} // namespace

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
    static const FolderLookup fromTheRoot;
    return fromTheRoot.Exists(path);
}

FolderLookup::FolderLookup(const std::string &folder)
{
    if (folder.empty() || folder.back() != '/')
        return;
    m_handle = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_handle >= 0)
        m_folder = folder;
}

FolderLookup::~FolderLookup()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

bool FolderLookup::Exists(const std::string &path) const
{
    // No file name holds a NUL byte; the system would see only the part before it, so an index
    // name "title.html" followed by a NUL would count the title page as each of its documents.
    if (path.find('\0') != std::string::npos)
        return false;
    if (g_hook)
        return g_hook(path);
    if (const char *rest = Relative(path))
        return ExistsRelative(rest);
    m_indirect.store(true, std::memory_order_relaxed);
    struct stat info {};
    return isFile(::stat(path.c_str(), &info), info);
}

const char *FolderLookup::Relative(const std::string &path) const
{
    if (m_handle < 0 || g_hook || path.size() <= m_folder.size() ||
        path.compare(0, m_folder.size(), m_folder) != 0 || path[m_folder.size()] == '/' ||
        path.find('\0') != std::string::npos)
        return nullptr;
    return path.c_str() + m_folder.size();
}

bool StatFollowing(int dir, const char *name, struct stat &info, bool &link)
{
    link = false;
    if (::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISLNK(info.st_mode))
        return true;
    link = true;
    return ::fstatat(dir, name, &info, 0) == 0;
}

bool FolderLookup::ExistsRelative(const char *rest) const
{
    // A link counts by its target, and the folder's times do not answer for it.
    struct stat info {};
    bool link = false;
    const bool found = StatFollowing(m_handle, rest, info, link);
    if (link || std::strchr(rest, '/'))
        m_indirect.store(true, std::memory_order_relaxed);
    return found && !S_ISDIR(info.st_mode);
}
