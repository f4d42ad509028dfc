#pragma once
// Applies the language table to the windows through a narrow interface, so the rules are tested
// without widgets.

#include "language/language_table.h"

#include <QString>
#include <cstdint>

class ContentTree;

class LanguageTarget {
public:
    virtual ~LanguageTarget() = default;
    virtual void SetText(LangElement element, const QString &text) = 0;
    virtual QString Text(LangElement element) const = 0;
    virtual bool ImagesButtonEnabled() const = 0;
    virtual ContentTree *Tree() = 0;
    // Called once after every node's text was set, so a view repaints in one go.
    virtual void NodeTextsChanged() = 0;
};

// Nothing happens for a lang other than 0 and 1.
void SetLanguage(LanguageTarget &target, std::uint8_t lang);

// The image counter behind the images button, " (2/5)".
QString ImageCounter(std::int32_t docRank, std::int32_t docsI);
