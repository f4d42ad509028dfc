#pragma once
// The reader's spot in the pane's page: told as a place's position (the anchor while the reader
// is at the part it names, else how far down the page), and put back when a page opens at one.

#include "viewer/place.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QWebEnginePage;

class PageSpot : public QObject {
    Q_OBJECT
  public:
    PageSpot(QWebEnginePage *page, QObject *parent);

    // The spot the next page opens at.
    void aimNext(const PagePosition &position) { m_next = position; }
    // A page is about to load at url: the spot aimed at is taken for it, its anchor put into url.
    // Anything else shown (a video, a notice) takes it too, and has no spot.
    void pageStarts(QUrl &url);
    void otherStarts();
    // The page has loaded: a fraction aimed at is scrolled to, an anchor's part measured.
    void pageLoaded();

    // Where the reader is now; while a page is still on its way there, where it is going.
    PagePosition current() const;

  private:
    void measureAnchor();

    QWebEnginePage *m_page;
    PagePosition m_next;
    PagePosition m_target; // what the page being loaded opens at, until it is there
    bool m_targetActive = false;
    bool m_scrolling = false; // scrolled to the target: it is there at the next scroll
    bool m_isPage = false;
    unsigned m_load = 0; // which load an answer of a script belongs to
    // The anchor's part as measured, in fractions of the page's height.
    QString m_measured;
    double m_anchorTop = -1; // -1: the page has no such part
    double m_viewHeight = 0;
};
