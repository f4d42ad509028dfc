#pragma once
// Message dialogs in the manner of the classic desktop toolkit the viewer was written against:
// a dialog type picks icon and caption, a set of button kinds picks the buttons, and every button
// carries a component name by which callers find it to restyle the box before showing it.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class QPushButton;
class WindowFrame;

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons of a box stand in the order of these values.
enum TMsgDlgBtn : std::uint8_t {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
};
constexpr int MsgDlgBtnCount = mbHelp + 1;

// A set of button kinds, written as {mbYes, mbNo}.
class TMsgDlgButtons {
  public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> kinds)
    {
        for (TMsgDlgBtn kind : kinds)
            m_bits |= bit(kind);
    }

    constexpr bool contains(TMsgDlgBtn kind) const { return (m_bits & bit(kind)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr void insert(TMsgDlgBtn kind) { m_bits |= bit(kind); }
    friend constexpr bool operator==(TMsgDlgButtons, TMsgDlgButtons) = default;

  private:
    static constexpr std::uint16_t bit(TMsgDlgBtn kind)
    {
        return static_cast<std::uint16_t>(1u << kind);
    }
    std::uint16_t m_bits = 0;
};

// Results of ShowModal and MessageDlg.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrAll = 8;
constexpr int mrNoToAll = 9;
constexpr int mrYesToAll = 10;

// Component name ("Yes", "NoToAll", ...), caption ("&Yes", "N&o to All", ...) and result of a
// button kind; Help has the result mrNone because it does not close the box.
QString buttonComponentName(TMsgDlgBtn kind);
QString buttonCaption(TMsgDlgBtn kind);
int buttonModalResult(TMsgDlgBtn kind);

enum TPosition : std::uint8_t {
    poScreenCenter,  // centred on the primary screen
    poDesktopCenter, // centred on the whole desktop, all screens together
};

enum TFormBorderStyle : std::uint8_t {
    bsDialog,     // dialog frame: caption bar with a close box, not resizable
    bsToolWindow, // narrow tool-window caption bar with only a close box, not resizable
};

// The window built by CreateMessageDialog. Its children carry the component names "Image"
// (icon), "Message" (text) and the button names above.
class TMessageForm : public QDialog {
    Q_OBJECT

  public:
    // Prefer CreateMessageDialog, which hands the box to its caller.
    TMessageForm(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                 TMsgDlgBtn DefaultButton, QWidget *parent = nullptr);

    void setPosition(TPosition position) { m_position = position; }
    TPosition position() const { return m_position; }

    void setBorderStyle(TFormBorderStyle style);

    // The child whose component name equals name without regard to case, or nullptr.
    QWidget *findComponent(const QString &name) const;

    // Places a button of this box at index order of the Tab order (0 = first, focused when the
    // box has no default button); the others keep their relative order. Tab and Shift+Tab walk
    // this order round. tabOrderOf gives the place, or -1 for a control not in the order.
    void setTabOrderOf(QWidget *control, int order);
    int tabOrderOf(const QWidget *control) const;

    // Shows the box modally and returns the result of the button that closed it. The close box
    // counts as Escape: the result of the Escape button, or mrCancel when there is none.
    int ShowModal();

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void reject() override;

  private:
    void placeOnScreen();

    TPosition m_position = poScreenCenter;
    std::vector<QPushButton *> m_tabOrder;
    QPushButton *m_defaultButton = nullptr;
    QPushButton *m_escapeButton = nullptr;
    int m_escapeResult = mrCancel;
    WindowFrame *m_frame;
};

// Builds the box without showing it: the type's icon and caption (the application title for
// mtCustom), the text, one button per kind in value order, DefaultButton (when shown) default and
// focused. The position is poScreenCenter and the frame bsDialog until the caller changes them.
std::unique_ptr<TMessageForm> CreateMessageDialog(const QString &Msg, TMsgDlgType DlgType,
                                                  TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton);

// The standard box: dialog frame, centred on the screen, modal. The default button is OK when
// shown, else Yes when shown, else Retry. HelpCtx is accepted and unused: there is no help system.
int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
