/*
 * Builds the path of the PDF manual from a folder and a language, hands it to the opener and turns
 * the outcome into an optional message. ShowHelp uses the current content folder, while ManualPath
 * is fixed to data/ beside the program.
 */
#include "language/help_command.h"

#include "catalogue/collection.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"

std::string ManualPath(const std::string &appPath, std::uint8_t language)
{
    // The manuals lie in the content folder, not beside the program.
    return ManualFile(appPath + "data" + "/", language);
}

std::string ManualFile(const std::string &contentFolder, std::uint8_t language)
{
    // Plain concatenation, so contentFolder must already end in '/'.
    return contentFolder + (language == lang_CZ ? "orvik_cz.pdf" : "orvik_en.pdf");
}

std::optional<AppMessage> ShowHelp(DocumentOpener &opener)
{
    switch (OpenCollectionFileOutside(opener, ManualFile(ContentFolder(), Language))) {
    case OpenResult::FileNotFound:
        return AppMessage::HelpNotFound;
    case OpenResult::NoApplication:
        return AppMessage::NoPdfViewer;
    // Listed by name, not under a default, so that a compiler can warn when OpenResult gains a
    // value.
    case OpenResult::Ok:
    case OpenResult::OtherFailure:
        break;
    }
    return std::nullopt;
}
