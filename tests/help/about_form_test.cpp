// The About window: texts and width by language, centred on the main window, closed by Escape,
// made anew and released for every showing; its contact names write to their addresses.
#include "windows/about_unit.h"

#include "core/support_unit.h"
#include "platform/desktop_opener.h"
#include "platform/mailto_uri.h"
#include "platform/window_frame.h"
#include "support/modal_watcher.h"
#include "support/recording_opener.h"
#include "windows/about_contacts.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace {

class AboutForm : public testing::Test {
  protected:
    void SetUp() override { mainWindow.setGeometry(0, 0, 1000, 600); }
    void TearDown() override
    {
        SetDocumentOpener(nullptr);
        ResetGlobals();
    }
    QWidget mainWindow;
};

TEST_F(AboutForm, TakesTitleCaptionWidthAndPlaceFromLanguageAndMainWindow)
{
    const struct {
        std::uint8_t language;
        QRect main;
        const char *title;
        const char *caption;
        int width;
        QPoint topLeft;
    } cases[] = {
        {0, {0, 0, 1000, 600}, "Velmora", "O aplikaci", 285, {358, 266}},
        {1, {0, 0, 1000, 600}, "Quenbril", "About", 313, {344, 266}},
        {2, {0, 0, 1000, 600}, "Quenbril", "About", 285, {358, 266}},
        // Halves round toward zero, and the place is not kept on the screen.
        {1, {-7, -13, 1015, 777}, "Quenbril", "About", 313, {-7 + 507 - 156, -13 + 388 - 34}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << int(c.language));
        Language = c.language;
        mainWindow.setGeometry(c.main);
        TAbout_Form form(&mainWindow);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(form.Label1->text(), c.title);
        // Neither window has been shown, so neither has a frame yet.
        EXPECT_EQ(form.geometry(), QRect(c.topLeft, QSize(c.width, 69)));
    }
}

TEST_F(AboutForm, ShowsItsFixedPartsWhateverTheLanguage)
{
    TAbout_Form form(&mainWindow);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()); // not resizable
    EXPECT_TRUE(form.Label1->font().bold());
    // This test program carries no version block, so the version text stands alone.
    EXPECT_EQ(form.Label2->text(), "v. ");
    const QLabel *contacts[] = {form.Label6, form.Label7, form.Label8, form.Label9};
    for (std::size_t i = 0; i < std::size(contacts); ++i) {
        EXPECT_EQ(contacts[i]->text(), QString::fromUtf8(AboutContacts[i].name));
        // The colour the label draws its text in, not merely one its palette holds.
        EXPECT_EQ(contacts[i]->palette().color(contacts[i]->foregroundRole()), QColor(0, 0, 128));
        EXPECT_FALSE(contacts[i]->font().bold());
    }
}

TEST_F(AboutForm, EscapeClosesItEnterDoesNothingAndTheWindowIsReleased)
{
    mainWindow.hide();
    bool openAfterEnter = false;
    bool mainShownOnClose = false;
    ModalWatcher watcher([&](QWidget *box) {
        ModalWatcher::pressKey(Qt::Key_Return)(box);
        openAfterEnter = box->isVisible();
        ModalWatcher::pressKey(Qt::Key_Escape)(box);
        mainShownOnClose = mainWindow.isVisible();
    });
    ShowAboutForm(&mainWindow);

    ASSERT_EQ(watcher.count(), 1);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(mainShownOnClose);
    EXPECT_FALSE(watcher.boxes().front().leftOpen);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return About_Form == nullptr; }));
}

TEST_F(AboutForm, EveryShowingIsANewWindowCentredOnTheMainWindowAsItIsThen)
{
    Language = lang_EN;
    std::vector<QRect> places; // outer rectangles, once shown with a frame
    ModalWatcher watcher([&](QWidget *box) {
        EXPECT_NE(FrameMargins(box), QMargins());
        places.push_back(OuterGeometry(box));
        box->close(); // the caption bar's close box
    });
    ShowAboutForm(&mainWindow);
    mainWindow.setGeometry(100, 50, 800, 500);
    // Shown again by the first window's closing, the main window now has its frame.
    const QRect main = OuterGeometry(&mainWindow);
    ShowAboutForm(&mainWindow);

    // 313 wide outside; centred by the outer sizes of both windows.
    ASSERT_EQ(places.size(), 2u);
    const int height = places[0].height();
    EXPECT_EQ(places[0], QRect(344, 300 - height / 2, 313, height));
    EXPECT_EQ(places[1], QRect(main.x() + main.width() / 2 - 156,
                               main.y() + main.height() / 2 - height / 2, 313, height));
    EXPECT_EQ(watcher.count(), 2);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return mainWindow.findChildren<TAbout_Form *>().isEmpty(); }));
}

TEST_F(AboutForm, AContactNameStartsAMessageToItsAddress)
{
    RecordingOpener opener(OpenResult::NoApplication); // the window says nothing about it
    SetDocumentOpener(&opener);
    TAbout_Form form(&mainWindow);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(form.Label1, Qt::LeftButton);
    QTest::mouseClick(form.Label6, Qt::RightButton);
    EXPECT_TRUE(opener.uris.empty());
    // Label6 and Label7 are contacts 1 and 2 in the left column, Label8 and Label9 3 and 4.
    std::vector<std::string> expected;
    for (QLabel *label : {form.Label6, form.Label7, form.Label8, form.Label9}) {
        QTest::mouseClick(label, Qt::LeftButton);
        expected.push_back(MailtoUri(AboutContacts[expected.size()].address));
    }
    EXPECT_EQ(opener.uris, expected);
    EXPECT_TRUE(opener.files.empty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AboutForm, ContactsAreReachedByTabOpenedByEnterOrSpaceAndReadAsLinks)
{
    RecordingOpener opener(OpenResult::Ok);
    SetDocumentOpener(&opener);
    for (const std::uint8_t language : {lang_CZ, lang_EN}) {
        Language = language;
        TAbout_Form form(&mainWindow);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_EQ(form.focusWidget(), form.Panel1); // no contact yet: Enter does nothing

        QStringList stops;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
            stops << form.focusWidget()->objectName();
        }
        EXPECT_EQ(stops.join(' ').toStdString(), "Label6 Label7 Label8 Label9 Label6");

        opener.uris.clear();
        QTest::keyClick(form.focusWidget(), Qt::Key_Return); // Label6, contact 1
        QTest::keyClick(form.Label9, Qt::Key_Space);
        EXPECT_EQ(opener.uris, (std::vector<std::string>{MailtoUri(AboutContacts[0].address),
                                                         MailtoUri(AboutContacts[3].address)}));

        QAccessibleInterface *link = QAccessible::queryAccessibleInterface(form.Label7);
        EXPECT_EQ(link->role(), QAccessible::Link);
        EXPECT_EQ(link->text(QAccessible::Name).toStdString(), AboutContacts[1].name);
        EXPECT_EQ(link->text(QAccessible::Description).toStdString(),
                  language == lang_CZ ? "napsat e-mail" : "write an e-mail");
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(opener.uris.back(), MailtoUri(AboutContacts[1].address));

        QTest::keyClick(form.Label9, Qt::Key_Escape); // from a contact as from the window
        EXPECT_FALSE(form.isVisible());
    }
}

} // namespace
