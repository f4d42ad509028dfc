// Printing to a PDF file on a full disk (ORVIK_FULL_DISK, made by tests/support/on-full-disk): the
// failure is told in the viewer's language and the partial file is gone. Skipped without it.
#include "main_window_fixture.h"

#include "pane/document_pane.h"
#include "support/page_script.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

namespace {

class PrintFailureTest : public MainWindowTest {};

TEST_F(PrintFailureTest, APrintToAFullDiskIsReportedAndLeavesNoFile)
{
    const QByteArray disk = qgetenv("ORVIK_FULL_DISK");
    if (disk.isEmpty())
        GTEST_SKIP() << "needs a full disk (tests/support/on-full-disk)";
    const QString file = QString::fromUtf8(disk) + QStringLiteral("/printed.pdf");
    for (const std::uint8_t language : {lang_CZ, lang_EN}) {
        dir.write("orvik.ini", "[Main]\nlanguage=" + std::to_string(language) + "\n");
        start();
        clickNode(language == lang_CZ ? "Sýkorky" : "Tits");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return main->WebBrowser->showing() == DocumentPane::Showing::Page; },
            EngineTimeout));
        // The print dialog is answered as a reader who chose a PDF file there; the box that
        // follows is closed.
        ModalWatcher boxes([&](QWidget *box) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(box)) {
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(file);
                dialog->done(QDialog::Accepted);
            } else {
                ModalWatcher::pressKey(Qt::Key_Escape)(box);
            }
        });
        QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.count() == 2; }, EngineTimeout)) << language;
        EXPECT_EQ(
            boxes.boxes()[1].text,
            language == lang_CZ
                ? QString::fromUtf8("Dokument se nepodařilo vytisknout do souboru %1.").arg(file)
                : QStringLiteral("The document could not be printed to %1.").arg(file));
        EXPECT_FALSE(QFileInfo::exists(file)) << "a partial file was left";
        restart();
    }
}

} // namespace
