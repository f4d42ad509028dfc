#include "platform/beneath_walk.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the kernel follows in one lookup.
constexpr int MaxLinks = 40;

RegularFile failedWith(RegularFileStatus status)
{
    RegularFile file;
    file.status = status;
    return file;
}

RegularFile folderFound()
{
    RegularFile file = failedWith(RegularFileStatus::NotRegular);
    file.folder = true;
    return file;
}

RegularFileStatus statusOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return RegularFileStatus::Missing;
    case ENXIO:
        return RegularFileStatus::NotRegular;
    case ENAMETOOLONG: // a name no file can have, as the kernel's resolution says too
        return RegularFileStatus::Outside;
    default:
        return RegularFileStatus::Failed;
    }
}

// The folders walked into so far, the collection's own at the bottom (not owned).
class FolderStack {
  public:
    explicit FolderStack(int root) : m_handles{root} {}
    ~FolderStack()
    {
        for (std::size_t i = 1; i < m_handles.size(); ++i)
            ::close(m_handles[i]);
    }
    int top() const { return m_handles.back(); }
    void push(int handle) { m_handles.push_back(handle); }
    // False at the collection's own folder: ".." there leaves it.
    bool pop()
    {
        if (m_handles.size() == 1)
            return false;
        ::close(m_handles.back());
        m_handles.pop_back();
        return true;
    }

  private:
    std::vector<int> m_handles;
};

void prependComponents(std::deque<std::string> &rest, std::string_view path)
{
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    rest.insert(rest.begin(), parts.begin(), parts.end());
}

// The target of the link open (without following it) at handle; empty when it cannot be read.
std::string linkTarget(int handle)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(handle, "", target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size())
        return {};
    target.resize(std::size_t(n));
    return target;
}

} // namespace

RegularFile WalkBeneath(int folderHandle, const std::string &name)
{
    FolderStack folders(folderHandle);
    std::deque<std::string> rest;
    prependComponents(rest, name);
    int links = 0;
    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        const bool last = rest.empty();
        if (part.empty() || part == ".") {
            // "a//b" and "a/./b" as the kernel reads them; at the end (a trailing '/') the folder
            // walked into is what the name stands for.
            if (last)
                return folderFound();
            continue;
        }
        if (part == "..") {
            if (!folders.pop())
                return failedWith(RegularFileStatus::Outside);
            if (last)
                return folderFound();
            continue;
        }
        const int handle = ::openat(folders.top(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0)
            return failedWith(statusOf(errno));
        struct stat info {};
        if (::fstat(handle, &info) != 0) {
            ::close(handle);
            return failedWith(RegularFileStatus::Failed);
        }
        if (S_ISLNK(info.st_mode)) {
            const std::string target = linkTarget(handle);
            ::close(handle);
            if (++links > MaxLinks || (!target.empty() && target.front() == '/'))
                return failedWith(RegularFileStatus::Outside);
            if (target.empty())
                return failedWith(RegularFileStatus::Missing);
            prependComponents(rest, target);
            continue;
        }
        if (last) {
            RegularFile found;
            found.status = RegularFileStatus::Ok;
            found.handle = handle;
            return found;
        }
        if (!S_ISDIR(info.st_mode)) {
            ::close(handle);
            return failedWith(RegularFileStatus::Missing); // "file/more", as ENOTDIR
        }
        folders.push(handle);
    }
    return folderFound();
}
