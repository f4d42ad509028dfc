#pragma once
// The About window: the product's long title, the program's version and four contacts whose
// names start an e-mail message. A new window is made for each showing; it takes its texts from
// Language when it is made.

#include <QDialog>

class QFrame;
class QLabel;
class WindowFrame;

class TAbout_Form : public QDialog {
    Q_OBJECT
  public:
    // Builds the window over mainWindow, its owner, and runs FormCreate.
    explicit TAbout_Form(QWidget *mainWindow);
    ~TAbout_Form() override;

    // Escape (27) is consumed (set to 0) and closes the window; other keys do nothing.
    void FormKeyPress(char &Key);
    // Sender is a contact label; its Tag (1 to 4) selects the contact to write to.
    void L_Mail_AddressClick(QObject *Sender);

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr; // the long title
    QLabel *Label2 = nullptr; // the version
    QLabel *Label6 = nullptr; // contacts 1 to 4
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    QLabel *makeLabel(const char *name, int left, int top, const QString &text);
    QLabel *makeContactLabel(const char *name, int tag, int left, int top);
    void FormCreate();
    void FormClose();
    // The outer width and the place centred on the main window, with the frames as known now.
    void placeOnMainWindow();

    QWidget *m_mainWindow;
    WindowFrame *m_frame;
    int m_outerWidth = 0; // set by FormCreate
};

extern TAbout_Form *About_Form;

// The Help menu's About command: shows a new About window modally over mainWindow, then
// releases it and brings mainWindow to the front, also when an error passes through.
void ShowAboutForm(QWidget *mainWindow);
