/*
 * Keeps both wordings of each message side by side and picks one by the language number, or none
 * where the message is limited to the two known languages.
 */
#include "core/messages.h"

#include "core/support_unit.h"

namespace {

struct MessageTexts {
    const char *czech; // UTF-8
    const char *english;
    bool onlyCzechOrEnglish; // other Language values show nothing
};

MessageTexts textsOf(AppMessage message)
{
    switch (message) {
    case AppMessage::TocNotFound:
        return {"Soubor obsahu (toc.txt) nebyl nalezen.",
                "Table of contents (toc.txt) has not been found.", true};
    case AppMessage::NotAuthorized:
        return {"Nedostatečné oprávnění.", "Not authorized.", true};
    case AppMessage::HelpNotFound:
        return {"soubor nápovědy nebyl nalezen", "can not find help file", false};
    case AppMessage::NoPdfViewer:
        return {"nebyl nalezen program asociovaný s příponou *.pdf",
                "can not find application associated with *.pdf extension", false};
    }
    // Reached only by a value outside the enum; its empty texts still count as a message under
    // Czech and English.
    return {"", "", true};
}

} // namespace

std::optional<LocalizedMessage> MessageFor(AppMessage message, std::uint8_t language)
{
    const MessageTexts texts = textsOf(message);
    if (language == lang_CZ)
        return LocalizedMessage{QString::fromUtf8(texts.czech), true};
    // Under language 2, TocNotFound stops here, while HelpNotFound goes on to its English text.
    if (language != lang_EN && texts.onlyCzechOrEnglish)
        return std::nullopt;
    return LocalizedMessage{QString::fromUtf8(texts.english), false};
}
