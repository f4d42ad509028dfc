#pragma once
// The table of every message the viewer shows, in Czech and English.

#include <QString>
#include <cstdint>
#include <optional>

enum class AppMessage {
    TocNotFound = 1,   // start-up: the table of contents was not loaded
    NotAuthorized = 2, // the master window was asked for outside master mode
    HelpNotFound = 3,  // the manual was not found
    NoPdfViewer = 4,   // no application opens PDF files
};

struct LocalizedMessage {
    QString text;
    bool czech = false; // shown through MessageDlgCZ; otherwise through the standard MessageDlg
};

// The text to show under the given language, or nothing when that message is not shown at all
// (messages 1 and 2 under a language other than 0 and 1).
std::optional<LocalizedMessage> MessageFor(AppMessage message, std::uint8_t language);
