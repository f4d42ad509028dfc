#include "orvik-check/file_probe.h"

#include "platform/utf8_sequence.h"

#include <unistd.h>

namespace {

// Enough for the files a collection's pages share; a collection of a million pages that all
// refer to files of their own just asks again.
constexpr std::size_t KeptPaths = 1 << 16;

// Videos are played from the file, never held whole: no limit of size for them.
bool isVideo(const std::string &path)
{
    if (path.size() < 4)
        return false;
    std::string extension = path.substr(path.size() - 4);
    for (char &c : extension)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return extension == ".avi";
}

} // namespace

FileProbe::FileProbe(std::string root) : m_collection(std::move(root)) {}

FileProbe::Kind FileProbe::kind(const std::string &path)
{
    if (const auto known = m_kinds.find(path); known != m_kinds.end())
        return known->second;
    if (m_kinds.size() >= KeptPaths)
        m_kinds.clear();
    const RegularFile file = m_collection.open(path, NoSizeLimit);
    Kind kind = Kind::File;
    if (!IsValidUtf8(path)) {
        m_kinds.emplace(path, Kind::NoUtf8Name);
        if (file.handle >= 0)
            ::close(file.handle);
        return Kind::NoUtf8Name;
    }
    switch (file.status) {
    case RegularFileStatus::Ok:
        ::close(file.handle);
        if (file.size > MaxPageFileBytes && !isVideo(path))
            kind = Kind::TooLarge;
        break;
    case RegularFileStatus::Missing:
        kind = Kind::Missing;
        break;
    case RegularFileStatus::NotRegular:
        kind = file.folder ? Kind::Folder : Kind::NotRegular;
        break;
    case RegularFileStatus::Outside:
        kind = Kind::LeadsOut;
        break;
    case RegularFileStatus::TooLarge:
    case RegularFileStatus::Failed: // there, but not for this user: the reader may have the right
        break;
    }
    m_kinds.emplace(path, kind);
    return kind;
}
