#include "pane/document_page.h"

#include "viewer/collection_url.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>

namespace {

bool sameDocument(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

// A frame inside a page may show the collection's own files and empty documents, nothing else.
bool allowedInFrame(const QUrl &url)
{
    if (url.scheme() == QLatin1String("about"))
        return url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc");
    const std::optional<std::string> path = CollectionPath(url);
    return url.scheme() == QLatin1String(CollectionScheme) && path && OpensInsideCollection(*path);
}

LinkOrigin originOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return LinkOrigin::Click;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return LinkOrigin::Form;
    case QWebEnginePage::NavigationTypeRedirect:
        return LinkOrigin::Redirect;
    default:
        return LinkOrigin::Other;
    }
}

} // namespace

DocumentPage::DocumentPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    // target="_blank" and window.open: the same gate, the same pane, never a window.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                ask(request.requestedUrl(),
                    request.isUserInitiated() ? LinkOrigin::Click : LinkOrigin::Other);
            });
}

void DocumentPage::loadOwn(const QUrl &url)
{
    m_expected = url;
    m_expectHtml = false;
    load(url);
}

void DocumentPage::setHtmlOwn(const QString &html)
{
    m_expected.clear();
    m_expectHtml = true;
    setHtml(html);
}

bool DocumentPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return allowedInFrame(url);
    if (type == NavigationTypeTyped) {
        const bool own = (!m_expected.isEmpty() && url == m_expected) ||
                         (m_expectHtml && url.scheme() == QLatin1String("data"));
        if (own) {
            m_expected.clear();
            m_expectHtml = false;
            return true;
        }
    }
    // The engine's own history and reloads are not the reader's: the viewer keeps the history.
    if (type == NavigationTypeBackForward || type == NavigationTypeReload)
        return false;
    // A jump within the page shown changes nothing the viewer knows of.
    if (type == NavigationTypeLinkClicked && url.hasFragment() && sameDocument(url, this->url()))
        return true;
    ask(url, originOf(type));
    return false;
}

void DocumentPage::ask(const QUrl &url, LinkOrigin origin)
{
    QTimer::singleShot(0, this, [this, url, origin] { emit navigationAsked(url, origin); });
}
