#include "pane/page_spot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <utility>

namespace {

// Run in our own world (page scripts are off): finds the part an anchor names, as the engine
// does (an id, else a name), and scrolls to the fraction when there is no such part to go to.
constexpr char MeasureScript[] = R"js(
(function (id, fraction) {
  const h = Math.max(document.documentElement.scrollHeight, 1);
  let part = null;
  if (id) part = document.getElementById(id) || document.getElementsByName(id)[0] || null;
  const scroll = !part && fraction > 0;
  if (scroll) window.scrollTo(0, fraction * h);
  return { top: part ? (part.getBoundingClientRect().top + window.scrollY) / h : -1,
           view: window.innerHeight / h, scrolled: scroll };
})(%1[0], %2)
)js";

// A part counts as the spot while it is in the window, or a little above its top edge.
constexpr double AboveTop = 0.05;

} // namespace

PageSpot::PageSpot(QWebEnginePage *page, QObject *parent) : QObject(parent), m_page(page)
{
    connect(page, &QWebEnginePage::scrollPositionChanged, this, [this](const QPointF &at) {
        if (m_scrolling && at.y() > 0) {
            m_scrolling = false;
            m_targetActive = false;
        }
    });
    // A jump within the page (a link to "#part" of its own) moves the spot to that part.
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (!m_isPage || m_page->isLoading() || url.fragment(QUrl::FullyDecoded) == m_measured)
            return;
        m_targetActive = false;
        m_scrolling = false;
        m_target = {};
        measureAnchor();
    });
}

void PageSpot::pageStarts(QUrl &url)
{
    m_isPage = true;
    ++m_load;
    m_target = std::exchange(m_next, {});
    m_targetActive = !m_target.empty();
    m_scrolling = false;
    m_measured.clear();
    m_anchorTop = -1;
    if (!m_target.anchor.empty())
        url.setFragment(QString::fromStdString(m_target.anchor), QUrl::DecodedMode);
}

void PageSpot::otherStarts()
{
    m_isPage = false;
    ++m_load;
    m_next = {};
    m_target = {};
    m_targetActive = false;
    m_scrolling = false;
}

void PageSpot::pageLoaded()
{
    if (m_isPage)
        measureAnchor();
}

void PageSpot::measureAnchor()
{
    const QString id = m_page->url().fragment(QUrl::FullyDecoded);
    const double fraction = m_targetActive ? m_target.fraction : 0;
    const QByteArray idJson = QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact);
    const QString script =
        QString::fromLatin1(MeasureScript).arg(QString::fromUtf8(idJson)).arg(fraction, 0, 'g', 10);
    QPointer<PageSpot> self(this);
    const unsigned load = m_load;
    m_page->runJavaScript(
        script, QWebEngineScript::ApplicationWorld, [self, load, id](const QVariant &answer) {
            if (!self || self->m_load != load)
                return;
            const QVariantMap part = answer.toMap();
            self->m_measured = id;
            self->m_anchorTop = part.value(QStringLiteral("top"), -1).toDouble();
            self->m_viewHeight = part.value(QStringLiteral("view"), 0).toDouble();
            if (part.value(QStringLiteral("scrolled")).toBool())
                self->m_scrolling = true; // there once the engine tells the new scroll
            else
                self->m_targetActive = false;
        });
}

PagePosition PageSpot::current() const
{
    if (!m_isPage)
        return {};
    if (m_targetActive)
        return m_target;
    PagePosition spot;
    const double height = m_page->contentsSize().height();
    if (height > 0)
        spot.fraction = std::clamp(m_page->scrollPosition().y() / height, 0.0, 1.0);
    const QString fragment = m_page->url().fragment(QUrl::FullyDecoded);
    if (fragment.isEmpty())
        return spot;
    // Not measured yet: the page has only just jumped there.
    const bool atPart =
        m_measured != fragment ||
        (m_anchorTop >= 0 && m_anchorTop >= spot.fraction - AboveTop * m_viewHeight &&
         m_anchorTop < spot.fraction + m_viewHeight);
    if (atPart)
        spot.anchor = fragment.toStdString();
    return spot;
}
