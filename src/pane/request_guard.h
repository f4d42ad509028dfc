#pragma once
// Every request a page makes (pictures, styles, fonts, frames, prefetches, pings, sockets) is
// held to the content folder: anything that is not an orvik://data/ address inside it is blocked
// before it leaves the engine. Which pages are shown at all is the navigation gate's decision
// (DocumentPage).

#include <QWebEngineUrlRequestInterceptor>

class RequestGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
  public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
