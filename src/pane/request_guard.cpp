#include "pane/request_guard.h"

#include "viewer/collection_url.h"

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
                            url.scheme() == QLatin1String(CollectionScheme) &&
                            CollectionPath(url).has_value();
    info.block(!page && !collection);
}
