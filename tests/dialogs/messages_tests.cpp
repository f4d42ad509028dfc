/*
 * Checks what MessageFor gives for a message and a language number: a text with a mark for Czech,
 * or an empty optional when nothing is to be shown. One table holds the cases and one loop runs
 * them.
 */
#include "core/messages.h"

#include <gtest/gtest.h>

namespace {

// When shown is false, czech and text are not compared.
struct MessageCase {
    AppMessage message;
    std::uint8_t language;
    bool shown;
    bool czech;
    const char *text; // UTF-8
};

// Numbers other than 0 and 1 split the messages: TocNotFound and NotAuthorized give nothing,
// HelpNotFound and NoPdfViewer give the English text. 255 is the largest value the type holds.
const MessageCase MessageCases[] = {
    {AppMessage::TocNotFound, 0, true, true, "Soubor obsahu (toc.txt) nebyl nalezen."},
    {AppMessage::TocNotFound, 1, true, false, "Table of contents (toc.txt) has not been found."},
    {AppMessage::TocNotFound, 2, false, false, ""},
    {AppMessage::TocNotFound, 255, false, false, ""},
    {AppMessage::NotAuthorized, 0, true, true, "Nedostatečné oprávnění."},
    {AppMessage::NotAuthorized, 1, true, false, "Not authorized."},
    {AppMessage::NotAuthorized, 2, false, false, ""},
    {AppMessage::HelpNotFound, 0, true, true, "soubor nápovědy nebyl nalezen"},
    {AppMessage::HelpNotFound, 1, true, false, "can not find help file"},
    {AppMessage::HelpNotFound, 2, true, false, "can not find help file"},
    {AppMessage::NoPdfViewer, 0, true, true, "nebyl nalezen program asociovaný s příponou *.pdf"},
    {AppMessage::NoPdfViewer, 1, true, false,
     "can not find application associated with *.pdf extension"},
    {AppMessage::NoPdfViewer, 255, true, false,
     "can not find application associated with *.pdf extension"},
};

TEST(MessageFor, GivesTheWordingOfEachLanguageAndNothingWhereNoneIsShown)
{
    for (const MessageCase &c : MessageCases) {
        SCOPED_TRACE(testing::Message() << "message " << static_cast<int>(c.message)
                                        << ", language " << int(c.language));
        const std::optional<LocalizedMessage> found = MessageFor(c.message, c.language);
        ASSERT_EQ(found.has_value(), c.shown);
        // An empty optional must not be dereferenced, so such a case ends here.
        if (!c.shown)
            continue;
        EXPECT_EQ(found->text.toStdString(), c.text);
        EXPECT_EQ(found->czech, c.czech);
    }
}

} // namespace
