/*
 * Sets what a screen reader says of the main window's controls, taking each text from the added
 * texts in one language. Czech is applied on construction, and each later applyLanguage() writes
 * the whole set again, so no control keeps the former language.
 */
#include "windows/reading/accessible_texts.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "windows/content_tree_model.h"

#include <QLabel>
#include <QSizeGrip>
#include <QStatusBar>

AccessibleTexts::AccessibleTexts(const Controls &controls) : m_controls(controls)
{
    applyLanguage(lang_CZ); // as the captions stand until a language is applied
}

void AccessibleTexts::applyLanguage(std::uint8_t lang)
{
    const auto text = [lang](AddedText id) { return AddedTextIn(id, lang); };
    m_controls.tree->setAccessibleName(text(AddedText::AccessibleTree));
    m_controls.treeModel->setTitle(text(AddedText::AccessibleTree));
    m_controls.previousImage->setAccessibleName(text(AddedText::AccessiblePreviousImage));
    m_controls.nextImage->setAccessibleName(text(AddedText::AccessibleNextImage));
    m_controls.buttonBar->setAccessibleName(text(AddedText::AccessibleButtonBar));
    m_controls.statusBar->setAccessibleName(text(AddedText::AccessibleStatusBar));
    // The status bar has a grip to find only while its size grip is enabled.
    if (auto *grip = m_controls.statusBar->findChild<QSizeGrip *>())
        grip->setAccessibleName(text(AddedText::AccessibleSizeGrip));
    // A label is announced by its own text; a description adds to that text where a name would
    // replace it.
    m_controls.hintPanel->setAccessibleDescription(text(AddedText::AccessibleHintPanel));
    m_controls.topicPanel->setAccessibleDescription(text(AddedText::AccessibleTopicPanel));
}
