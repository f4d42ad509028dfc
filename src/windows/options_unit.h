#pragma once
// The options window: the language choice, a small tool window that stays on top.

#include "language/language_table.h"

#include <QWidget>

class TRadioGroup;

class TOptions_Form : public QWidget {
    Q_OBJECT
public:
    explicit TOptions_Form(QWidget *mainWindow);
    ~TOptions_Form() override;

    // Shows the window, or brings it to the front when it is already open.
    void showAndRaise();
    void SetText(LangElement element, const QString &text);

    TRadioGroup *RG_Language = nullptr;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void RG_LanguageClick();

    QWidget *m_mainWindow;
};

extern TOptions_Form *Options_Form;
