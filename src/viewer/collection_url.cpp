#include "viewer/collection_url.h"

#include "catalogue/doc_paths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>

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
    char *real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return true; // nothing there to follow; the name itself was checked
    const std::string resolved = real;
    std::free(real);
    return startsWithFolder(resolved, canonicalContentFolder());
}

std::string ContentRelativeName(const std::string &path)
{
    const std::string folder = ContentFolder();
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
        return path.substr(folder.size());
    return path;
}
