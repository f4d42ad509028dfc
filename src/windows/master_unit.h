#pragma once
// The master window: the viewer's inner state for the authors of a collection, and two fields that
// set the main window's size. Its texts are English in both languages.

#include <QWidget>
#include <cstdint>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class TSpinEdit;

class TMaster_Form : public QWidget {
    Q_OBJECT
  public:
    explicit TMaster_Form(QWidget *mainWindow);
    ~TMaster_Form() override;

    // Refreshes the labels; runs on every activation and on every change of the tree's selection.
    void FormActivate(QObject *sender);
    void showAndRaise();
    // Fills the labels from State and the tree's selected node, whether or not the window shows.
    void UpdateMasterInfo();
    // Sets the main window's outer width, then its height, from the two fields.
    void BB_Set_Main_Form_SizeClick();

    // Controls, named as everywhere else in the program.
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusPanel = nullptr; // the status bar's only panel
    QFrame *Panel = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    TSpinEdit *seWidth = nullptr;
    TSpinEdit *seHeight = nullptr;
    QPushButton *BB_Set_Main_Form_Size = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *LMode = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *LDocRank = nullptr;
    QGroupBox *gb_sNode_Info = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LCaptionCZ = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *LCaptionEN = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *LIndexName = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *LdocsD = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *LdocsI = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *LdocsV = nullptr;

  protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // Screen readers' names for the controls without a caption of their own.
    void applyAccessibleTexts(std::uint8_t lang);
    QGroupBox *makeGroupBox(QWidget *parent, const char *name, const QString &caption, int left,
                            int top, int width, int height);
    QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top);
    // A value label shows its own name until it is first filled.
    QLabel *makeValueLabel(QWidget *parent, const char *name, int left, int top);
};

extern TMaster_Form *Master_Form;
