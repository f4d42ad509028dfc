#include "viewer/collection_url.h"

#include "catalogue/doc_paths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// The content folder as a folder name without its trailing '/', with symbolic links resolved.
std::string canonicalContentFolder()
{
    std::string folder = ContentFolder();
    char *real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return {};
    folder = real;
    std::free(real);
    return folder;
}

bool startsWithFolder(const std::string &path, const std::string &folder)
{
    return !folder.empty() && path.size() > folder.size() &&
           path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

} // namespace

QUrl CollectionUrl(const std::string &path)
{
    const std::string folder = ContentFolder();
    if (!IsContentPath(path) || path.size() < folder.size())
        return {};
    // The rest is taken byte for byte, so a name in any encoding comes back unchanged.
    const QByteArray rest = QByteArray::fromStdString(path.substr(folder.size()));
    QUrl url;
    url.setScheme(QLatin1String(CollectionScheme));
    url.setHost(QLatin1String(CollectionHost));
    url.setPath(QLatin1Char('/') + QString::fromLatin1(rest.toPercentEncoding("/")),
                QUrl::StrictMode);
    return url;
}

std::optional<std::string> CollectionPath(const QUrl &url)
{
    if (!url.isValid())
        return std::nullopt;
    std::string path;
    if (url.scheme() == QLatin1String(CollectionScheme)) {
        if (url.host() != QLatin1String(CollectionHost) || url.port() != -1 ||
            !url.userInfo().isEmpty())
            return std::nullopt;
        const QByteArray rest =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!rest.startsWith('/'))
            return std::nullopt;
        path = ContentFolder() + rest.mid(1).toStdString();
    } else if (url.isLocalFile() && url.host().isEmpty()) {
        path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
    } else {
        return std::nullopt;
    }
    // A NUL would make the system see a shorter name than the one checked.
    if (path.find('\0') != std::string::npos || !IsContentPath(path))
        return std::nullopt;
    return path;
}

bool ResolvesInsideContentFolder(const std::string &path)
{
    if (!IsContentPath(path))
        return false;
    // The longest part of the path that exists decides, so that a missing name behind a link
    // that leads out is out too.
    const std::size_t folder = ContentFolder().size();
    std::string existing = path;
    struct stat info {};
    while (::lstat(existing.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
        const std::size_t slash = existing.rfind('/');
        if (slash == std::string::npos || slash < folder)
            return true; // nothing below the folder exists: the name itself was checked
        existing.resize(slash);
    }
    // What exists but leads nowhere (a dangling link, a loop) may lead anywhere once it does.
    char *real = ::realpath(existing.c_str(), nullptr);
    if (!real)
        return false;
    std::string resolved = real;
    std::free(real);
    // A missing name behind the part that exists lies below it, also when that is the folder.
    if (existing.size() < path.size())
        resolved += '/';
    return startsWithFolder(resolved, canonicalContentFolder());
}

std::string ContentRelativeName(const std::string &path)
{
    const std::string folder = ContentFolder();
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
        return path.substr(folder.size());
    return path;
}
