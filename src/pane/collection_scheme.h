#pragma once
// The orvik://data/ scheme: the files of the content folder, read afresh at every request, and
// nothing else: each is opened beneath the folder and served from the handle so opened. The engine
// learns of the scheme once, before its first object exists.

#include <QWebEngineUrlSchemeHandler>

// Safe to call more than once; only the first call, made before any web engine object, counts.
void RegisterCollectionScheme();

class CollectionSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
