#pragma once
// The document pane: the collection's pages in an embedded browser that reaches nothing outside
// the content folder, read afresh at every navigation; AVI videos in a player inside the same
// pane; a short notice in place of a document that cannot be shown. Links in pages are not
// followed by the engine: they are handed to the viewer (navigationAsked).

#include "pane/notice_html.h"
#include "pane/print_file.h"
#include "viewer/navigation_gate.h"
#include "viewer/place.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <string>

class DocumentPage;
class DocumentView;
class FindBar;
class PageFind;
class PageSpot;
class VideoPlayer;
class QPrinter;
class QStackedLayout;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;
class VideoPage;
class ZoomBadge;

class DocumentPane : public QWidget {
    Q_OBJECT
  public:
    // What the pane shows: nothing before the first navigation, a document page, a video, or the
    // notice that stands in for a document that cannot be shown.
    enum class Showing { Nothing, Page, Video, Notice };

    explicit DocumentPane(QWidget *parent = nullptr);
    ~DocumentPane() override;

    // Returns once the request is made; the pane loads the document by itself. Only files inside
    // the content folder of the kinds a pane shows are shown; anything else gets the notice.
    void Navigate(const std::string &path);
    // Starts the browser engine on the page that will be shown first, so its processes come up
    // while the program does other start-up work; the first navigation then asks for it as usual.
    void StartEngine(const std::string &firstPage);
    // Texts of the pane after the language table was applied for lang: the names of the video
    // controls and the find bar, a notice on screen.
    void applyLanguage(std::uint8_t lang);

    // The zoom of every page from now on, within 25 % to 500 %. The reader's own steps
    // (zoomIn, zoomOut, resetZoom, Ctrl and the wheel) also raise zoomChanged.
    void setZoomPercent(int percent);
    int zoomPercent() const { return m_zoomPercent; }
    void zoomIn();
    void zoomOut();
    void resetZoom();

    // Prints the page in view: to a PDF file as text (printer set to a PDF file), to any other
    // printer as the engine renders it; printed() tells the outcome, and a failed print into a
    // file leaves no part of it behind. False, and nothing printed, when the pane shows no page
    // (a video).
    bool print(QPrinter *printer);

    // Find in page: the bar at the bottom, marks in the page. A new document keeps an open bar
    // and is searched again.
    void openFind();
    void findNext();
    void findPrevious();
    void closeFind();
    // Marks every place where a word starts with one of words in the document of the next
    // navigation, if it is a page (a search result's words).
    void highlightNextPage(const QStringList &words);

    // The spot the document of the next navigation opens at, if it is a page: the part its
    // anchor names, else as far down as the fraction says.
    void positionNextDocument(const PagePosition &position);
    // Where the reader is in the page shown; nothing for a video or a notice.
    PagePosition position() const;

    QWebEngineView *webView() const;
    // The player of the current video; every video navigation starts a new one. Null when no
    // video is shown.
    VideoPlayer *player() const;
    const std::string &lastPath() const { return m_lastPath; }
    Showing showing() const { return m_showing; }

  signals:
    // A page or a notice has finished loading; ok is false when the engine stopped it.
    void pageLoaded(bool ok);
    // The page shown (not a notice or a video) has its title, or none (empty): an HTML page's
    // own <title>; the engine's stand-in (the address, a picture's size) counts as none.
    void pageTitled(const QString &title);
    // A page asked to go to url (the viewer decides; the engine has refused it).
    void navigationAsked(const QUrl &url, LinkOrigin origin);
    // The page menu's Back and Forward.
    void backRequested();
    void forwardRequested();
    // The reader zoomed (keys, wheel or menu).
    void zoomChanged(int percent);
    void printed(bool ok);
    // The page menu's Print.
    void printRequested();

  private:
    void zoomTo(int percent);
    void nameDocument();
    QString ownTitle() const;
    void showPage(const std::string &path);
    void showVideo(const QString &path, int handle);
    void showNotice(NoticeKind kind, const QString &what);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onLoadFailed();
    void onPrinted(bool ok);

    void searchPage();

    QStackedLayout *m_stack;
    FindBar *m_findBar;
    PageFind *m_find;
    QStringList m_highlightNext;  // for the next navigation
    QStringList m_highlightWords; // for the page being loaded
    QWebEngineProfile *m_profile;
    DocumentPage *m_page;
    DocumentView *m_web;
    VideoPage *m_video;
    ZoomBadge *m_zoomBadge;
    std::string m_lastPath;
    Showing m_showing = Showing::Nothing;
    QUrl m_pageUrl; // the page being shown or loaded
    PageSpot *m_spot;
    NoticeKind m_noticeKind = NoticeKind::Missing;
    QString m_noticeWhat;
    bool m_noticeCzech = false;
    bool m_failureShown = false; // one notice per navigation, even if the notice fails too
    int m_zoomPercent = 100;
    QString m_lastVideo;
    PrintFile m_printFile; // of the print under way
};
