#pragma once
// The browser profile of the document pane: off the record, no cache, the collection's scheme,
// every other request blocked, downloads refused, and everything a page could do beyond showing
// itself switched off.

class QObject;
class QWebEngineProfile;

// Call RegisterCollectionScheme() first, before any web engine object exists.
QWebEngineProfile *CreateDocumentProfile(QObject *parent);
