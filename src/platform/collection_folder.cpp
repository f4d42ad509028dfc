#include "platform/collection_folder.h"

#include "platform/beneath_walk.h"
#include "platform/utf8_sequence.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Only ever a regular file is opened so (openFound), so nothing can block or take a terminal.
constexpr int ReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY;

// -1 not known yet, 0 no openat2 (an old kernel, or a sandbox that forbids it), 1 there.
std::atomic<int> g_kernelBeneath{-1};

long openat2(int folder, const char *name, std::uint64_t flags, std::uint64_t resolve)
{
    struct open_how how {};
    how.flags = flags;
    how.resolve = resolve;
    return ::syscall(SYS_openat2, folder, name, &how, sizeof how);
}

RegularFile failedWith(RegularFileStatus status)
{
    RegularFile file;
    file.status = status;
    return file;
}

// The path handle (O_PATH) of what name stands for beneath the folder, as the kernel resolves it.
RegularFile kernelFind(int folder, const std::string &name)
{
    for (int attempt = 0;; ++attempt) {
        const long handle = openat2(folder, name.c_str(), O_PATH | O_CLOEXEC,
                                    RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS);
        if (handle >= 0) {
            RegularFile found;
            found.status = RegularFileStatus::Ok;
            found.handle = int(handle);
            return found;
        }
        switch (errno) {
        case EINTR:
            continue;
        case EAGAIN: // a rename raced a ".." in a link: the kernel asks to try again
            if (attempt < 8)
                continue;
            return failedWith(RegularFileStatus::Failed);
        case ENOENT:
        case ENOTDIR:
            return failedWith(RegularFileStatus::Missing);
        case EXDEV:
        case ELOOP:
        case ENAMETOOLONG: // a name no file can have
            return failedWith(RegularFileStatus::Outside);
        case ENXIO: // a socket
            return failedWith(RegularFileStatus::NotRegular);
        default:
            return failedWith(RegularFileStatus::Failed);
        }
    }
}

// The file behind a path handle, opened for reading only once it is known to be a regular file
// of at most maxBytes (opening a device may have effects of its own), through the handle's own
// entry in /proc: the very file found, not looked up by its name again.
RegularFile openFound(RegularFile found, std::uint64_t maxBytes)
{
    if (found.status != RegularFileStatus::Ok)
        return found;
    const int path = found.handle;
    struct stat info {};
    RegularFile file;
    file.status = RegularFileStatus::Ok;
    if (::fstat(path, &info) != 0)
        file.status = RegularFileStatus::Failed;
    else if (!S_ISREG(info.st_mode))
        file.status = RegularFileStatus::NotRegular;
    else if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        file.status = RegularFileStatus::TooLarge;
    file.folder = S_ISDIR(info.st_mode);
    if (file.status != RegularFileStatus::Ok) {
        ::close(path);
        return file;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(path);
    const int handle = ::open(self.c_str(), ReadFlags);
    const int error = errno;
    ::close(path);
    if (handle < 0) {
        errno = error;
        return failedWith(RegularFileStatus::Failed);
    }
    return KeepRegularFile(handle, maxBytes);
}

} // namespace

bool IsBeneathName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool KernelOpensBeneath()
{
    int known = g_kernelBeneath.load();
    if (known < 0) {
        const long handle = openat2(AT_FDCWD, ".", O_PATH | O_CLOEXEC, RESOLVE_BENEATH);
        // ENOSYS: no such call; EPERM: a seccomp filter of a sandbox refuses it.
        known = handle >= 0 || (errno != ENOSYS && errno != EPERM) ? 1 : 0;
        if (handle >= 0)
            ::close(int(handle));
        g_kernelBeneath = known;
    }
    return known == 1;
}

RegularFile OpenBeneath(int folderHandle, std::string_view name, std::uint64_t maxBytes,
                        BeneathWay way)
{
    if (!IsBeneathName(name))
        return failedWith(RegularFileStatus::Outside);
    if (folderHandle < 0)
        return failedWith(RegularFileStatus::Missing);
    if (name.size() >= PATH_MAX) // a name the system takes for none, whichever way resolves it
        return failedWith(RegularFileStatus::Outside);
    // A name that is no UTF-8 has no one reading: every address of it is refused, so the pages,
    // the index and the checker refuse the file too.
    if (!IsValidUtf8(name))
        return failedWith(RegularFileStatus::Outside);
    const std::string text(name);
    const bool kernel =
        way == BeneathWay::Kernel || (way == BeneathWay::Best && KernelOpensBeneath());
    return openFound(kernel ? kernelFind(folderHandle, text) : WalkBeneath(folderHandle, text),
                     maxBytes);
}

CollectionFolder::CollectionFolder(std::string folder) : m_folder(std::move(folder))
{
    if (m_folder.empty() || m_folder.back() != '/' || m_folder.find('\0') != std::string::npos)
        return;
    m_handle = ::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (m_handle >= 0 && ::fstat(m_handle, &info) == 0) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
}

CollectionFolder::~CollectionFolder()
{
    if (m_handle >= 0)
        ::close(m_handle);
}

bool CollectionFolder::stillNamed() const
{
    struct stat info {};
    const bool there = ::stat(m_folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (m_handle < 0)
        return !there; // a folder made since is opened afresh
    return there && info.st_dev == m_device && info.st_ino == m_inode;
}

int CollectionFolder::listingHandle() const
{
    return m_handle < 0 ? -1 : ::openat(m_handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

std::optional<FolderStamp> CollectionFolder::stamp() const
{
    return m_handle < 0 ? std::nullopt : StampOf(m_handle);
}

RegularFile CollectionFolder::open(std::string_view name, std::uint64_t maxBytes) const
{
    // Its whole path is what the desktop or the player would be handed, and no system takes it.
    if (m_folder.size() + name.size() >= PATH_MAX)
        return failedWith(RegularFileStatus::Outside);
    return OpenBeneath(m_handle, name, maxBytes);
}

RegularFileStatus CollectionFolder::probe(std::string_view name, std::uint64_t maxBytes) const
{
    const RegularFile file = open(name, maxBytes);
    if (file.handle >= 0)
        ::close(file.handle);
    return file.status;
}

std::optional<std::string_view> CollectionFolder::nameOf(std::string_view path) const
{
    if (m_folder.empty() || path.size() < m_folder.size() ||
        path.substr(0, m_folder.size()) != m_folder)
        return std::nullopt;
    return path.substr(m_folder.size());
}

RegularFile CollectionFolder::openPath(std::string_view path, std::uint64_t maxBytes) const
{
    const std::optional<std::string_view> name = nameOf(path);
    return name ? open(*name, maxBytes) : failedWith(RegularFileStatus::Outside);
}

RegularFileStatus CollectionFolder::probePath(std::string_view path, std::uint64_t maxBytes) const
{
    const RegularFile file = openPath(path, maxBytes);
    if (file.handle >= 0)
        ::close(file.handle);
    return file.status;
}
