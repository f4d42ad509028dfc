/*
 * Prints what the pane shows. Ctrl+P and the pane's printRequested trigger the same action, which
 * runs print(): it turns away a pane with nothing to print, runs the dialog and, once accepted,
 * hands the printer to the pane.
 */
#include "windows/reading/page_printing.h"

#include "core/app_messages.h"
#include "core/support_unit.h"
#include "language/added_texts.h"
#include "pane/document_pane.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTranslator>

#include <memory>

PagePrinting::PagePrinting(QWidget *window, DocumentPane *pane) : m_window(window), m_pane(pane)
{
    auto *print = new QAction(this);
    print->setObjectName("printDocument");
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &PagePrinting::print);
    window->addAction(print);
    connect(pane, &DocumentPane::printRequested, print, &QAction::trigger);
}

void PagePrinting::print()
{
    if (m_pane->showing() == DocumentPane::Showing::Video ||
        m_pane->showing() == DocumentPane::Showing::Nothing) {
        ShowInformationText(AddedTextNow(AddedText::PrintNothingToPrint));
        return;
    }
    // The system's print dialog speaks the viewer's language while it is open.
    QTranslator czech;
    // The chain stops at the first failure, so translated is true only when the translator was
    // installed and has to be removed.
    const bool translated = Language == lang_CZ &&
                            czech.load(QStringLiteral("qtbase_cs"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                            QCoreApplication::installTranslator(&czech);
    // Shared, because the job may go on after this function returns; the handler of printed then
    // holds the printer.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), m_window);
    dialog.setWindowTitle(AddedTextNow(AddedText::PrintDialogTitle));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Done before the return below, so that a cancelled dialog takes its language back too.
    if (translated)
        QCoreApplication::removeTranslator(&czech);
    if (!accepted)
        return;
    // The printer lives until the engine has finished with it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_pane, &DocumentPane::printed, this,
                          [printer, connection](bool) { QObject::disconnect(*connection); });
    // When print() returns false the handler is dropped here, and its hold on the printer with it.
    if (!m_pane->print(printer.get()))
        QObject::disconnect(*connection);
}
