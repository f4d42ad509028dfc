/*
 * Finds a Czech or English text by using its enum value directly as the index into a constant
 * table, with no search. A compile-time check ties the table's order to the enum, so a new text
 * needs an enumerator and a row at the same position. AddedTextNow passes the global Language to
 * AddedTextIn, which does the lookup and leaves any %1 or %2 for the caller to fill in. A language
 * byte other than 0 and 1 is possible, and the functions differ there: the lookup and the percent
 * text turn to English, TableColumn to Czech.
 */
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
    {AddedText::NoticeRefusedSentence,
     "Tento dokument do sbírky nepatří:", "This is no document of the collection:"},
    {AddedText::NoticeFailedHeading, "Dokument nelze zobrazit", "The document cannot be shown"},
    {AddedText::NoticeFailedSentence,
     "Tento soubor se nepodařilo zobrazit:", "This file could not be shown:"},
    {AddedText::NoticeTooLargeSentence,
     "Tento soubor je pro zobrazení příliš velký:", "This file is too large to be shown:"},
    {AddedText::VideoPlayPause, "Přehrát / pozastavit", "Play / pause"},
    {AddedText::VideoPosition, "Pozice", "Position"},
    {AddedText::MenuBack, "Zpět", "Back"},
    {AddedText::MenuForward, "Vpřed", "Forward"},
    {AddedText::MenuCopy, "Kopírovat", "Copy"},
    {AddedText::MenuSelectAll, "Vybrat vše", "Select all"},
    {AddedText::MenuCopyLinkAddress, "Kopírovat adresu odkazu", "Copy link address"},
    {AddedText::LinkFileNotFound, "soubor %1 nebyl nalezen", "can not find file %1"},
    {AddedText::LinkNoApplicationForType, "nebyl nalezen program asociovaný s příponou *.%1",
     "can not find application associated with *.%1 extension"},
    {AddedText::LinkNoApplicationForAddress, "nebyl nalezen program pro odkazy %1",
     "can not find application for %1 links"},
    {AddedText::LinkCannotOpen, "odkaz %1 se nepodařilo otevřít", "can not open link %1"},
    {AddedText::FindBarName, "Hledání na stránce", "Find in page"},
    {AddedText::FindPlaceholder, "Najít na stránce", "Find in page"},
    {AddedText::FindPrevious, "Předchozí výskyt", "Previous match"},
    {AddedText::FindNext, "Další výskyt", "Next match"},
    {AddedText::FindClose, "Zavřít hledání", "Close the find bar"},
    {AddedText::FindNoMatches, "Nenalezeno", "No matches"},
    {AddedText::MenuFind, "Najít na stránce…", "Find in page…"},
    {AddedText::MenuPrint, "Tisk…", "Print…"},
    {AddedText::MenuZoomIn, "Zvětšit na %1", "Zoom in to %1"},
    {AddedText::MenuZoomOut, "Zmenšit na %1", "Zoom out to %1"},
    {AddedText::MenuZoomReset, "Původní velikost (nyní %1)", "Actual size (now %1)"},
    {AddedText::PrintDialogTitle, "Tisk", "Print"},
    {AddedText::PrintNothingToPrint, "Video nelze vytisknout.", "A video cannot be printed."},
    {AddedText::PrintFailed, "Dokument se nepodařilo vytisknout.",
     "The document could not be printed."},
    {AddedText::PrintFailedToFile, "Dokument se nepodařilo vytisknout do souboru %1.",
     "The document could not be printed to %1."},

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
    {AddedText::SearchCaption, "Hledání", "Search"},
    {AddedText::SearchMenu, "Hledat…", "Search…"},
    {AddedText::SearchMenuHint, "hledat v názvech témat a v textu stránek",
     "search topic captions and the text of pages"},
    {AddedText::SearchPlaceholder, "Hledaná slova", "Words to search for"},
    {AddedText::SearchResultsName, "Výsledky hledání", "Search results"},
    {AddedText::SearchStatusName, "Stav hledání", "Search status"},
    {AddedText::SearchNothingFound, "Nic nenalezeno", "Nothing found"},
    {AddedText::SearchIndexing, "Indexuji %1 / %2 stránek…", "Indexing %1 / %2 pages…"},
    {AddedText::SearchTypeMore, "Odpovídá mnoho stránek – upřesněte hledání",
     "Many pages match – type more to narrow the search"},
    {AddedText::SearchKindTopic, "téma", "topic"},
    {AddedText::SearchKindDescription, "popis %1", "description %1"},
    {AddedText::SearchKindImage, "obrázek %1", "image %1"},
    {AddedText::ClearText, "Vymazat text", "Clear the text"},
    {AddedText::ZoomLevel, "Zvětšení %1", "Zoom %1"},
    {AddedText::SearchTopicsOne, "%1 téma", "%1 topic"},
    {AddedText::SearchTopicsFew, "%1 témata", "%1 topics"},
    {AddedText::SearchTopicsMany, "%1 témat", "%1 topics"},
    {AddedText::SearchPagesOne, "%1 stránka", "%1 page"},
    {AddedText::SearchPagesFew, "%1 stránky", "%1 pages"},
    {AddedText::SearchPagesMany, "%1 stránek", "%1 pages"},
    {AddedText::SearchPagesMoreThan, "více než %1 stránek", "more than %1 pages"},
    {AddedText::SearchShown, "zobrazeno %1", "showing %1"},
    {AddedText::SearchMoreResults, "Další výsledky…", "More results…"},

    {AddedText::CommandLineUsage,
     "Použití: orvik [volby]\n"
     "Prohlížeč ilustrované příručky v češtině a angličtině.\n"
     "\n"
     "  --collection SLOŽKA  sbírka ve SLOŽCE místo složky data vedle programu\n"
     "  --open MÍSTO         začít na MÍSTĚ: téma podle jména v obsahu (cumulus), jeho\n"
     "                       popis 2 (cumulus:d2), obrázek 3 (cumulus:i3), video 1\n"
     "                       (cumulus:v1), titulní stránka (/); README popisuje více\n"
     "  -h, --help           vypsat tuto nápovědu\n"
     "  -v, --version        vypsat verzi programu\n",
     "Usage: orvik [options]\n"
     "A viewer for an illustrated reference work in Czech and English.\n"
     "\n"
     "  --collection FOLDER  the collection in FOLDER instead of the data folder beside\n"
     "                       the program\n"
     "  --open PLACE         start at PLACE: a topic by its index name (cumulus), its\n"
     "                       description 2 (cumulus:d2), image 3 (cumulus:i3), video 1\n"
     "                       (cumulus:v1), the title page (/); the README tells more\n"
     "  -h, --help           print this help\n"
     "  -v, --version        print the program's version\n"},
    {AddedText::CommandLineUnknownOption, "neznámá volba %1", "unknown option %1"},
    {AddedText::CommandLineNeedsValue, "volba %1 potřebuje hodnotu", "option %1 needs a value"},
    {AddedText::CommandLineNoFolder, "%1 není složka", "%1 is no folder"},
    {AddedText::CommandLineBadPlace, "místo „%1“ nelze použít: %2",
     "cannot use the place \"%1\": %2"},
    {AddedText::CommandLineSeeHelp, "Nápověda: orvik --help", "See orvik --help."},
    {AddedText::PlaceEmpty, "místo je prázdné", "the place is empty"},
    {AddedText::PlaceBadEscape, "po znaku % nenásledují dvě šestnáctkové číslice",
     "a '%' is not followed by two hexadecimal digits"},
    {AddedText::PlaceEmptyAnchor, "za znakem # nic není", "nothing follows '#'"},
    {AddedText::PlaceBadFraction, "za znakem @ nenásleduje číslo od 0 do 1, např. 0.5",
     "'@' is not followed by a number from 0 to 1, such as 0.5"},
    {AddedText::PlaceOutsideFile, "soubor leží mimo sbírku",
     "the file lies outside the collection"},
    {AddedText::PlaceNoTopic, "chybí jméno tématu", "no topic is named"},
    {AddedText::PlaceNoneTopic, "none označuje nadpis bez dokumentů",
     "none marks a heading without documents"},
    {AddedText::PlaceNulInName, "jméno obsahuje bajt NUL", "the name holds a NUL byte"},
    {AddedText::PlaceNoPageKind, "za dvojtečkou chybí d, i nebo v a číslo",
     "':' is not followed by d, i or v and a number"},
    {AddedText::PlaceBadPageKind, "druh stránky není d (popis), i (obrázek) ani v (video)",
     "the page kind is not d (description), i (image) or v (video)"},
    {AddedText::PlaceBadPageNumber, "číslo stránky není celé číslo od 1 do 36",
     "the page number is not a whole number from 1 to 36"},
    {AddedText::PlaceVideoWithPosition, "video nemá místo na stránce",
     "a video has no spot in a page"},

    {AddedText::BookmarksMenu, "Záložky", "Bookmarks"},
    {AddedText::BookmarkAdd, "Přidat záložku", "Add bookmark"},
    {AddedText::BookmarkAddHint, "přidat záložku na zobrazené místo", "bookmark the place shown"},
    {AddedText::BookmarksEdit, "Upravit záložky…", "Edit bookmarks…"},
    {AddedText::BookmarksEditHint, "přejmenovat, odebrat nebo přesunout záložky",
     "rename, remove or reorder the bookmarks"},
    {AddedText::BookmarksNone, "(žádné záložky)", "(no bookmarks)"},
    {AddedText::BookmarksCaption, "Záložky", "Bookmarks"},
    {AddedText::BookmarksListName, "Seznam záložek", "List of bookmarks"},
    {AddedText::BookmarkOpen, "Otevřít", "Open"},
    {AddedText::BookmarkRename, "Přejmenovat", "Rename"},
    {AddedText::BookmarkRemove, "Odebrat", "Remove"},
    {AddedText::BookmarkUp, "Nahoru", "Move up"},
    {AddedText::BookmarkDown, "Dolů", "Move down"},
    {AddedText::BookmarkClose, "Zavřít", "Close"},
    {AddedText::BookmarkGone, "%1 (chybí)", "%1 (missing)"},
    {AddedText::BookmarkTitlePage, "Titulní stránka", "Title page"},
    {AddedText::BookmarkKindVideo, "video %1", "video %1"},
    {AddedText::BookmarkAdded, "Přidána záložka %1", "Bookmark added: %1"},
}};

// Compares each row's id with its own index and is constexpr, so the answer is known while
// compiling and costs nothing at run time. It looks at the ids alone: a row with its Czech and
// English texts exchanged, or with one text left out, still passes.
constexpr bool rowsInOrder()
{
    // The array has Count rows however many are written out. A forgotten row shifts those after it
    // down by one, and the unfilled last row gets id 0, which differs from its index. With
    // MenuCopy (12) and MenuSelectAll (13) exchanged, the loop stops at i = 12, where it finds 13.
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<std::size_t>(Rows[i].id) != i)
            return false;
    // Reached only when each index from 0 to Count - 1 has met its own id, which also rules out
    // duplicates and gaps.
    return true;
}
// AddedTextIn relies on this and does not compare ids itself. Without the check, a row put in the
// wrong place would still compile, and callers would silently get a neighbouring text. When the
// build stops here, bring the rows into line with the enum in the header, or the enum with the
// rows.
static_assert(rowsInOrder(), "every AddedText has its row, in the enum's order");

} // namespace

// Any value but lang_CZ selects English, so a language of 7 from a hand-edited settings file still
// gives readable text. MenuBack, for instance, is "Zpět" for 0 and "Back" for 1 or 7. Placeholders
// come back unfilled: SearchIndexing still holds %1 and %2, and the caller supplies both numbers
// with arg().
QString AddedTextIn(AddedText id, std::uint8_t lang)
{
    // The enum value is the row number, so id must name a real text. Count is only the size of the
    // table, one past the last row, and operator[] does not check the bound.
    const AddedTextRow &row = Rows[static_cast<std::size_t>(id)];
    // The literals are stored as UTF-8 bytes, and Czech letters such as "ř" take two of them, so
    // they have to be decoded as UTF-8 and not as Latin-1. The QString made here is a new one,
    // which the caller may change or fill in without touching the table.
    return QString::fromUtf8(lang == lang_CZ ? row.czech : row.english);
}

// Language is read anew at each call and nothing is cached. A text fetched before the reader
// switches languages keeps its old wording, so whoever has put it into a menu or window must ask
// again after the switch.
QString AddedTextNow(AddedText id)
{
    return AddedTextIn(id, Language);
}

// Differs from AddedTextIn for values outside 0 and 1: 0 gives 0, 1 gives 1, but 7 gives 0, where
// AddedTextIn would choose English. Texts that are set together with the language table should
// take their column from here, or a language of 7 would mix English texts with the Czech ones
// still standing.
std::uint8_t TableColumn(std::uint8_t lang)
{
    // Tests for English and not for Czech, so that every unknown value falls on the Czech side.
    // Turning the condition round would change the result for exactly those values.
    return lang == lang_EN ? lang_EN : lang_CZ;
}

// Writes the number in plain decimal without a range check or rounding: 125 becomes "125%" in
// English, and 1000 gets no thousands separator. The second % in each pattern has no digit after
// it, so arg() leaves it as a literal sign. The result is ready to go into texts that take a
// percentage, such as ZoomLevel, giving "Zoom 125%".
QString ZoomPercentText(int percent, std::uint8_t lang)
{
    // Czech puts a (non-breaking) space before the sign, English none.
    return lang == lang_CZ ? QStringLiteral("%1\u00a0%").arg(percent)
                           : QStringLiteral("%1%").arg(percent);
}
