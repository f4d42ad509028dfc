#include "catalogue/collection.h"

#include "catalogue/doc_paths.h"

#include <climits>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex g_mutex;
std::shared_ptr<const CollectionFolder> g_collection;

// The name of the open file the handle stands for, from the kernel's own record of it.
std::string nameOfHandle(int handle)
{
    const std::string link = "/proc/self/fd/" + std::to_string(handle);
    std::string name(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), name.data(), name.size());
    if (n <= 0 || std::size_t(n) >= name.size())
        return {};
    name.resize(std::size_t(n));
    return name;
}

} // namespace

std::shared_ptr<const CollectionFolder> CurrentCollection()
{
    const std::string folder = ContentFolder();
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_collection || g_collection->folder() != folder || !g_collection->stillNamed())
        g_collection = std::make_shared<const CollectionFolder>(folder);
    return g_collection;
}

RegularFile OpenCollectionFile(const std::string &path, std::uint64_t maxBytes)
{
    return CurrentCollection()->openPath(path, maxBytes);
}

RegularFileStatus ProbeCollectionFile(const std::string &path, std::uint64_t maxBytes)
{
    return CurrentCollection()->probePath(path, maxBytes);
}

OpenResult OpenCollectionFileOutside(DocumentOpener &opener, const std::string &path)
{
    // A missing file, too, is not handed on: a link out could take its name meanwhile.
    const RegularFile file = OpenCollectionFile(path, NoSizeLimit);
    if (file.status != RegularFileStatus::Ok)
        return OpenResult::FileNotFound;
    // What was opened, not what the name may lead to by now; without /proc, the name as checked.
    std::string name = nameOfHandle(file.handle);
    ::close(file.handle);
    if (name.empty() || name.front() != '/')
        name = path;
    return opener.openFile(name);
}
