// The viewer's messages reach the user in the box of the current language, or not at all.
#include "core/app_messages.h"

#include "core/support_unit.h"
#include "platform/message_dialog.h"
#include "support/modal_watcher.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Language is a global that outlives a test, so the globals are reset after each one; otherwise
// the next test would start in the language of the last case.
class AppMessages : public testing::Test {
  protected:
    void TearDown() override { ResetGlobals(); }
};

TEST_F(AppMessages, ShowAppMessagePicksTheBoxByLanguage)
{
    struct Case {
        std::uint8_t language;
        AppMessage message;
        bool shown;
        const char *caption; // UTF-8
        const char *button;
        const char *text;
    };
    // Language 0 gives the Czech box and 1 the English one. For 2 it depends on the message:
    // TocNotFound and NotAuthorized show nothing, while NoPdfViewer falls back to English.
    const Case cases[] = {
        {0, AppMessage::TocNotFound, true, "chyba", "potvrdit",
         "Soubor obsahu (toc.txt) nebyl nalezen."},
        {1, AppMessage::TocNotFound, true, "Error", "OK",
         "Table of contents (toc.txt) has not been found."},
        {2, AppMessage::TocNotFound, false, "", "", ""},
        {2, AppMessage::NotAuthorized, false, "", "", ""},
        {0, AppMessage::HelpNotFound, true, "chyba", "potvrdit", "soubor nápovědy nebyl nalezen"},
        {2, AppMessage::NoPdfViewer, true, "Error", "OK",
         "can not find application associated with *.pdf extension"},
    };
    for (const Case &c : cases) {
        // The int() matters: a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "language " << int(c.language) << ", message "
                                        << static_cast<int>(c.message));
        Language = c.language;
        // The watcher has to be in place before the message is shown, since its key press is what
        // ends the box. A new one for each case starts the count anew.
        ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));
        ShowAppMessage(c.message);
        ASSERT_EQ(watcher.count(), c.shown ? 1 : 0);
        // Without a box the list is empty and has no front() to look at.
        if (!c.shown)
            continue;
        const ModalBox &box = watcher.boxes().front();
        EXPECT_EQ(box.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.buttons, QStringList{QString::fromUtf8(c.button)});
    }
}

TEST_F(AppMessages, ApplicationErrorEndsWithAFullStopUnderTheApplicationTitle)
{
    bool hasIcon = false;
    ModalWatcher watcher([&](QWidget *box) {
        // Looked up in the handler, while the box is still on screen.
        hasIcon = box->findChild<QLabel *>("Image") != nullptr;
        ModalWatcher::pressKey(Qt::Key_Return)(box);
    });
    ShowApplicationError(QStringLiteral("Unable to write to /opt/orvik/orvik.ini"));

    ASSERT_EQ(watcher.count(), 1);
    const ModalBox &box = watcher.boxes().front();
    EXPECT_EQ(box.caption, "orvik");
    // The message was passed without a full stop, so the last one here was added by
    // ShowApplicationError.
    EXPECT_EQ(box.text, "Unable to write to /opt/orvik/orvik.ini.");
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_TRUE(hasIcon);
}

} // namespace
