#include "orvik-check/file_probe.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// Enough for the files a collection's pages share; a collection of a million pages that all
// refer to files of their own just asks again.
constexpr std::size_t KeptPaths = 1 << 16;

std::string realPath(const std::string &path)
{
    const std::unique_ptr<char, void (*)(void *)> real(::realpath(path.c_str(), nullptr),
                                                       &std::free);
    return real ? std::string(real.get()) : std::string();
}

} // namespace

FileProbe::FileProbe(std::string root) : m_root(std::move(root))
{
    m_realRoot = realPath(m_root);
    if (!m_realRoot.empty() && m_realRoot.back() != '/')
        m_realRoot += '/';
}

FileProbe::Kind FileProbe::kind(const std::string &path)
{
    if (const auto known = m_kinds.find(path); known != m_kinds.end())
        return known->second;
    if (m_kinds.size() >= KeptPaths)
        m_kinds.clear();
    const std::string full = m_root + path;
    Kind kind = Kind::Missing;
    struct stat info {};
    if (::stat(full.c_str(), &info) == 0) {
        kind = S_ISDIR(info.st_mode) ? Kind::Folder : Kind::File;
        struct stat own {};
        // Only a link, or a folder on the way that is one, can lead elsewhere.
        if (::lstat(full.c_str(), &own) != 0 || S_ISLNK(own.st_mode) ||
            path.find('/') != std::string::npos) {
            const std::string real = realPath(full);
            if (m_realRoot.empty() || !real.starts_with(m_realRoot))
                kind = Kind::LeadsOut;
        }
    }
    m_kinds.emplace(path, kind);
    return kind;
}
