#include "orvik-check/folder_listing.h"

#include <filesystem>
#include <system_error>

bool FolderListing::read(const std::string &relative)
{
    if (!m_read.insert(relative).second)
        return true;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(fs::path(m_root + relative), error);
    if (error)
        return false;
    const std::string prefix = relative.empty() ? std::string() : relative + "/";
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // The same test as the viewer's: something that exists and is not a folder.
        const fs::file_status status = it->status(error);
        if (error || !fs::exists(status) || fs::is_directory(status))
            continue;
        m_files.push_back(prefix + it->path().filename().string());
    }
    return !error;
}
