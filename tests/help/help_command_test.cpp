// The help command opens the manual of the current language under data/ and turns the opener's
// answer into the message to show.
#include "language/help_command.h"

#include "core/support_unit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingOpener final : public DocumentOpener {
  public:
    explicit RecordingOpener(OpenResult answer) : m_answer(answer) {}
    OpenResult openFile(const std::string &path) override
    {
        files.push_back(path);
        return m_answer;
    }
    OpenResult openUri(const std::string &uri) override
    {
        uris.push_back(uri);
        return m_answer;
    }
    std::vector<std::string> files;
    std::vector<std::string> uris;

  private:
    OpenResult m_answer;
};

class HelpCommand : public testing::Test {
  protected:
    void TearDown() override { ResetGlobals(); }
};

TEST_F(HelpCommand, OpensTheManualOfTheLanguageAndReportsTwoFailures)
{
    struct Case {
        std::uint8_t language;
        OpenResult answer;
        const char *file;
        std::optional<AppMessage> message;
        const char *text; // UTF-8; what the message box then says
    };
    const Case cases[] = {
        {0, OpenResult::Ok, "orvik_cz.pdf", std::nullopt, ""},
        {0, OpenResult::FileNotFound, "orvik_cz.pdf", AppMessage::HelpNotFound,
         "soubor nápovědy nebyl nalezen"},
        {0, OpenResult::NoApplication, "orvik_cz.pdf", AppMessage::NoPdfViewer,
         "nebyl nalezen program asociovaný s příponou *.pdf"},
        {0, OpenResult::OtherFailure, "orvik_cz.pdf", std::nullopt, ""},
        {1, OpenResult::Ok, "orvik_en.pdf", std::nullopt, ""},
        {1, OpenResult::FileNotFound, "orvik_en.pdf", AppMessage::HelpNotFound,
         "can not find help file"},
        {1, OpenResult::NoApplication, "orvik_en.pdf", AppMessage::NoPdfViewer,
         "can not find application associated with *.pdf extension"},
        {1, OpenResult::OtherFailure, "orvik_en.pdf", std::nullopt, ""},
        {2, OpenResult::Ok, "orvik_en.pdf", std::nullopt, ""},
        {2, OpenResult::FileNotFound, "orvik_en.pdf", AppMessage::HelpNotFound,
         "can not find help file"},
        {2, OpenResult::NoApplication, "orvik_en.pdf", AppMessage::NoPdfViewer,
         "can not find application associated with *.pdf extension"},
        {2, OpenResult::OtherFailure, "orvik_en.pdf", std::nullopt, ""},
    };
    AppPath = "/opt/orvik/";
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << int(c.language) << ", answer "
                                        << static_cast<int>(c.answer));
        Language = c.language;
        RecordingOpener opener(c.answer);
        const std::optional<AppMessage> message = ShowHelp(opener);

        EXPECT_EQ(opener.files, std::vector<std::string>{std::string("/opt/orvik/data/") + c.file});
        EXPECT_TRUE(opener.uris.empty());
        ASSERT_EQ(message, c.message);
        if (message) {
            EXPECT_EQ(MessageFor(*message, Language)->text, QString::fromUtf8(c.text));
        }
    }
}

TEST_F(HelpCommand, BuildsThePathAgainOnEveryClick)
{
    RecordingOpener opener(OpenResult::Ok);
    AppPath = "/a/";
    Language = lang_CZ;
    ShowHelp(opener);
    AppPath = "/b/";
    Language = lang_EN;
    ShowHelp(opener);
    EXPECT_EQ(opener.files,
              (std::vector<std::string>{"/a/data/orvik_cz.pdf", "/b/data/orvik_en.pdf"}));
}

} // namespace
