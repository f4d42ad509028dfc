// The platform's message boxes: buttons, keys, results, and the English standard box.
#include "platform/message_dialog.h"

#include "support/modal_watcher.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Help is in the set as well, so one box can try both the button that leaves it open and each
// button that closes it.
const TMsgDlgButtons AllKinds{mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                              mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

TEST(CreateMessageDialog, BuildsOneNamedButtonPerKindInValueOrder)
{
    // The kinds are given out of order, so the names below can match only if the dialog puts them
    // in order itself: mbHelp is listed first and ends up last.
    const auto box = CreateMessageDialog(QStringLiteral("text"), mtWarning,
                                         {mbHelp, mbYesToAll, mbYes, mbNoToAll, mbNo, mbAll, mbOK,
                                          mbCancel, mbAbort, mbRetry, mbIgnore},
                                         mbOK);
    const QStringList names{"Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
                            "Ignore", "All", "NoToAll", "YesToAll", "Help"};
    const QStringList captions{"&Yes",    "&No",  "OK",         "Cancel",      "&Abort", "&Retry",
                               "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
    for (int i = 0; i < names.size(); ++i) {
        // Component names are found without regard to case.
        auto *button = qobject_cast<QPushButton *>(box->findComponent(names[i].toLower()));
        ASSERT_NE(button, nullptr) << names[i].toStdString();
        EXPECT_EQ(button->objectName(), names[i]);
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_EQ(button->isDefault(), names[i] == "OK");
        // The index in the list of names is also the place in the tab order, so Yes is 0 and Help
        // is 10.
        EXPECT_EQ(box->tabOrderOf(button), i);
    }
    EXPECT_EQ(box->findComponent(QStringLiteral("Nothing")), nullptr);
    QStringList created;
    // findChildren gives the buttons in the order the box holds them as children, which is a
    // separate check from the tab order above.
    for (const QPushButton *button : box->findChildren<QPushButton *>())
        created << button->objectName();
    EXPECT_EQ(created, names); // also the order on screen
}

TEST(CreateMessageDialog, CaptionAndIconFollowTheType)
{
    struct Case {
        TMsgDlgType type;
        const char *caption;
        QStyle::StandardPixmap icon;
        bool hasIcon;
    };
    // mtCustom is the odd one: it has no caption of its own and takes the application title, and
    // it has no icon.
    const Case cases[] = {
        {mtWarning, "Warning", QStyle::SP_MessageBoxWarning, true},
        {mtError, "Error", QStyle::SP_MessageBoxCritical, true},
        {mtInformation, "Information", QStyle::SP_MessageBoxInformation, true},
        {mtConfirmation, "Confirm", QStyle::SP_MessageBoxQuestion, true},
        {mtCustom, "orvik", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        const auto box = CreateMessageDialog(QStringLiteral("text"), c.type, {mbOK}, mbOK);
        EXPECT_EQ(box->windowTitle(), c.caption);
        EXPECT_EQ(box->findChild<QLabel *>("Message")->text(), "text");
        const auto *image = box->findChild<QLabel *>("Image");
        // Checked both ways: a missing icon fails the first four types, and an unexpected one
        // fails mtCustom, which then has nothing more to compare.
        ASSERT_EQ(image != nullptr, c.hasIcon);
        if (!image)
            continue;
        const int extent = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        // The expected icon is drawn at the size the box's own style gives for message boxes, so
        // the pixels can be compared whatever style is in use.
        const QImage expected = box->style()->standardIcon(c.icon).pixmap(extent).toImage();
        EXPECT_EQ(image->pixmap().toImage(), expected);
        EXPECT_EQ(image->accessibleName(), c.caption); // what a screen reader says of the icon
    }
}

TEST(MessageForm, EachButtonClosesWithItsResultButHelpStaysOpen)
{
    const std::pair<const char *, int> cases[] = {
        {"Yes", mrYes},           {"No", mrNo},       {"OK", mrOk},
        {"Cancel", mrCancel},     {"Abort", mrAbort}, {"Retry", mrRetry},
        {"Ignore", mrIgnore},     {"All", mrAll},     {"NoToAll", mrNoToAll},
        {"YesToAll", mrYesToAll},
    };
    for (const auto &[name, result] : cases) {
        SCOPED_TRACE(name);
        bool openAfterHelp = false;
        // The name is copied into the handler as a QString of its own, because a C++17 lambda
        // cannot capture a structured binding as it stands.
        ModalWatcher watcher([&, name = QString::fromLatin1(name)](QWidget *box) {
            QTest::mouseClick(box->findChild<QPushButton *>("Help"), Qt::LeftButton);
            // Read between the two clicks: if Help closed the box, this would be false and the
            // result below could no longer come from the second button.
            openAfterHelp = box->isVisible();
            QTest::mouseClick(box->findChild<QPushButton *>(name), Qt::LeftButton);
        });
        const auto box =
            CreateMessageDialog(QStringLiteral("text"), mtConfirmation, AllKinds, mbOK);
        // ShowModal returns only after the box is closed, so the handler has done both clicks by
        // the time the result is compared.
        EXPECT_EQ(box->ShowModal(), result);
        EXPECT_TRUE(openAfterHelp);
        EXPECT_EQ(watcher.count(), 1);
    }
}

TEST(MessageForm, EscapePressesCancelElseNoElseOkAndTheCloseBoxGivesTheSame)
{
    struct Case {
        TMsgDlgButtons buttons;
        int escape; // mrNone: Escape leaves the box open
        int closeBox;
    };
    // Escape looks for Cancel, then No, then OK: {mbNo, mbOK} gives mrNo although OK is there.
    // With none of the three, as in Abort, Retry and Ignore, Escape does nothing, yet the close
    // box still ends the dialog, with mrCancel, a result that no button in it has.
    const Case cases[] = {
        {{mbOK}, mrOk, mrOk},
        {{mbOK, mbCancel}, mrCancel, mrCancel},
        {{mbYes, mbNo}, mrNo, mrNo},
        {{mbYes, mbNo, mbCancel}, mrCancel, mrCancel},
        {{mbNo, mbOK}, mrNo, mrNo},
        {{mbAbort, mbRetry, mbIgnore}, mrNone, mrCancel},
        {{mbYes, mbHelp}, mrNone, mrCancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "escape " << c.escape);
        bool stillOpen = false;
        ModalWatcher byEscape([&](QWidget *box) {
            // The key goes to the widget that has the focus, as it would from a keyboard, and has
            // to find its way to the right button from there.
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
            stillOpen = box->isVisible();
            // A box that ignored Escape has to be closed here, or ShowModal would not return and
            // the test would hang.
            if (stillOpen)
                box->close();
        });
        const auto first = CreateMessageDialog(QStringLiteral("text"), mtWarning, c.buttons, mbYes);
        const int escapeResult = first->ShowModal();
        EXPECT_EQ(stillOpen, c.escape == mrNone);
        // Where Escape left the box open, the result came from the close() in the handler and says
        // nothing about the key.
        if (c.escape != mrNone) {
            EXPECT_EQ(escapeResult, c.escape);
        }

        ModalWatcher byCloseBox([](QWidget *box) { box->close(); });
        // The close box is tried on a fresh dialog with the same buttons, since the first one has
        // already ended.
        const auto second =
            CreateMessageDialog(QStringLiteral("text"), mtWarning, c.buttons, mbYes);
        EXPECT_EQ(second->ShowModal(), c.closeBox);
    }
}

TEST(MessageForm, EnterPressesTheDefaultButton)
{
    ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));
    // The default is the second button, so mrNo shows that Enter follows the default and not the
    // first button, which would give mrYes.
    const auto box =
        CreateMessageDialog(QStringLiteral("text"), mtConfirmation, {mbYes, mbNo, mbCancel}, mbNo);
    EXPECT_EQ(box->ShowModal(), mrNo);
    ASSERT_EQ(watcher.count(), 1);
    EXPECT_EQ(watcher.boxes().front().focused, "No");
}

TEST(MessageDlg, EnglishErrorBoxIsTheStandardBox)
{
    // A QPointer turns null when its widget is destroyed, which lets the last check of this test
    // tell a deleted box from a hidden one.
    QPointer<QWidget> shown;
    bool dialogFrame = false;
    bool fixedSize = false;
    QPoint centre;
    ModalWatcher watcher([&](QWidget *box) {
        shown = box;
        dialogFrame = box->windowType() == Qt::Dialog;
        // A window whose smallest and largest sizes are equal cannot be resized by the user.
        fixedSize = box->minimumSize() == box->maximumSize();
        centre = box->frameGeometry().center();
        ModalWatcher::pressKey(Qt::Key_Return)(box);
    });
    EXPECT_EQ(MessageDlg(QStringLiteral("Not authorized."), mtError, {mbOK}, 0), mrOk);

    ASSERT_EQ(watcher.count(), 1);
    const ModalBox &box = watcher.boxes().front();
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.text, "Not authorized.");
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(box.focused, "OK");
    EXPECT_TRUE(dialogFrame);
    EXPECT_TRUE(fixedSize);
    // The distance is x and y together, with two pixels left for rounding when the box is centred.
    EXPECT_LE((centre - QGuiApplication::primaryScreen()->geometry().center()).manhattanLength(),
              2);
    EXPECT_TRUE(shown.isNull()); // the box is gone once MessageDlg returns
}

} // namespace
