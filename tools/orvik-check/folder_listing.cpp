#include "orvik-check/folder_listing.h"

#include <filesystem>
#include <system_error>

bool FolderListing::read(const std::string &relative)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(fs::path(m_root + relative), error);
    if (error)
        return false;
    const std::string prefix = relative.empty() ? std::string() : relative + "/";
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // The same test as the viewer's: something that exists and is not a folder. The entry
        // knows its own type, so only links cost a look at what they lead to.
        if (!it->exists(error) || it->is_directory(error))
            continue;
        m_files.push_back(prefix + it->path().filename().string());
    }
    return !error;
}
