/*
 * Tests the number field by itself, in a plain host window with a second field to take the focus.
 * Typed keys are filtered one by one, but the text is not corrected meanwhile: value() reads
 * whatever stands there, and leaving the field or stepping brings it into the range. The expected
 * numbers follow from the fixture's range of 800 to 2400, its increment of 10 and its start value
 * of 1020. Keys the field lets through are recorded by the host window.
 */
#include "windows/spin_edit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the keys that get past the field to the window holding it.
class Host : public QWidget {
  public:
    QStringList keysSeen;

  protected:
    // Qt passes a key event that a widget ignores on to its parent, so a key the field does not
    // keep arrives here.
    void keyPressEvent(QKeyEvent *event) override
    {
        keysSeen << QKeySequence(event->key()).toString();
    }
};

class SpinEditTest : public testing::Test {
  protected:
    void SetUp() override
    {
        host = std::make_unique<Host>();
        auto *layout = new QVBoxLayout(host.get());
        edit = new TSpinEdit(host.get());
        edit->setRange(800, 2400);
        edit->setIncrement(10);
        edit->setValue(1020);
        other = new QLineEdit(host.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        host->show();
        host->activateWindow();
        // A widget has the keyboard focus only in the active window, so the focus is set after
        // this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
    }

    // Types each character as a key; '\b' stands for Backspace.
    void type(const QString &keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, c.toLatin1());
        }
    }

    // Where the style draws the up or the down button.
    QPoint buttonCentre(QStyle::SubControl button) const
    {
        // The button places depend on the platform style, so they are asked of it with an option
        // filled in like the field's own.
        QStyleOptionSpinBox option;
        option.initFrom(edit);
        option.subControls = QStyle::SC_All;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return edit->style()->subControlRect(QStyle::CC_SpinBox, &option, button, edit).center();
    }

    // Bypasses the key filter, so tests can set texts such as "abc" that cannot be typed.
    void setText(const char *text) { edit->setText(QString::fromUtf8(text)); }

    // Owns both fields below as their Qt parent; the plain pointers are valid only as long as it
    // lives.
    std::unique_ptr<Host> host;
    TSpinEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(SpinEditTest, OnlySignsDigitsTheDecimalSeparatorAndControlKeysCanBeTyped)
{
    // The separator depends on the locale, so the refused one is derived: where ',' is the
    // separator, typing "1.5" leaves "15".
    const QString separator = QLocale().decimalPoint();
    const QString foreign = separator == "." ? "," : ".";
    // The filter judges single characters, not the number they form: "12a3" loses its letter, but
    // "-5-" stays although it is no integer.
    struct Case {
        QString keys;
        QString text;
    } cases[] = {
        {"1500", "1500"},
        {"12a3", "123"},
        {" 7x", "7"},
        {"+20", "+20"},
        {"-5-", "-5-"},
        {"1" + separator + "5", "1" + separator + "5"},
        {"1" + foreign + "5", "15"},
        {"123\b\b4", "14"},
    };
    for (const Case &c : cases) {
        setText("");
        type(c.keys);
        EXPECT_EQ(edit->text().toStdString(), c.text.toStdString()) << c.keys.toStdString();
    }
}

TEST_F(SpinEditTest, ShortcutsStillWork)
{
    // Ctrl+A selects the whole text, so the 9 replaces it; if the filter swallowed the shortcut,
    // the 9 would be inserted into "1020".
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    type("9");
    EXPECT_EQ(edit->text().toStdString(), "9");
}

TEST_F(SpinEditTest, ValueIsTheTextAsADecimalIntegerOrTheMinimum)
{
    // The whole text must be a decimal integer that fits an int, or the minimum is returned:
    // 2147483647 passes, 99999999999 gives 800. The range is not applied here, so "5000" reads as
    // 5000.
    struct Case {
        const char *text;
        int value;
    } cases[] = {
        {"1500", 1500}, {"+20", 20},          {"-5", -5},
        {"0900", 900},  {"5000", 5000},       {"", 800},
        {"abc", 800},   {"+", 800},           {"1.5", 800},
        {"1,5", 800},   {" 12", 800},         {"1-2", 800},
        {"0x10", 800},  {"99999999999", 800}, {"2147483647", 2147483647},
    };
    for (const Case &c : cases) {
        setText(c.text);
        EXPECT_EQ(edit->value(), c.value) << c.text;
    }
}

TEST_F(SpinEditTest, LeavingTheFieldPutsAValueOutsideTheRangeToTheNearerBound)
{
    // "abc" and "" read as 800, which lies in the range, so there is nothing to correct and the
    // text stays.
    struct Case {
        const char *text;
        const char *after;
    } cases[] = {
        {"5000", "2400"}, {"2401", "2400"}, {"799", "800"},   {"-5", "800"},
        {"2400", "2400"}, {"800", "800"},   {"0900", "0900"}, // in range: left as typed
        {"abc", "abc"},   {"", ""},                           // no integer: counts as the minimum
    };
    for (const Case &c : cases) {
        // The previous round left the focus in the other field, and only a field that has the
        // focus can lose it.
        edit->setFocus();
        setText(c.text);
        EXPECT_EQ(edit->text().toStdString(), c.text) << "nothing is corrected while typing";
        other->setFocus();
        EXPECT_EQ(edit->text().toStdString(), c.after) << c.text;
    }
}

TEST_F(SpinEditTest, UpAndDownStepByTheIncrementWithinTheRange)
{
    // A step takes the value of the text, adds or subtracts 10 and then applies the range: 2395 +
    // 10 = 2405 becomes 2400, 5000 - 10 = 4990 becomes 2400, and "abc" counts as 800 and gives
    // 810. The result is written anew, so "0900" loses its leading zero.
    struct Case {
        const char *text;
        Qt::Key key;
        const char *after;
    } cases[] = {
        {"1020", Qt::Key_Up, "1030"},   {"1020", Qt::Key_Down, "1010"},
        {"2395", Qt::Key_Up, "2400"},   {"2400", Qt::Key_Up, "2400"},
        {"805", Qt::Key_Down, "800"},   {"abc", Qt::Key_Up, "810"},
        {"5000", Qt::Key_Down, "2400"}, {"0900", Qt::Key_Up, "910"},
    };
    for (const Case &c : cases) {
        setText(c.text);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->text().toStdString(), c.after) << c.text;
    }
}

TEST_F(SpinEditTest, TheButtonsStepToo)
{
    const QPoint up = buttonCentre(QStyle::SC_SpinBoxUp);
    const QPoint down = buttonCentre(QStyle::SC_SpinBoxDown);
    QTest::mouseClick(edit, Qt::LeftButton, {}, up);
    EXPECT_EQ(edit->text().toStdString(), "1030");
    QTest::mouseClick(edit, Qt::LeftButton, {}, down);
    // The second click down passes the start value: 1030, 1020, 1010.
    QTest::mouseClick(edit, Qt::LeftButton, {}, down);
    EXPECT_EQ(edit->text().toStdString(), "1010");
}

TEST_F(SpinEditTest, TheFieldKeepsEnterEscapeAndThePageKeys)
{
    // Enter is refused (with a beep); none of these keys changes the text or reaches the window.
    for (const Qt::Key key :
         {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_PageUp, Qt::Key_PageDown}) {
        QTest::keyClick(edit, key);
        EXPECT_EQ(edit->text().toStdString(), "1020") << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(host->keysSeen.isEmpty()) << host->keysSeen.join(' ').toStdString();
}

} // namespace
