#pragma once
// The page inside the document pane. The engine never follows a link by itself: every
// navigation the page asks for (link, form, refresh, new window) is handed to the viewer as
// navigationAsked and refused here; the pane loads only what the viewer then sends it to.
// Dialogs and file choosers of a page never appear.

#include "viewer/navigation_gate.h"

#include <QUrl>
#include <QWebEnginePage>

class DocumentPage : public QWebEnginePage {
    Q_OBJECT
  public:
    DocumentPage(QWebEngineProfile *profile, QObject *parent);

    // The pane's own loads: the only navigations the engine carries out of itself.
    void loadOwn(const QUrl &url);
    void setHtmlOwn(const QString &html);

  signals:
    // Queued: the viewer acts once the engine has returned from asking.
    void navigationAsked(const QUrl &url, LinkOrigin origin);

  protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override
    {
        return {};
    }
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override
    {
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
    }

  private:
    void ask(const QUrl &url, LinkOrigin origin);

    QUrl m_expected;
    bool m_expectHtml = false;
};
