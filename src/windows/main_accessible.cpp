// The names and descriptions screen readers announce for the main window's controls, in the
// language the table was last applied in. Controls with a caption are announced by it.
#include "windows/main_unit.h"

#include "language/added_texts.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>

void TMain_Form::applyAccessibleTexts(std::uint8_t lang)
{
    const auto text = [lang](AddedText id) { return AddedTextIn(id, lang); };
    treeView->setAccessibleName(text(AddedText::AccessibleTree));
    m_model->setTitle(text(AddedText::AccessibleTree)); // the hidden header is still read out
    BB_ILeft->setAccessibleName(text(AddedText::AccessiblePreviousImage));
    BB_IRight->setAccessibleName(text(AddedText::AccessibleNextImage));
    panel_bLeft->setAccessibleName(text(AddedText::AccessibleButtonBar));
    statusBar()->setAccessibleName(text(AddedText::AccessibleStatusBar));
    if (auto *grip = statusBar()->findChild<QSizeGrip *>())
        grip->setAccessibleName(text(AddedText::AccessibleSizeGrip));
    StatusPanel0->setAccessibleDescription(text(AddedText::AccessibleHintPanel));
    StatusPanel1->setAccessibleDescription(text(AddedText::AccessibleTopicPanel));
}
