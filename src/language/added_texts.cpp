#include "language/added_texts.h"

#include "core/support_unit.h"

#include <array>

namespace {

// One row per AddedText, in the enum's order (checked below).
constexpr std::array<AddedTextRow, static_cast<std::size_t>(AddedText::Count)> Rows = {{
    {AddedText::NoticeMissingHeading, "Dokument nebyl nalezen", "Document not found"},
    {AddedText::NoticeMissingSentence, "Tento soubor neexistuje:", "This file does not exist:"},
    {AddedText::NoticeVideoHeading, "Video nelze přehrát", "The video cannot be played"},
    {AddedText::NoticeVideoSentence,
     "Tento soubor se nepodařilo přehrát:", "This file could not be played:"},
    {AddedText::VideoPlayPause, "Přehrát / pozastavit", "Play / pause"},
    {AddedText::VideoPosition, "Pozice", "Position"},

    // Accessible names
    {AddedText::AccessibleTree, "Obsah", "Contents"},
    {AddedText::AccessiblePreviousImage, "předchozí obrázek", "previous image"},
    {AddedText::AccessibleNextImage, "další obrázek", "next image"},
    {AddedText::AccessibleButtonBar, "Dokumenty tématu", "Topic documents"},
    {AddedText::AccessibleStatusBar, "Stavový řádek", "Status bar"},
    {AddedText::AccessibleSizeGrip, "Změnit velikost okna", "Resize the window"},
    {AddedText::AccessibleHintPanel, "Nápověda k prvku", "Hint"},
    {AddedText::AccessibleTopicPanel, "Téma", "Topic"},
    {AddedText::AccessibleContact, "napsat e-mail", "write an e-mail"},
    {AddedText::AccessibleMainWidth, "šířka hlavního okna", "main window width"},
    {AddedText::AccessibleMainHeight, "výška hlavního okna", "main window height"},
}};

constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<std::size_t>(Rows[i].id) != i)
            return false;
    return true;
}
static_assert(rowsInOrder(), "every AddedText has its row, in the enum's order");

} // namespace

QString AddedTextIn(AddedText id, std::uint8_t lang)
{
    const AddedTextRow &row = Rows[static_cast<std::size_t>(id)];
    return QString::fromUtf8(lang == lang_CZ ? row.czech : row.english);
}

QString AddedTextNow(AddedText id)
{
    return AddedTextIn(id, Language);
}
