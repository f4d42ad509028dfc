// The Help menu of the main window: View Help asks the desktop for the manual and reports a
// failure in the language of the moment; About opens the About window over the main window.
#include "mainwindow/main_window_fixture.h"

#include "platform/desktop_opener.h"
#include "support/recording_opener.h"
#include "windows/about_unit.h"

#include <QAction>
#include <QTest>

namespace {

// Triggers the Help actions on a real main window, with a recording opener in place of the
// desktop's and a ModalWatcher that answers the modal windows. Expected texts follow the global
// Language at the moment of the click.
class HelpMenu : public MainWindowTest {
  protected:
    void TearDown() override
    {
        // The registered opener is a local of the test body and is already destroyed here, so the
        // pointer is cleared before the base class takes the window down.
        SetDocumentOpener(nullptr);
        MainWindowTest::TearDown();
    }
};

TEST_F(HelpMenu, ViewHelpOpensTheManualAndReportsWhatWentWrong)
{
    start();
    // With both manuals present, the failures below stem from the opener's answers and not from a
    // missing file.
    dir.write("data/orvik_cz.pdf", "%PDF");
    dir.write("data/orvik_en.pdf", "%PDF");
    RecordingOpener opener;
    SetDocumentOpener(&opener);
    // Return closes each message box; without it, trigger() would wait in the box's own loop. The
    // first click shows no box, so boxes()[0] belongs to the second click.
    ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));

    Language = lang_CZ;
    main->MI_Help_Show->trigger(); // opened: no message
    opener.answer = OpenResult::FileNotFound;
    main->MI_Help_Show->trigger();
    Language = 2;
    opener.answer = OpenResult::NoApplication;
    main->MI_Help_Show->trigger();

    EXPECT_EQ(opener.files, (std::vector<std::string>{dir.file("data/orvik_cz.pdf"),
                                                      dir.file("data/orvik_cz.pdf"),
                                                      dir.file("data/orvik_en.pdf")}));
    EXPECT_TRUE(opener.uris.empty());
    ASSERT_EQ(watcher.count(), 2);
    EXPECT_EQ(watcher.boxes()[0].caption, QString::fromUtf8("chyba"));
    EXPECT_EQ(watcher.boxes()[0].text, QString::fromUtf8("soubor nápovědy nebyl nalezen"));
    EXPECT_EQ(watcher.boxes()[1].caption, "Error");
    EXPECT_EQ(watcher.boxes()[1].text, "can not find application associated with *.pdf extension");
}

TEST_F(HelpMenu, AboutShowsANewWindowOverTheMainWindowAndReleasesIt)
{
    start();
    Language = lang_EN;
    QWidget *owner = nullptr;
    ModalWatcher watcher([&](QWidget *box) {
        // The parent is read before Escape, because the About window is released after it closes.
        owner = box->parentWidget();
        ModalWatcher::pressKey(Qt::Key_Escape)(box);
    });
    main->MI_Help_About->trigger();

    ASSERT_EQ(watcher.count(), 1);
    EXPECT_EQ(watcher.boxes().front().caption, "About");
    EXPECT_EQ(owner, main.get());
    // The release may still be pending when trigger() returns, so the wait lets the event loop run
    // until About_Form is null.
    EXPECT_TRUE(QTest::qWaitFor([] { return About_Form == nullptr; }));
    EXPECT_TRUE(main->isVisible());
}

} // namespace
