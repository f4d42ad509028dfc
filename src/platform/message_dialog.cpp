/*
 * Builds message boxes on top of QDialog and runs them. MessageDlg chooses a default button, has
 * CreateMessageDialog build the form and waits in ShowModal until a button passes its result to
 * done(). The constructor creates the children and records the buttons in m_tabOrder, the list
 * from which Tab movement and the initial focus are worked out, and remembers the default and
 * Escape buttons. Callers who want another position, frame or Tab order set it between
 * CreateMessageDialog and ShowModal. Showing places the box twice: before it appears and again
 * from showEvent through the WindowFrame.
 */
#include "platform/message_dialog.h"

#include "platform/window_frame.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

struct ButtonKind {
    const char *name;
    const char *caption;
    int result;
};

// Indexed by the numeric value of TMsgDlgBtn, so the rows must keep the order of that enum:
// mbCancel is 3 and finds the fourth row. An ampersand in a caption marks the letter Qt uses as
// the Alt shortcut.
constexpr std::array<ButtonKind, MsgDlgBtnCount> ButtonKinds{{
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
}};

QString typeCaption(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    case mtCustom:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

// mtCustom has no icon.
bool typeIcon(TMsgDlgType type, QStyle::StandardPixmap &icon)
{
    switch (type) {
    case mtWarning:
        icon = QStyle::SP_MessageBoxWarning;
        return true;
    case mtError:
        icon = QStyle::SP_MessageBoxCritical;
        return true;
    case mtInformation:
        icon = QStyle::SP_MessageBoxInformation;
        return true;
    case mtConfirmation:
        icon = QStyle::SP_MessageBoxQuestion;
        return true;
    case mtCustom:
        break;
    }
    return false;
}

// Cancel goes before No, and No before OK: {mbYes, mbNo} gives mbNo. For {mbAbort, mbRetry} found
// becomes false, and the mbOK returned then means nothing.
TMsgDlgBtn escapeKind(TMsgDlgButtons buttons, bool &found)
{
    found = true;
    if (buttons.contains(mbCancel))
        return mbCancel;
    if (buttons.contains(mbNo))
        return mbNo;
    found = buttons.contains(mbOK);
    return mbOK;
}

constexpr int ButtonMinimumWidth = 75;

} // namespace

// at() checks the range, so a value past mbHelp throws std::out_of_range instead of reading beyond
// the table.
QString buttonComponentName(TMsgDlgBtn kind)
{
    return QString::fromLatin1(ButtonKinds.at(kind).name);
}

QString buttonCaption(TMsgDlgBtn kind)
{
    return QString::fromLatin1(ButtonKinds.at(kind).caption);
}

int buttonModalResult(TMsgDlgBtn kind)
{
    return ButtonKinds.at(kind).result;
}

TMessageForm::TMessageForm(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           TMsgDlgBtn DefaultButton, QWidget *parent)
    : QDialog(parent), m_frame(new WindowFrame(this))
{
    setBorderStyle(bsDialog);
    setWindowTitle(typeCaption(DlgType));

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // message boxes are never resized
    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    layout->addLayout(body);

    QStyle::StandardPixmap iconKind{};
    if (typeIcon(DlgType, iconKind)) {
        auto *image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        image->setPixmap(style()->standardIcon(iconKind, nullptr, this).pixmap(extent, extent));
        image->setAccessibleName(typeCaption(DlgType)); // what the icon says to those who see it
        body->addWidget(image, 0, Qt::AlignTop);
    }

    // Long texts wrap at half the screen's width, short ones keep their natural width.
    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    // Keeps Qt from taking a message that happens to contain tags for rich text.
    message->setTextFormat(Qt::PlainText);
    message->setText(Msg);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::NoTextInteraction);
    // A screen 1920 pixels wide gives 960; the floor of 200 takes over below 400.
    const int maxWidth = std::max(200, screen()->availableGeometry().width() / 2);
    // The height of 0 is no limit: boundingRect returns the size the text needs when wrapped at
    // maxWidth.
    const QRect textRect = message->fontMetrics().boundingRect(
        QRect(0, 0, maxWidth, 0), Qt::TextWordWrap | Qt::TextExpandTabs, Msg);
    message->setFixedSize(textRect.width() + 2, textRect.height() + 2);
    body->addWidget(message, 0, Qt::AlignVCenter);
    body->addStretch(1); // a row of buttons wider than the text leaves the text on the left

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    bool hasEscape = false;
    const TMsgDlgBtn escape = escapeKind(Buttons, hasEscape);
    // Walking the enum values instead of the caller's list fixes the order of the row and the
    // initial Tab order, whatever order the set was written in.
    for (int value = 0; value < MsgDlgBtnCount; ++value) {
        const auto kind = static_cast<TMsgDlgBtn>(value);
        if (!Buttons.contains(kind))
            continue;
        auto *button = new QPushButton(buttonCaption(kind), this);
        button->setObjectName(buttonComponentName(kind));
        button->setMinimumWidth(ButtonMinimumWidth);
        const int result = buttonModalResult(kind);
        if (result != mrNone) // Help would call the help system; the viewer has none
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        buttonRow->addWidget(button);
        m_tabOrder.push_back(button);
        // If DefaultButton is not in Buttons this never matches, m_defaultButton stays null and
        // showEvent falls back to the front of m_tabOrder.
        if (kind == DefaultButton) {
            button->setDefault(true);
            m_defaultButton = button;
        }
        // The result is kept beside the button because reject() closes the box without a click.
        if (hasEscape && kind == escape) {
            m_escapeButton = button;
            m_escapeResult = result;
        }
    }
}

// CustomizeWindowHint turns off the default hints, so only those listed apply. setWindowFlags
// hides a window that is already visible, so call this before showing the box.
void TMessageForm::setBorderStyle(TFormBorderStyle style)
{
    const Qt::WindowFlags frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags((style == bsToolWindow ? Qt::Tool : Qt::Dialog) | frame);
}

QWidget *TMessageForm::findComponent(const QString &name) const
{
    // Compared by hand because findChild matches names with regard to case. The search includes
    // nested children, and the first match wins.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

void TMessageForm::setTabOrderOf(QWidget *control, int order)
{
    const auto it = std::find(m_tabOrder.begin(), m_tabOrder.end(), control);
    if (it == m_tabOrder.end())
        return;
    // Copied out first, since the erase invalidates the iterator.
    QPushButton *button = *it;
    m_tabOrder.erase(it);
    // The list is one shorter by now: of three buttons two remain, so order 9 becomes 2 and puts
    // the button last, while a negative order puts it first.
    const auto place = std::clamp<std::ptrdiff_t>(order, 0, std::ssize(m_tabOrder));
    m_tabOrder.insert(m_tabOrder.begin() + place, button);
}

int TMessageForm::tabOrderOf(const QWidget *control) const
{
    const auto it = std::find(m_tabOrder.begin(), m_tabOrder.end(), control);
    return it == m_tabOrder.end() ? -1 : static_cast<int>(it - m_tabOrder.begin());
}

bool TMessageForm::focusNextPrevChild(bool next)
{
    // Tab walks our own order: QWidget::setTabOrder treats the chain as a ring and cannot move a
    // button in front of the first one.
    if (m_tabOrder.empty())
        return QDialog::focusNextPrevChild(next);
    const int count = static_cast<int>(m_tabOrder.size());
    const int current = tabOrderOf(focusWidget());
    // Adding count - 1 steps back without going below zero: with three buttons, Shift+Tab from 0
    // gives (0 + 2) % 3 = 2, and Tab from 2 gives 3 % 3 = 0. When no listed button has the focus,
    // both directions start at 0.
    const int target = current < 0 ? 0 : (current + (next ? 1 : count - 1)) % count;
    m_tabOrder[static_cast<std::size_t>(target)]->setFocus(next ? Qt::TabFocusReason
                                                                : Qt::BacktabFocusReason);
    return true;
}

int TMessageForm::ShowModal()
{
    return exec();
}

// exec() shows the dialog through this override, so a position chosen after construction still
// takes effect before the box appears.
void TMessageForm::setVisible(bool visible)
{
    if (visible)
        placeOnScreen();
    QDialog::setVisible(visible);
}

void TMessageForm::placeOnScreen()
{
    // Children may have been restyled since construction, so the size is brought up to date before
    // it is used for centring.
    adjustSize();
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect area =
        m_position == poDesktopCenter ? primary->virtualGeometry() : primary->geometry();
    // An outer size of 400 by 200 on a 1920 by 1080 screen at the origin puts the corner at (760,
    // 440).
    const QSize outer = size() + m_frame->extent();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

void TMessageForm::showEvent(QShowEvent *event)
{
    // The default button starts with the focus; without one, the first button in the Tab chain.
    QWidget *first = m_defaultButton;
    if (!first && !m_tabOrder.empty())
        first = m_tabOrder.front();
    if (first)
        first->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::showEvent(event);
    // Centred by the outer frame, which the window manager adds only once the box is mapped.
    m_frame->place([this] { placeOnScreen(); });
}

void TMessageForm::keyPressEvent(QKeyEvent *event)
{
    // Escape presses its button; a box without Cancel, No and OK ignores it.
    if (event->matches(QKeySequence::Cancel)) {
        if (m_escapeButton)
            m_escapeButton->click();
        // Escape must not reach QDialog::keyPressEvent, which would call reject() and close even a
        // box that has no Escape button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The base class would finish with QDialog::Rejected, which is 0 and so the same as mrNone.
void TMessageForm::reject()
{
    // Reached from the close box (and Alt+F4): the same result as Escape, else mrCancel.
    done(m_escapeResult);
}

std::unique_ptr<TMessageForm> CreateMessageDialog(const QString &Msg, TMsgDlgType DlgType,
                                                  TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton)
{
    return std::make_unique<TMessageForm>(Msg, DlgType, Buttons, DefaultButton);
}

int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx)
{
    Q_UNUSED(HelpCtx); // no help system
    // mbRetry is also the fallback when it is not in the set; then no button is the default, and
    // {mbNo, mbCancel} opens with the focus on No.
    const TMsgDlgBtn defaultButton = Buttons.contains(mbOK)    ? mbOK
                                     : Buttons.contains(mbYes) ? mbYes
                                                               : mbRetry;
    const std::unique_ptr<TMessageForm> box =
        CreateMessageDialog(Msg, DlgType, Buttons, defaultButton);
    return box->ShowModal();
}
