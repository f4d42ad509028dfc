#pragma once
// Texts of what the viewer offers beyond its original windows (page menu, find bar, zoom, print,
// search, accessible names, notices), in Czech and English. The original windows' texts stay in
// language_table.h; these follow the same rule: Czech while the language is 0, English otherwise.

#include <QString>
#include <cstdint>

enum class AddedText {
    // Document pane: the notice for a document that cannot be shown.
    NoticeMissingHeading,
    NoticeMissingSentence,
    NoticeVideoHeading,
    NoticeVideoSentence,
    NoticeRefusedSentence,
    NoticeFailedHeading,
    NoticeFailedSentence,
    NoticeTooLargeSentence,
    // Document pane: video controls.
    VideoPlayPause,
    VideoPosition,
    // Document pane: the page menu.
    MenuBack,
    MenuForward,
    MenuCopy,
    MenuSelectAll,
    MenuCopyLinkAddress,
    // Links that open outside the viewer (%1: the file, its type or the address).
    LinkFileNotFound,
    LinkNoApplicationForType,
    LinkNoApplicationForAddress,
    LinkCannotOpen,
    // The find bar.
    FindBarName,
    FindPlaceholder,
    FindPrevious,
    FindNext,
    FindClose,
    FindNoMatches,
    // The page menu's further items.
    MenuFind,
    MenuPrint,
    MenuZoomIn,    // %1 the zoom it leads to
    MenuZoomOut,   // %1 the zoom it leads to
    MenuZoomReset, // %1 the zoom now
    // Printing.
    PrintDialogTitle,
    PrintNothingToPrint,
    PrintFailed,
    PrintFailedToFile, // %1 the file

    // Accessible names
    AccessibleTree,
    AccessiblePreviousImage,
    AccessibleNextImage,
    AccessibleButtonBar,
    AccessibleStatusBar,
    AccessibleSizeGrip,
    AccessibleHintPanel,
    AccessibleTopicPanel,
    AccessibleContact,
    AccessibleMainWidth,
    AccessibleMainHeight,

    // The search window.
    SearchCaption,
    SearchMenu,
    SearchMenuHint,
    SearchPlaceholder,
    SearchResultsName,
    SearchStatusName,
    SearchNothingFound,
    SearchIndexing, // %1 done, %2 in all
    SearchTypeMore,
    SearchKindTopic,
    SearchKindDescription, // %1 the page's number, from 1
    SearchKindImage,

    // The clear (×) button of a text field.
    ClearText,
    // The zoom level (%1: a percentage as ZoomPercentText writes it), shown over the page.
    ZoomLevel,
    // How many results match: %1 the number, in the form the number asks for in Czech.
    SearchTopicsOne,
    SearchTopicsFew, // 2 to 4
    SearchTopicsMany,
    SearchPagesOne,
    SearchPagesFew,
    SearchPagesMany,
    SearchPagesMoreThan, // %1 the bound that was counted to
    SearchShown,         // %1 results shown, when the list holds fewer than match
    SearchMoreResults,   // the last row of a cut list: more of them on request

    // The command line: orvik --help and what it says of bad arguments.
    CommandLineUsage,
    CommandLineUnknownOption, // %1 the option
    CommandLineNeedsValue,    // %1 the option
    CommandLineNoFolder,      // %1 the folder
    CommandLineBadPlace,      // %1 the place, %2 why
    CommandLineSeeHelp,
    // Why a text names no place (PlaceProblem, in its order from Empty on).
    PlaceEmpty,
    PlaceBadEscape,
    PlaceEmptyAnchor,
    PlaceBadFraction,
    PlaceOutsideFile,
    PlaceNoTopic,
    PlaceNoneTopic,
    PlaceNulInName,
    PlaceNoPageKind,
    PlaceBadPageKind,
    PlaceBadPageNumber,
    PlaceVideoWithPosition,

    // Bookmarks: the menu, the window, their names.
    BookmarksMenu,
    BookmarkAdd,
    BookmarkAddHint,
    BookmarksEdit,
    BookmarksEditHint,
    BookmarksNone,
    BookmarksCaption,
    BookmarksListName,
    BookmarkOpen,
    BookmarkRename,
    BookmarkRemove,
    BookmarkUp,
    BookmarkDown,
    BookmarkClose,
    BookmarkGone,      // %1 the bookmark's name
    BookmarkTitlePage, // the name of a bookmark of the title page
    BookmarkKindVideo, // %1 the video's number, from 1
    BookmarkAdded,     // %1 the bookmark's name

    Count // keep last
};

struct AddedTextRow {
    AddedText id;
    const char *czech; // UTF-8
    const char *english;
};

// The text in the language given: Czech for lang_CZ, English for any other value.
QString AddedTextIn(AddedText id, std::uint8_t lang);
// The text in the current Language.
QString AddedTextNow(AddedText id);

// The column of the language table that lang applies: Czech for 0, English for 1. Any other value
// applies nothing, so texts that are set with the table keep their Czech initial texts then.
std::uint8_t TableColumn(std::uint8_t lang);

// A zoom level as the language writes it: "125 %" in Czech, "125%" in English.
QString ZoomPercentText(int percent, std::uint8_t lang);
