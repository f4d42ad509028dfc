// Reading comforts of the main window: finding in the page, its zoom and printing it.
#include "windows/main_unit.h"

#include "core/app_messages.h"
#include "core/support_unit.h"
#include "language/added_texts.h"
#include "language/qt_texts.h"
#include "pane/document_pane.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>

#include <memory>

// Gives the main window its keyboard actions for zooming, finding and printing, and carries out
// the printing. The zoom and find actions call the document pane directly, while Ctrl+P and the
// pane's own print request both end in printDocument. That method turns away a pane with nothing
// printable, runs the system dialog, and hands the chosen printer to the pane, which reports back
// through its printed signal.
void TMain_Form::buildReadingActions()
{
    struct Item {
        const char *name;
        // One action may answer to several keys: Ctrl+= stands beside Ctrl++ because many
        // keyboards have plus as the shifted character of that key.
        QList<QKeySequence> keys;
        void (DocumentPane::*run)();
    } items[] = {
        {"zoomIn",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &DocumentPane::zoomIn},
        {"zoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &DocumentPane::zoomOut},
        {"zoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &DocumentPane::resetZoom},
    };
    for (const Item &item : items) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(item.name));
        action->setShortcuts(item.keys);
        connect(action, &QAction::triggered, WebBrowser, item.run);
        // The shortcuts work only once the window holds the action, since no menu or button
        // carries it here.
        addAction(action);
    }
    connect(WebBrowser, &DocumentPane::zoomChanged, this, [this] { m_zoomChanged = true; });

    const std::pair<const char *, QList<QKeySequence>> finding[] = {
        {"findInPage", {QKeySequence(Qt::CTRL | Qt::Key_F)}},
        {"findNext", {QKeySequence(Qt::Key_F3)}},
        {"findPrevious", {QKeySequence(Qt::SHIFT | Qt::Key_F3)}}};
    // Matched to the names and keys above by position: index 2 pairs Shift+F3 with findPrevious,
    // so both lists must keep the same order and length.
    void (DocumentPane::*const findCommands[])() = {
        &DocumentPane::openFind, &DocumentPane::findNext, &DocumentPane::findPrevious};
    for (int i = 0; i < 3; ++i) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(finding[i].first));
        action->setShortcuts(finding[i].second);
        connect(action, &QAction::triggered, WebBrowser, findCommands[i]);
        addAction(action);
    }

    auto *print = new QAction(this);
    print->setObjectName("printDocument");
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &TMain_Form::printDocument);
    addAction(print);
    connect(WebBrowser, &DocumentPane::printRequested, print, &QAction::trigger);
}

void TMain_Form::printDocument()
{
    if (WebBrowser->showing() == DocumentPane::Showing::Video ||
        WebBrowser->showing() == DocumentPane::Showing::Nothing) {
        ShowInformationText(AddedTextNow(AddedText::PrintNothingToPrint));
        return;
    }
    // The system's print dialog speaks the viewer's language while it is open: Qt's own Czech
    // catalogue, and ours after it for what that lacks.
    QTranslator czech;
    // True only when the catalogue was both loaded and installed, so the removal below undoes just
    // what was done here; in another language nothing is loaded.
    const bool translated = Language == lang_CZ &&
                            czech.load(QStringLiteral("qtbase_cs"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                            QCoreApplication::installTranslator(&czech);
    InstallCzechQtTexts();
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    dialog.setWindowTitle(AddedTextNow(AddedText::PrintDialogTitle));
    // The answer is kept so that the translator is removed on both ways out, accepted or
    // cancelled.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (translated)
        QCoreApplication::removeTranslator(&czech);
    if (!accepted)
        return;
    // The printer lives until the engine has finished with it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(WebBrowser, &DocumentPane::printed, this,
                          [printer, connection](bool) { QObject::disconnect(*connection); });
    // When printing does not start, the connection is dropped by hand, as its lambda would
    // otherwise go on holding the printer.
    if (!WebBrowser->print(printer.get()))
        QObject::disconnect(*connection);
}
