// Zoom and printing on the real windows.
#include "main_window_fixture.h"

#include "pane/document_pane.h"
#include "support/page_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace {

class ReadingTest : public MainWindowTest {
  protected:
    // The key goes to the main window itself, not to the page view, so the zoom has to work as a
    // shortcut of the window.
    void zoomKey(Qt::Key key) { QTest::keyClick(main.get(), key, Qt::ControlModifier); }
};

TEST_F(ReadingTest, ZoomStepsAreKeptForEveryPageAndStoredOnlyWhenChanged)
{
    // The comment line and the unrelated toc_width are there to show that saving leaves the rest
    // of the file as it was, byte for byte.
    const std::string settings = "; kept\n[Main]\nlanguage=1\ntoc_width=333\n";
    dir.write("orvik.ini", settings);
    start();
    clickNode("Tits");
    closeWindows();
    EXPECT_EQ(dir.read("orvik.ini"), settings); // not zoomed: no section of its own

    start();
    clickNode("Tits");
    zoomKey(Qt::Key_Plus);
    zoomKey(Qt::Key_Plus);
    // Steps are not of one size: the second press ends at 125, and one press back gives 110, not
    // 115.
    EXPECT_EQ(main->WebBrowser->zoomPercent(), 125);
    zoomKey(Qt::Key_Minus);
    press(main->BB_docsI); // another page keeps the zoom
    EXPECT_EQ(main->WebBrowser->zoomPercent(), 110);
    // zoomPercent() is the pane's own figure, while zoomFactor() is what the engine applies. The
    // load has to end first, so that the factor is read from the new page: 110 percent is 1.1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main->WebBrowser->webView()->page()->isLoading(); },
                                EngineTimeout));
    EXPECT_DOUBLE_EQ(main->WebBrowser->webView()->zoomFactor(), 1.1);
    closeWindows();
    // The new section is added after the old text, which stays unchanged.
    EXPECT_EQ(dir.read("orvik.ini"), settings + "[View]\nzoom=110\n");

    start();
    EXPECT_EQ(main->WebBrowser->zoomPercent(), 110);
    zoomKey(Qt::Key_0);
    EXPECT_EQ(main->WebBrowser->zoomPercent(), 100);
    // Twenty steps of ten points down from 100 would pass zero, so this shows that the zoom stops
    // at 25.
    for (int i = 0; i < 20; ++i)
        zoomKey(Qt::Key_Minus);
    EXPECT_EQ(main->WebBrowser->zoomPercent(), 25);
    closeWindows();
    // The stored 110 is replaced in place, with no second section or entry.
    EXPECT_EQ(dir.read("orvik.ini"), settings + "[View]\nzoom=25\n");
}

TEST_F(ReadingTest, AHandEditedZoomIsKeptWithinTheLimits)
{
    // 900 is cut to the upper limit of 500, text that is no number gives 100, and 137 is used as
    // written, not rounded to a step.
    for (const auto &[written, used] : {std::pair{"900", 500}, {"abc", 100}, {"137", 137}}) {
        dir.write("orvik.ini", std::string("[View]\nzoom=") + written + "\n");
        start();
        EXPECT_EQ(main->WebBrowser->zoomPercent(), used) << written;
        restart();
    }
}

TEST_F(ReadingTest, PrintingAVideoSaysSo)
{
    for (const std::uint8_t language : {lang_CZ, lang_EN}) {
        dir.write("orvik.ini", "[Main]\nlanguage=" + std::to_string(language) + "\n");
        start();
        clickNode(language == lang_CZ ? "Sýkorky" : "Tits");
        press(main->BB_Video1);
        // Made before the key press, because the count is checked right after it without waiting.
        ModalWatcher boxes;
        QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.boxes()[0].text, language == lang_CZ
                                             ? QString::fromUtf8("Video nelze vytisknout.")
                                             : QString("A video cannot be printed."));
        restart();
    }
}

// The print dialog speaks the viewer's language, also where Qt's own Czech catalogue has no
// text (double-sided printing, a range of pages); after it, the page menu's keys still read Czech.
TEST_F(ReadingTest, ThePrintDialogIsWhollyCzechInCzech)
{
    for (const std::uint8_t language : {lang_CZ, lang_EN}) {
        SCOPED_TRACE(int(language));
        dir.write("orvik.ini", "[Main]\nlanguage=" + std::to_string(language) + "\n");
        start();
        clickNode(language == lang_CZ ? "Sýkorky" : "Tits");
        QStringList texts;
        // The captions are copied while the dialog is open, then Escape closes it without
        // printing. Group box titles need their own search, as QGroupBox is not a QAbstractButton.
        ModalWatcher dialogs([&texts](QWidget *dialog) {
            for (const auto *button : dialog->findChildren<QAbstractButton *>())
                texts << button->text();
            for (const auto *box : dialog->findChildren<QGroupBox *>())
                texts << box->title();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(dialogs.count(), 1);
        const QStringList expected =
            language == lang_CZ
                ? QStringList{"Oboustranný tisk",       "Vypnuto", "Vazba na delší straně",
                              "Vazba na kratší straně", "Strany",  "Zrušit"}
                : QStringList{"Double Sided Printing", "Off",   "Long side binding",
                              "Short side binding",    "Pages", "Cancel"};
        // Only these captions are required; others in the dialog are not checked.
        for (const QString &text : expected)
            EXPECT_TRUE(texts.contains(text))
                << text.toStdString() << " in " << texts.join('|').toStdString();
        // NativeText takes key names through the installed translations, so this fails if the
        // dialog left them changed.
        EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_Left).toString(QKeySequence::NativeText),
                  language == lang_CZ ? QString::fromUtf8("Alt+šipka vlevo") : "Alt+Left");
        restart();
    }
}

} // namespace
