#include "pane/request_guard.h"

#include "catalogue/collection.h"
#include "viewer/collection_url.h"

namespace {

// The verdict the scheme handler would give, from the same opening of the file: a name that
// leads out, or is no file the pane may be sent, never reaches it.
bool blockedFile(const QUrl &url)
{
    const std::optional<std::string> path = CollectionPath(url);
    if (!path)
        return true;
    const RegularFileStatus status = ProbeCollectionFile(*path, MaxPageFileBytes);
    return status == RegularFileStatus::Outside || status == RegularFileStatus::TooLarge;
}

} // namespace

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    using Info = QWebEngineUrlRequestInfo;
    const QUrl &url = info.requestUrl();
    // The page itself has passed the navigation gate already, which lets through no address but
    // the collection's and the pane's own notices (data: URLs of setHtml).
    const bool page =
        info.resourceType() == Info::ResourceTypeMainFrame && url.scheme() == QLatin1String("data");
    const bool collection = info.resourceType() != Info::ResourceTypePing &&
                            info.resourceType() != Info::ResourceTypeCspReport &&
                            url.scheme() == QLatin1String(CollectionScheme) && !blockedFile(url);
    info.block(!page && !collection);
}
