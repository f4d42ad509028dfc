#include "windows/options_unit.h"

#include "core/support_unit.h"
#include "viewer/navigation.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TOptions_Form *Options_Form = nullptr;

TOptions_Form::TOptions_Form(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    Options_Form = this;
    setObjectName("Options_Form");
    setWindowTitle(QStringLiteral("Nastavení"));
    auto *layout = new QVBoxLayout(this);
    RG_Language = new QGroupBox(QStringLiteral("[Jazyk]"), this);
    RG_Language->setObjectName("RG_Language");
    auto *items = new QVBoxLayout(RG_Language);
    RG_Language_Item0 = new QRadioButton(QStringLiteral("Čeština"), RG_Language);
    RG_Language_Item1 = new QRadioButton(QStringLiteral("Angličtina"), RG_Language);
    items->addWidget(RG_Language_Item0);
    items->addWidget(RG_Language_Item1);
    layout->addWidget(RG_Language);
    auto *group = new QButtonGroup(this);
    group->addButton(RG_Language_Item0, 0);
    group->addButton(RG_Language_Item1, 1);
    connect(group, &QButtonGroup::idToggled, this, [](int id, bool checked) {
        if (checked)
            ChangeLanguage(id);
    });
    FormCreate();
}

TOptions_Form::~TOptions_Form()
{
    if (Options_Form == this)
        Options_Form = nullptr;
}

void TOptions_Form::FormCreate()
{
    // Selecting the current language runs the language command, which waits for FormsReady.
    (Language == lang_CZ ? RG_Language_Item0 : RG_Language_Item1)->setChecked(true);
}

void TOptions_Form::showAndRaise()
{
    show();
    raise();
    activateWindow();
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
        RG_Language_Item0->setText(text);
        break;
    case LangElement::RG_Language_Item1:
        RG_Language_Item1->setText(text);
        break;
    default:
        break;
    }
}
