#include "pane/document_pane.h"

#include "catalogue/collection.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "pane/collection_scheme.h"
#include "pane/document_page.h"
#include "pane/document_profile.h"
#include "pane/document_view.h"
#include "pane/find_bar.h"
#include "pane/page_find.h"
#include "pane/page_spot.h"
#include "pane/video_page.h"
#include "pane/zoom_badge.h"
#include "viewer/collection_url.h"
#include "viewer/zoom_steps.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QShortcut>
#include <QStackedLayout>

#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <cstdlib>
#include <unistd.h>
#include <utility>

namespace {

// The viewer names its videos with ".avi"; a file renamed by hand to ".AVI" is a video too.
bool isVideoPath(const QString &path)
{
    return path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive);
}

// The engine's code for a load that another navigation replaced.
constexpr int NetErrorAborted = -3;

QString nameOf(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

DocumentPane::DocumentPane(QWidget *parent) : QWidget(parent)
{
    RegisterCollectionScheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *documents = new QWidget(this);
    column->addWidget(documents, 1);
    m_stack = new QStackedLayout(documents);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_profile = CreateDocumentProfile(this);

    m_page = new DocumentPage(m_profile, this);
    connect(m_page, &QWebEnginePage::featurePermissionRequested, m_page,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                m_page->setFeaturePermission(origin, feature,
                                             QWebEnginePage::PermissionDeniedByUser);
            });
    connect(m_page, &DocumentPage::navigationAsked, this, &DocumentPane::navigationAsked);
    m_spot = new PageSpot(m_page, this);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &DocumentPane::onLoadingChanged);
    // A renderer that crashed or was ended leaves an empty pane otherwise.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, &DocumentPane::onLoadFailed);

    m_web = new DocumentView(m_page, documents);
    m_web->setAcceptDrops(false);
    // A screen reader names the document by its title, the widget that holds the focus included.
    connect(m_page, &QWebEnginePage::titleChanged, this, &DocumentPane::nameDocument);
    connect(m_web, &DocumentView::backRequested, this, &DocumentPane::backRequested);
    connect(m_web, &DocumentView::forwardRequested, this, &DocumentPane::forwardRequested);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &, bool ok) { onPrinted(ok); });
    connect(m_web, &QWebEngineView::printFinished, this, &DocumentPane::onPrinted);
    connect(m_web, &DocumentView::zoomWheel, this, [this](int steps) {
        int percent = m_zoomPercent;
        for (int i = 0; i < std::abs(steps); ++i)
            percent = steps > 0 ? ZoomIn(percent) : ZoomOut(percent);
        zoomTo(percent);
    });
    m_stack->addWidget(m_web);

    m_video = new VideoPage(documents);
    connect(m_video, &VideoPage::failed, this,
            [this](const QString &path) { showNotice(NoticeKind::CannotPlay, path); });
    m_stack->addWidget(m_video);
    m_zoomBadge = new ZoomBadge(documents); // over the page or the video, outside the stack

    m_findBar = new FindBar(this);
    column->addWidget(m_findBar);
    m_find = new PageFind(m_page, this);
    connect(m_findBar, &FindBar::textChanged, this, &DocumentPane::searchPage);
    connect(m_findBar, &FindBar::nextRequested, m_find, &PageFind::next);
    connect(m_findBar, &FindBar::previousRequested, m_find, &PageFind::previous);
    connect(m_findBar, &FindBar::closed, this, &DocumentPane::closeFind);
    connect(m_find, &PageFind::resultChanged, m_findBar, &FindBar::showResult);
    connect(m_web, &DocumentView::findRequested, this, &DocumentPane::openFind);
    connect(m_web, &DocumentView::printRequested, this, &DocumentPane::printRequested);
    connect(m_web, &DocumentView::zoomInRequested, this, &DocumentPane::zoomIn);
    connect(m_web, &DocumentView::zoomOutRequested, this, &DocumentPane::zoomOut);
    connect(m_web, &DocumentView::zoomResetRequested, this, &DocumentPane::resetZoom);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_findBar->isVisible())
            closeFind();
    });
}

DocumentPane::~DocumentPane()
{
    m_video->stop();
    // The page and its view go before the profile they use.
    delete m_web;
    delete m_page;
}

void DocumentPane::setZoomPercent(int percent)
{
    m_zoomPercent = ClampZoom(percent);
    m_page->setZoomFactor(m_zoomPercent / 100.0);
}

void DocumentPane::zoomTo(int percent)
{
    setZoomPercent(percent);
    m_zoomBadge->showLevel(m_zoomPercent);
    emit zoomChanged(m_zoomPercent);
}

void DocumentPane::zoomIn()
{
    zoomTo(ZoomIn(m_zoomPercent));
}

void DocumentPane::zoomOut()
{
    zoomTo(ZoomOut(m_zoomPercent));
}

void DocumentPane::resetZoom()
{
    zoomTo(DefaultZoomPercent);
}

bool DocumentPane::print(QPrinter *printer)
{
    if (m_showing != Showing::Page && m_showing != Showing::Notice)
        return false;
    m_printFile = PrintFile(printer->outputFileName());
    // The engine's own PDF keeps the text; the printer path paints the pages as pictures.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        m_page->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
    else
        m_web->print(printer);
    return true;
}

void DocumentPane::onPrinted(bool ok)
{
    if (!ok)
        m_printFile.discardPartial();
    m_printFile = PrintFile();
    emit printed(ok);
}

void DocumentPane::openFind()
{
    m_findBar->open();
    if (!m_findBar->text().isEmpty())
        searchPage();
}

void DocumentPane::findNext()
{
    if (!m_findBar->isVisible())
        openFind();
    else
        m_find->next();
}

void DocumentPane::findPrevious()
{
    if (!m_findBar->isVisible())
        openFind();
    else
        m_find->previous();
}

void DocumentPane::closeFind()
{
    m_findBar->hide();
    m_find->clear();
    m_web->setFocus(Qt::OtherFocusReason);
}

void DocumentPane::highlightNextPage(const QStringList &words)
{
    m_highlightNext = words;
}

void DocumentPane::positionNextDocument(const PagePosition &position)
{
    m_spot->aimNext(position);
}

PagePosition DocumentPane::position() const
{
    return m_showing == Showing::Page ? m_spot->current() : PagePosition{};
}

void DocumentPane::searchPage()
{
    const QString text = m_findBar->text().trimmed();
    if (text.isEmpty() || m_showing != Showing::Page)
        m_find->clear();
    else
        m_find->find({text}); // what is typed is one phrase, as in every browser
}

QWebEngineView *DocumentPane::webView() const
{
    return m_web;
}

VideoPlayer *DocumentPane::player() const
{
    return m_video->player();
}

void DocumentPane::Navigate(const std::string &path)
{
    m_lastPath = path;
    // Words asked for are marked in this document only, if it is a page.
    m_highlightWords = std::exchange(m_highlightNext, {});
    m_failureShown = false;
    const QString name = nameOf(path);
    // Index names and links come from outside files: nothing beyond the collection is opened, and
    // only what the collection opens is shown.
    if (!IsContentPath(path) || CollectionUrl(path).isEmpty()) {
        showNotice(NoticeKind::Refused, name);
        return;
    }
    const bool video = isVideoPath(name);
    const RegularFile file = OpenCollectionFile(path, video ? NoSizeLimit : MaxPageFileBytes);
    switch (file.status) {
    case RegularFileStatus::Ok:
        break;
    case RegularFileStatus::Missing:
    case RegularFileStatus::NotRegular: // a folder: the browser would list its contents
        showNotice(NoticeKind::Missing, name);
        return;
    case RegularFileStatus::TooLarge:
        showNotice(NoticeKind::TooLarge, name);
        return;
    case RegularFileStatus::Outside:
        showNotice(NoticeKind::Refused, name);
        return;
    case RegularFileStatus::Failed:
        showNotice(NoticeKind::Failed, name);
        return;
    }
    if (video) {
        showVideo(name, file.handle);
        return;
    }
    ::close(file.handle); // the scheme handler opens it afresh for the engine, the same way
    if (!IsShownInPane(path))
        showNotice(NoticeKind::Refused, name);
    else
        showPage(path);
}

void DocumentPane::StartEngine(const std::string &firstPage)
{
    const QUrl url = CollectionUrl(firstPage);
    if (!url.isEmpty())
        m_page->loadOwn(url);
}

void DocumentPane::applyLanguage(std::uint8_t lang)
{
    m_video->applyLanguage(lang);
    m_findBar->applyLanguage(lang);
    if (m_showing == Showing::Notice && m_noticeCzech != (Language == lang_CZ))
        showNotice(m_noticeKind, m_noticeWhat);
}

void DocumentPane::showPage(const std::string &path)
{
    m_video->stop();
    m_showing = Showing::Page;
    m_stack->setCurrentWidget(m_web);
    m_pageUrl = CollectionUrl(path);
    QUrl url = m_pageUrl;
    m_spot->pageStarts(url); // a link's "#part", or the spot a step of the history was left at
    // A new request each time, even for the page already shown, so edits on disk show at once.
    m_page->loadOwn(url);
}

void DocumentPane::showNotice(NoticeKind kind, const QString &what)
{
    m_video->stop();
    m_spot->otherStarts();
    m_showing = Showing::Notice;
    m_noticeKind = kind;
    m_noticeWhat = what;
    m_noticeCzech = Language == lang_CZ;
    m_pageUrl.clear();
    m_stack->setCurrentWidget(m_web);
    m_page->setHtmlOwn(NoticeHtml(kind, what));
}

void DocumentPane::nameDocument()
{
    const QString name =
        m_showing == Showing::Video ? QFileInfo(m_lastVideo).fileName() : m_page->title();
    for (QWidget *widget : {static_cast<QWidget *>(m_web), m_web->focusProxy()})
        if (widget)
            widget->setAccessibleName(name);
    m_video->setAccessibleName(name);
    if (m_showing == Showing::Page)
        emit pageTitled(ownTitle());
}

QString DocumentPane::ownTitle() const
{
    const QString title = m_page->title().trimmed();
    const QString path = m_pageUrl.path();
    if (!path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return {};
    // Without a <title> the engine names the page by its address.
    for (const QString &address :
         {m_pageUrl.toString(), m_pageUrl.toDisplayString(), m_page->url().toString(),
          m_page->url().toDisplayString(), path, path.mid(1)})
        if (title == address)
            return {};
    return title;
}

void DocumentPane::showVideo(const QString &path, int handle)
{
    m_spot->otherStarts();
    m_showing = Showing::Video;
    m_lastVideo = path;
    m_stack->setCurrentWidget(m_video);
    m_video->play(path, handle);
    nameDocument();
}

void DocumentPane::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_page->setZoomFactor(m_zoomPercent / 100.0); // the engine may start a page at 100 %
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        // A search result's words, or what the open find bar looks for, in the new page.
        if (m_showing == Showing::Page && !m_highlightWords.isEmpty())
            m_find->find(std::exchange(m_highlightWords, {}), FindAt::WordStarts);
        else if (m_showing == Showing::Page && m_findBar->isVisible())
            searchPage();
        // Only the page asked for last: one asked for before may still end its load.
        if (m_showing == Showing::Page && info.url().adjusted(QUrl::RemoveFragment) == m_pageUrl)
            m_spot->pageLoaded();
        nameDocument(); // a page of the same title as the last one changes no title
        emit pageLoaded(true);
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        emit pageLoaded(false);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // A load cut short by the next one is no failure; the next one reports.
        if (info.errorCode() != NetErrorAborted &&
            info.url().adjusted(QUrl::RemoveFragment) == m_pageUrl)
            onLoadFailed();
        break;
    }
}

void DocumentPane::onLoadFailed()
{
    if (m_showing != Showing::Page || m_failureShown)
        return;
    m_failureShown = true;
    const QString name = nameOf(m_lastPath);
    const RegularFileStatus status = ProbeCollectionFile(m_lastPath, MaxPageFileBytes);
    const bool missing =
        status == RegularFileStatus::Missing || status == RegularFileStatus::NotRegular;
    showNotice(missing ? NoticeKind::Missing : NoticeKind::Failed, name);
}
