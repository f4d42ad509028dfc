#pragma once
// The options window: the language choice, a small tool window that stays on top.

#include "language/language_table.h"

#include <QWidget>

class QGroupBox;
class QRadioButton;

class TOptions_Form : public QWidget {
    Q_OBJECT
public:
    explicit TOptions_Form(QWidget *mainWindow);
    ~TOptions_Form() override;

    // Shows the window, or brings it to the front when it is already open.
    void showAndRaise();
    void SetText(LangElement element, const QString &text);

    QGroupBox *RG_Language = nullptr;
    QRadioButton *RG_Language_Item0 = nullptr;
    QRadioButton *RG_Language_Item1 = nullptr;

private:
    void FormCreate();
};

extern TOptions_Form *Options_Form;
