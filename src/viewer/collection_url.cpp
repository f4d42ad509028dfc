#include "viewer/collection_url.h"

#include "catalogue/collection.h"
#include "catalogue/doc_paths.h"
#include "platform/utf8_sequence.h"

#include <QByteArray>

#include <string_view>

QUrl CollectionUrl(const std::string &path)
{
    const std::string folder = ContentFolder();
    if (!IsContentPath(path) || path.size() < folder.size() ||
        !IsValidUtf8(std::string_view(path).substr(folder.size())))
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
    // A NUL would make the system see a shorter name than the one checked; a name that is no
    // UTF-8 has no one reading (a lossy one could name another file).
    if (path.find('\0') != std::string::npos || !IsContentPath(path) ||
        !IsValidUtf8(std::string_view(path).substr(ContentFolder().size())))
        return std::nullopt;
    return path;
}

bool OpensInsideCollection(const std::string &path)
{
    return ProbeCollectionFile(path, NoSizeLimit) != RegularFileStatus::Outside;
}

std::string ContentRelativeName(const std::string &path)
{
    const std::string folder = ContentFolder();
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0)
        return path.substr(folder.size());
    return path;
}
