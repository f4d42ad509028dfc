#pragma once
// The help command: opens the manual of the current language with the desktop's application for
// PDF files and says which message, if any, reports the outcome.

#include "core/messages.h"
#include "platform/document_opener.h"

#include <cstdint>
#include <optional>
#include <string>

// appPath + "data/" + "orvik_cz.pdf" for language 0, "orvik_en.pdf" for every other value.
std::string ManualPath(const std::string &appPath, std::uint8_t language);
// The same in the content folder (data/ beside the program unless another collection was given).
std::string ManualFile(const std::string &contentFolder, std::uint8_t language);

// Asks opener to open the manual of the content folder for Language. A missing file gives
// HelpNotFound, a missing PDF application NoPdfViewer; success and every other failure give
// nothing.
std::optional<AppMessage> ShowHelp(DocumentOpener &opener);
