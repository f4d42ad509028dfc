#include "pane/document_profile.h"

#include "pane/collection_scheme.h"
#include "pane/request_guard.h"
#include "viewer/collection_url.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

// Pages need no scripts, windows, plug-ins or storage of their own; with scripts off, no page
// can read a file, reach the network, open dialogs or hang the pane. Our own scripts run in a
// world of their own, which this does not touch.
void hardenSettings(QWebEngineSettings *settings)
{
    using S = QWebEngineSettings;
    for (const S::WebAttribute attribute : {S::JavascriptEnabled,
                                            S::JavascriptCanOpenWindows,
                                            S::JavascriptCanAccessClipboard,
                                            S::JavascriptCanPaste,
                                            S::LocalStorageEnabled,
                                            S::LocalContentCanAccessRemoteUrls,
                                            S::HyperlinkAuditingEnabled,
                                            S::ErrorPageEnabled,
                                            S::PluginsEnabled,
                                            S::PdfViewerEnabled,
                                            S::FullScreenSupportEnabled,
                                            S::ScreenCaptureEnabled,
                                            S::WebGLEnabled,
                                            S::AllowRunningInsecureContent,
                                            S::AllowGeolocationOnInsecureOrigins,
                                            S::AllowWindowActivationFromJavaScript,
                                            S::DnsPrefetchEnabled,
                                            S::NavigateOnDropEnabled,
                                            S::AutoLoadIconsForPage,
                                            S::TouchIconsEnabled})
        settings->setAttribute(attribute, false);
    // Our scheme is a local one: this lets its pages load their own pictures and styles. File
    // URLs stay out of reach all the same (the scheme has no access to them, and RequestGuard).
    settings->setAttribute(S::LocalContentCanAccessFileUrls, true);
    // A click on a link of an unknown scheme reaches the navigation gate, which refuses it with
    // the notice; the engine never hands such a link to the desktop itself.
    settings->setUnknownUrlSchemePolicy(S::AllowUnknownUrlSchemesFromUserInteraction);
    // Pages that name no encoding are the collections' legacy Czech pages.
    settings->setDefaultTextEncoding(QStringLiteral("windows-1250"));
}

} // namespace

QWebEngineProfile *CreateDocumentProfile(QObject *parent)
{
    // Off the record: nothing a page does is kept on disk.
    auto *profile = new QWebEngineProfile(parent);
    // Authors edit pages while the viewer runs: never serve a page from a cache.
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->installUrlSchemeHandler(CollectionScheme, new CollectionSchemeHandler(profile));
    profile->setUrlRequestInterceptor(new RequestGuard(profile));
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest *download) { download->cancel(); });
    hardenSettings(profile->settings());

    return profile;
}
