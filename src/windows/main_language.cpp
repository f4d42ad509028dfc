// Where the language table's texts go in the main window (and, for its rows, the options window).
#include "windows/main_unit.h"

#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"
#include "windows/options_unit.h"
#include "windows/shown_rows.h"

#include <QMenu>
#include <QPushButton>

// Puts one text of the language table where it is shown. Captions go straight to their widget or
// action. Hints go into the dynamic property "hint", which hintOf and the menus' hovered handler
// read back by that same name, so renaming it here alone would silently empty the status panel.
void TMain_Form::SetText(LangElement element, const QString &text)
{
    switch (element) {
    case LangElement::MainCaption:
        setWindowTitle(text);
        break;
    case LangElement::MI_File_Caption:
        MI_File->setTitle(text);
        break;
    case LangElement::MI_File_Exit_Caption:
        MI_File_Exit->setText(text);
        break;
    case LangElement::MI_File_Exit_Hint:
        MI_File_Exit->setProperty("hint", text);
        break;
    case LangElement::MI_View_Caption:
        MI_View->setTitle(text);
        break;
    case LangElement::MI_View_Options_Caption:
        MI_View_Options->setText(text);
        break;
    case LangElement::MI_View_Master_Caption:
        MI_View_Master->setText(text);
        break;
    case LangElement::MI_Help_Caption:
        MI_Help->setTitle(text);
        break;
    case LangElement::MI_Help_Show_Caption:
        MI_Help_Show->setText(text);
        break;
    case LangElement::MI_Help_Show_Hint:
        MI_Help_Show->setProperty("hint", text);
        break;
    case LangElement::MI_Help_About_Caption:
        MI_Help_About->setText(text);
        break;
    case LangElement::MI_Help_About_Hint:
        MI_Help_About->setProperty("hint", text);
        break;
    // Node texts have no single control to go to; the tree's rows are refreshed through
    // NodeTextsChanged.
    case LangElement::TreeNodes:
        break;
    case LangElement::TreeHint:
        // One text serves three readers: the tooltip, the status panel's hint and the screen
        // reader's description.
        treeView->setToolTip(text);
        treeView->setProperty("hint", text);
        treeView->setAccessibleDescription(text);
        break;
    case LangElement::BB_docsD_Caption:
        BB_docsD->setText(text);
        break;
    case LangElement::BB_docsI_Caption:
        BB_docsI->setText(text);
        break;
    // Not shown anywhere here, only kept in m_helpFile.
    case LangElement::HelpFile:
        m_helpFile = text;
        break;
    case LangElement::Options_Caption:
    case LangElement::RG_Language_Caption:
    case LangElement::RG_Language_Item0:
    case LangElement::RG_Language_Item1:
        // Without an options window these four texts are dropped, not stored for later.
        if (Options_Form)
            Options_Form->SetText(element, text);
        break;
    }
}

// Reads back what the controls show now, for three elements only. The others give an empty string,
// which a caller cannot tell from an empty caption.
QString TMain_Form::Text(LangElement element) const
{
    switch (element) {
    case LangElement::MainCaption:
        return windowTitle();
    case LangElement::BB_docsD_Caption:
        return BB_docsD->text();
    case LangElement::BB_docsI_Caption:
        return BB_docsI->text();
    default:
        return {};
    }
}

bool TMain_Form::ImagesButtonEnabled() const
{
    return BB_docsI->isEnabled();
}

void TMain_Form::NodeTextsChanged()
{
    // The rows are passed as a function, not a finished list, so it is the model that decides when
    // the tree is asked for them.
    m_model->textsChanged([this] { return ShownRows(*treeView); });
}
