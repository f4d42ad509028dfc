#pragma once
// The page that stands in for a document the pane cannot show, in the current language.

#include <QString>

enum class NoticeKind {
    Missing,    // the file does not exist
    Refused,    // no document of the collection: outside it, or of a kind the pane never shows
    CannotPlay, // a video that could not be played
    Failed,     // the engine could not show the page
    TooLarge,   // larger than any page or picture the pane shows (MaxPageFileBytes)
};

// The notice naming what (a path or an address), which is shown as text, never as markup.
QString NoticeHtml(NoticeKind kind, const QString &what);
