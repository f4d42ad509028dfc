/*
 * Offers the languages as radio buttons and hands the chosen index to ChangeLanguage. The
 * constructor selects the current Language through the same click route, so start-up and a user's
 * choice take one path. Translated texts come in separately through SetText, which relabels the
 * title and the items without touching the selection here.
 */
#include "windows/options_unit.h"

#include "core/support_unit.h"
#include "viewer/navigation.h"
#include "windows/on_screen.h"
#include "windows/radio_group.h"
#include "windows/show_and_raise.h"
#include "windows/window_style.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QRadioButton>

TOptions_Form *Options_Form = nullptr;

TOptions_Form::TOptions_Form(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_mainWindow(mainWindow)
{
    Options_Form = this;
    setObjectName("Options_Form");
    setWindowTitle(QStringLiteral("Nastavení"));
    setFont(WindowFont());
    setFixedSize(113, 122);
    move(301, 185);

    RG_Language = new TRadioGroup(this);
    RG_Language->setObjectName("RG_Language");
    RG_Language->setTitle(QStringLiteral("[Jazyk]"));
    RG_Language->setGeometry(8, 8, 97, 105);
    // The positions double as language numbers: FormCreate selects by Language and
    // RG_LanguageClick passes the index back, so picking the second item calls ChangeLanguage(1).
    // Reordering the items would change what each one selects.
    RG_Language->setItems({QStringLiteral("Čeština"), QStringLiteral("Angličtina")});
    connect(RG_Language, &TRadioGroup::clicked, this, &TOptions_Form::RG_LanguageClick);
    // Has to follow the items and the connection: the selection made there needs a button to
    // select, and its click would otherwise reach nobody.
    FormCreate();
}

TOptions_Form::~TOptions_Form()
{
    // A newer window may have taken over the pointer; only the current holder clears it.
    if (Options_Form == this)
        Options_Form = nullptr;
}

void TOptions_Form::FormCreate()
{
    // Raises the click like a choice of the user; the command waits for FormsReady.
    RG_Language->setItemIndex(Language);
}

void TOptions_Form::RG_LanguageClick()
{
    ChangeLanguage(RG_Language->ItemIndex());
}

void TOptions_Form::showAndRaise()
{
    ShowWhollyOnScreen(this);
}

bool TOptions_Form::event(QEvent *event)
{
    // Every activation puts the focus on the selected language, so the arrow keys choose at once.
    if (event->type() == QEvent::WindowActivate) {
        // Null when no item is selected; the focus then stays where it was.
        if (QRadioButton *selected = RG_Language->itemButton(RG_Language->ItemIndex()))
            selected->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(event);
}

void TOptions_Form::keyPressEvent(QKeyEvent *event)
{
    // Also reached from a focused radio button, because Qt passes a key the child ignores up to
    // its parent.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOptions_Form::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window; the main window comes to the front.
    ShowAndRaise(m_mainWindow);
    QWidget::closeEvent(event);
}

void TOptions_Form::SetText(LangElement element, const QString &text)
{
    switch (element) {
    case LangElement::Options_Caption:
        setWindowTitle(text);
        break;
    case LangElement::RG_Language_Caption:
        RG_Language->setTitle(text);
        break;
    case LangElement::RG_Language_Item0:
        RG_Language->setItemText(0, text);
        break;
    case LangElement::RG_Language_Item1:
        RG_Language->setItemText(1, text);
        break;
    default:
        break;
    }
}
