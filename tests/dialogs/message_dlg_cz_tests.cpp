// The Czech message box built on the platform's message dialog.
#include "core/useful_routines_unit.h"

#include "support/modal_watcher.h"
#include "support/tab_walk.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// What a handler sees of the box while it is shown.
struct Shown {
    // Turns null when the box is destroyed, so it can be tested after the call without touching a
    // dead widget.
    QPointer<TMessageForm> form;
    QStringList tabOrder;
    QStringList defaults; // object names of the default buttons
    bool toolFrame = false;
    bool fixedSize = false;
    bool desktopCentre = false;
    bool hasIcon = false;
    QString iconName; // for screen readers
};

// Makes a handler that first writes what it sees into shown and then ends the box with close. It
// holds shown by reference, so shown has to outlive the watcher and is declared before it in the
// tests; close is copied and may be a temporary.
ModalWatcher::Handler inspectThen(Shown &shown, const ModalWatcher::Handler &close)
{
    return [&shown, close](QWidget *box) {
        shown.form = qobject_cast<TMessageForm *>(box);
        // All the default buttons are gathered, not just the first found, so a second one would
        // show up in the comparison.
        for (const QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->isDefault())
                shown.defaults << button->objectName();
        }
        shown.tabOrder = tabWalk(box);
        const Qt::WindowFlags flags = box->windowFlags();
        // A tool window with a close box, but with neither a minimize nor a maximize box.
        shown.toolFrame = box->windowType() == Qt::Tool &&
                          flags.testFlag(Qt::WindowCloseButtonHint) &&
                          !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
                          !flags.testFlag(Qt::WindowMaximizeButtonHint);
        shown.fixedSize = box->minimumSize() == box->maximumSize();
        const QPoint offset = box->frameGeometry().center() -
                              QGuiApplication::primaryScreen()->virtualGeometry().center();
        // Both the setting and the real place have to agree. If the cast above failed, form is
        // null and this is false, with no call made on it.
        shown.desktopCentre = shown.form && shown.form->position() == poDesktopCenter &&
                              offset.manhattanLength() <= 2;
        const auto *icon = box->findChild<QLabel *>("Image");
        shown.hasIcon = icon != nullptr;
        shown.iconName = icon ? icon->accessibleName() : QString();
        // Comes last because the box may be gone afterwards.
        close(box);
    };
}

// Looks through the windows of the whole application, so it also finds a message form other than
// the one the handler saw.
bool anyMessageFormLeft()
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<const TMessageForm *>(w))
            return true;
    }
    return false;
}

TEST(MessageDlgCZ, ErrorBoxWithOkOnlyIsCzechAndClosesWithOkByEnterAndEscape)
{
    // Both keys end in mrOk by different ways: Enter presses the default button, while Escape
    // falls to OK because there is neither Cancel nor No.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Escape");
        Shown shown;
        ModalWatcher watcher(inspectThen(shown, ModalWatcher::pressKey(key)));
        const QString text = QStringLiteral("Soubor obsahu (toc.txt) nebyl nalezen.");

        EXPECT_EQ(MessageDlgCZ(text, mtError, {mbOK}, mbOK, 0), mrOk);

        ASSERT_EQ(watcher.count(), 1);
        const ModalBox &box = watcher.boxes().front();
        EXPECT_EQ(box.caption, QStringLiteral("chyba"));
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("potvrdit")});
        // Focus and defaults are told by object name, which stays English; only the caption is
        // translated.
        EXPECT_EQ(box.focused, "OK");
        EXPECT_EQ(shown.defaults, QStringList{"OK"});
        EXPECT_EQ(shown.tabOrder, QStringList{"OK"});
        EXPECT_TRUE(shown.toolFrame);
        EXPECT_TRUE(shown.fixedSize);
        EXPECT_TRUE(shown.desktopCentre);
        EXPECT_TRUE(shown.hasIcon);
        EXPECT_EQ(shown.iconName, QStringLiteral("chyba"));
        // The box is destroyed before MessageDlgCZ returns.
        EXPECT_TRUE(shown.form.isNull());
        EXPECT_FALSE(anyMessageFormLeft());
    }
}

TEST(MessageDlgCZ, EveryButtonButAllGetsItsCzechCaption)
{
    // The button is found by its name, so the result also shows that a new caption leaves the
    // button's meaning alone.
    ModalWatcher watcher(ModalWatcher::clickButton("YesToAll"));
    const TMsgDlgButtons all{mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                             mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};
    EXPECT_EQ(MessageDlgCZ(QStringLiteral("?"), mtConfirmation, all, mbYes, 0), mrYesToAll);

    ASSERT_EQ(watcher.count(), 1);
    // The order is that of the kinds' values, as in the standard box. The Czech captions carry no
    // & for a shortcut key; only &All keeps its own.
    const QStringList expected{
        QStringLiteral("ano"),       QStringLiteral("ne"),       QStringLiteral("potvrdit"),
        QStringLiteral("zrušit"),    QStringLiteral("přerušit"), QStringLiteral("opakovat"),
        QStringLiteral("ignorovat"), QStringLiteral("&All"),     QStringLiteral("ne všem"),
        QStringLiteral("ano všem"),  QStringLiteral("napověda"),
    };
    EXPECT_EQ(watcher.boxes().front().buttons, expected);
}

TEST(MessageDlgCZ, CaptionFollowsTheTypeAndCustomKeepsTheApplicationTitle)
{
    // mtCustom has no Czech word and shows the application title.
    const std::pair<TMsgDlgType, QString> cases[] = {
        {mtWarning, QStringLiteral("varování")},      {mtError, QStringLiteral("chyba")},
        {mtInformation, QStringLiteral("informace")}, {mtConfirmation, QStringLiteral("potvrzení")},
        {mtCustom, QStringLiteral("orvik")},
    };
    for (const auto &[type, caption] : cases) {
        // OK is the only button, so Escape is sure to close the box for every type.
        ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Escape));
        MessageDlgCZ(QStringLiteral("text"), type, {mbOK}, mbOK, 0);
        ASSERT_EQ(watcher.count(), 1);
        EXPECT_EQ(watcher.boxes().front().caption, caption);
    }
}

TEST(MessageDlgCZ, DefaultButtonComesFirstInTheTabOrderOnlyWhenShown)
{
    struct Case {
        TMsgDlgButtons buttons;
        TMsgDlgBtn defaultButton;
        QStringList tabOrder;
        QStringList defaults;
    };
    // The default button moves to the front and the rest keep their order: Yes, No, Cancel with No
    // as the default becomes No, Yes, Cancel. A default that is already first changes nothing.
    const Case cases[] = {
        {{mbYes, mbNo, mbCancel}, mbNo, {"No", "Yes", "Cancel"}, {"No"}},
        {{mbYes, mbNo}, mbNo, {"No", "Yes"}, {"No"}},
        {{mbAbort, mbRetry, mbIgnore}, mbIgnore, {"Ignore", "Abort", "Retry"}, {"Ignore"}},
        {{mbYes, mbNo, mbCancel}, mbYes, {"Yes", "No", "Cancel"}, {"Yes"}},
        // A default kind that is not shown moves nothing; the focused first button then acts
        // as the default, as a focused push button does.
        {{mbYes, mbNo, mbCancel}, mbOK, {"Yes", "No", "Cancel"}, {"Yes"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tabOrder.join(' ').toStdString());
        Shown shown;
        // Closed by close() and not by Escape, which would leave the Abort, Retry, Ignore box open
        // and the call waiting.
        ModalWatcher watcher(inspectThen(shown, [](QWidget *box) { box->close(); }));
        MessageDlgCZ(QStringLiteral("?"), mtConfirmation, c.buttons, c.defaultButton, 0);
        EXPECT_EQ(shown.tabOrder, c.tabOrder);
        EXPECT_EQ(shown.defaults, c.defaults);
    }
}

} // namespace
