// The help command opens the manual of the current language under data/ and turns the opener's
// answer into the message to show.
#include "language/help_command.h"

#include "core/support_unit.h"
#include "support/recording_opener.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

namespace {

// Runs ShowHelp against a RecordingOpener, so no PDF program is started. The tests set the globals
// AppPath and Language, call ShowHelp, then compare the paths the opener recorded and the message
// that came back. Both globals outlive a test, so TearDown resets them for the next one.
class HelpCommand : public testing::Test {
  protected:
    void TearDown() override { ResetGlobals(); }
};

TEST_F(HelpCommand, OpensTheManualOfTheLanguageAndReportsTwoFailures)
{
    // Every language other than Czech gets the English manual and texts (UTF-8 here).
    const struct {
        std::uint8_t language;
        const char *file;
        const char *helpNotFound;
        const char *noPdfViewer;
    } languages[] = {
        {0, "orvik_cz.pdf", "soubor nápovědy nebyl nalezen",
         "nebyl nalezen program asociovaný s příponou *.pdf"},
        {1, "orvik_en.pdf", "can not find help file",
         "can not find application associated with *.pdf extension"},
        {2, "orvik_en.pdf", "can not find help file",
         "can not find application associated with *.pdf extension"},
    };
    // Two of the four answers produce a message. OtherFailure returns nullopt just as Ok does, so
    // the user sees nothing in that case.
    const struct {
        OpenResult answer;
        std::optional<AppMessage> message;
    } answers[] = {
        {OpenResult::Ok, std::nullopt},
        {OpenResult::FileNotFound, AppMessage::HelpNotFound},
        {OpenResult::NoApplication, AppMessage::NoPdfViewer},
        {OpenResult::OtherFailure, std::nullopt},
    };
    // Both manuals must exist on disk: ShowHelp reports a missing one as HelpNotFound without
    // asking the opener, and the prepared answers would never come into play.
    TempFolder program;
    program.write("data/orvik_cz.pdf", "%PDF");
    program.write("data/orvik_en.pdf", "%PDF");
    AppPath = program.path();
    for (const auto &l : languages) {
        for (const auto &a : answers) {
            SCOPED_TRACE(testing::Message() << "language " << int(l.language) << ", answer "
                                            << static_cast<int>(a.answer));
            Language = l.language;
            // A new opener for every pair keeps the record at exactly one path, which the
            // comparison of the whole vector below relies on.
            RecordingOpener opener(a.answer);
            const std::optional<AppMessage> message = ShowHelp(opener);

            EXPECT_EQ(opener.files, std::vector<std::string>{program.file("data/") + l.file});
            EXPECT_TRUE(opener.uris.empty());
            ASSERT_EQ(message, a.message);
            if (message) {
                const char *text =
                    *message == AppMessage::HelpNotFound ? l.helpNotFound : l.noPdfViewer;
                // ShowHelp returns just the kind of message; the wording is looked up by language.
                // Language 2 with NoApplication, for example, gives the English text about the
                // *.pdf extension.
                EXPECT_EQ(MessageFor(*message, Language)->text, QString::fromUtf8(text));
            }
        }
    }
}

TEST_F(HelpCommand, BuildsThePathAgainOnEveryClick)
{
    // Each folder holds one manual, in a different language. If the second call reused the old
    // folder or the old language, its path would differ from the one expected in b.
    TempFolder a, b;
    a.write("data/orvik_cz.pdf", "%PDF");
    b.write("data/orvik_en.pdf", "%PDF");
    RecordingOpener opener(OpenResult::Ok);
    AppPath = a.path();
    Language = lang_CZ;
    ShowHelp(opener);
    AppPath = b.path();
    Language = lang_EN;
    ShowHelp(opener);
    EXPECT_EQ(opener.files,
              (std::vector<std::string>{a.file("data/orvik_cz.pdf"), b.file("data/orvik_en.pdf")}));
}

// Only a manual that opens inside the collection reaches the desktop; anything else is missing.
TEST_F(HelpCommand, AManualThatLeadsOutOfTheCollectionIsNotFound)
{
    TempFolder program;
    program.write("secret.pdf", "%PDF");
    program.mkdir("data");
    // The link's target is resolved from data/, so it reaches the existing secret.pdf one level
    // up. The refusal therefore comes from where the file lies, not from a dangling link.
    ASSERT_EQ(::symlink("../secret.pdf", program.file("data/orvik_en.pdf").c_str()), 0);
    AppPath = program.path();
    Language = lang_EN;
    // This opener would answer Ok, so HelpNotFound can come from ShowHelp alone, and the empty
    // record at the end confirms that the opener was not asked.
    RecordingOpener opener(OpenResult::Ok);
    EXPECT_EQ(ShowHelp(opener), AppMessage::HelpNotFound);
    Language = lang_CZ; // no file at all
    EXPECT_EQ(ShowHelp(opener), AppMessage::HelpNotFound);
    EXPECT_TRUE(opener.files.empty());
}

} // namespace
