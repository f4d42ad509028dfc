// The navigation commands against a stand-in for the windows, which records every refresh step
// and navigation in order.

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "viewer/navigation.h"
#include "viewer/viewer_forms.h"
#include "viewer_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the windows: each override appends one entry to calls and does nothing else, so a
// test can compare the whole sequence, order included.
class RecordingForms : public ViewerForms {
  public:
    void UpdateMainForm() override { calls.push_back("main"); }
    void UpdateMasterInfo() override { calls.push_back("master"); }
    // The number is printed as digits, since to_string takes the byte as an integer: language 1
    // becomes "lang1".
    void SetLanguage(std::uint8_t lang) override { calls.push_back("lang" + std::to_string(lang)); }
    void NavigateTo(const std::string &path) override { calls.push_back("go " + path); }
    std::vector<std::string> calls;
};

class NavigationTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // Comes before the assignments below, so that the reset cannot undo them.
        ResetGlobals();
        SetContentFolder("");
        AppPath = "/p/";
        FormsReady = 1;
        SetViewerForms(&forms);
        // The counts are descriptions, images and videos: birds has image ranks 0 to 4 and video
        // ranks 0 and 1.
        birds = tree.AddObject("birds", Topic("birds", 3, 5, 2));
        owl = tree.AddObject("owl", Topic("owl", 1, 1, 1));
        // The index name "none" marks a topic without documents. Selecting it gives mode 1 and
        // leaves Url as it was.
        group = tree.AddObject("group", Topic("none", 0, 0, 0));
        empty = tree.AddObject("empty", Topic("empty", 0, 0, 0));
    }
    void TearDown() override
    {
        // The forms object dies with the fixture, so its pointer is withdrawn first.
        SetViewerForms(nullptr);
        ResetGlobals();
    }

    // Mode, rank and the file name of Url, as one comparable string.
    static std::string state()
    {
        // rfind with position 0 matches only at the start, and 8 is the length of "/p/data/":
        // "/p/data/birdsEN0.html" becomes "birdsEN0.html". Any other Url stays whole, and an empty
        // one leaves a trailing space, as in "0 0 ".
        const std::string url =
            State.Url.rfind("/p/data/", 0) == 0 ? State.Url.substr(8) : State.Url;
        return std::to_string(State.Mode) + " " + std::to_string(State.DocRank) + " " + url;
    }

    RecordingForms forms;
    ContentTree tree;
    ContentNode *birds, *owl, *group, *empty;
};

// What one refresh records; it ends in lang1 because English, number 1, is the language after a
// reset.
const std::vector<std::string> kRefresh = {"main", "master", "lang1"};

TEST_F(NavigationTest, CommandSequencesGiveTheseStates)
{
    struct Step {
        char command;      // t topic, d docs, s step, l language
        int arg;           // topic index, tag or language
        const char *state; // Mode DocRank Url afterwards
    };
    // Each case starts from fresh state and runs its steps in turn. With five images, step tag 0
    // goes from rank 0 back to 4, and tag 1 from 4 on to 0. Document tag 2 shows video rank 0 and
    // tag 3 video rank 1.
    struct Case {
        const char *name;
        std::vector<Step> steps;
    } cases[] = {
        {"click opens description 0", {{'t', 0, "2 0 birdsEN0.html"}}},
        {"images wrap both ways",
         {{'t', 0, "2 0 birdsEN0.html"},
          {'d', 1, "3 0 birdsI0.html"},
          {'s', 0, "3 4 birdsI4.html"},
          {'s', 1, "3 0 birdsI0.html"},
          {'s', 1, "3 1 birdsI1.html"}}},
        {"descriptions step too",
         {{'t', 0, ""}, {'s', 0, "2 2 birdsEN2.html"}, {'s', 1, "2 0 birdsEN0.html"}}},
        {"video keeps the page kind",
         {{'t', 0, ""},
          {'d', 1, ""},
          {'s', 1, ""},
          {'s', 1, ""},
          {'s', 1, "3 3 birdsI3.html"},
          {'d', 2, "3 0 birdsV0.avi"},
          {'s', 1, "3 1 birdsI1.html"}}},
        {"second video", {{'t', 0, ""}, {'d', 3, "2 1 birdsV1.avi"}}},
        {"language after video 2 shows the page of that rank",
         {{'t', 0, ""}, {'d', 3, ""}, {'l', 0, "2 1 birdsCZ1.html"}}},
        {"language in image mode keeps the image",
         {{'t', 0, ""}, {'d', 1, ""}, {'l', 0, "3 0 birdsI0.html"}}},
        {"none topic keeps the old document",
         {{'t', 0, ""}, {'t', 2, "1 0 birdsEN0.html"}, {'d', 0, "1 0 birdsEN0.html"}}},
        {"nothing selected",
         {{'t', 0, ""}, {'t', -1, "1 0 birdsEN0.html"}, {'d', 0, "1 0 birdsEN0.html"}}},
        {"counts below one stop",
         {{'t', 3, "2 0 emptyEN0.html"},
          {'d', 0, "2 0 emptyEN0.html"},
          {'d', 1, "2 0 emptyEN0.html"},
          {'d', 2, "2 0 emptyEN0.html"}}},
        {"one video: tag 3 still tests against one", {{'t', 1, ""}, {'d', 3, "2 1 owlV1.avi"}}},
        {"language on the title page leaves the path", {{'l', 0, "0 0 "}}},
        {"step on the title page does nothing", {{'s', 1, "0 0 "}}},
        {"language with a none topic", {{'t', 2, ""}, {'l', 0, "1 0 "}}},
        {"unknown arrow tag keeps the rank",
         {{'t', 0, ""}, {'d', 1, ""}, {'s', 1, ""}, {'s', 7, "3 1 birdsI1.html"}}},
    };
    for (const Case &c : cases) {
        // The framework prepares the fixture once per test, not per case, so the loop does it by
        // hand; otherwise a case would inherit the mode, rank and language of the one before.
        SetUp();
        for (const Step &s : c.steps) {
            // The order of this list gives the topic indices in the table: 0 birds, 1 owl, 2
            // group, 3 empty.
            RunStep(s.command, s.arg, {birds, owl, group, empty});
            // An empty expectation marks a step that only leads up to a later one.
            if (*s.state) {
                EXPECT_EQ(state(), s.state) << c.name;
            }
        }
        TearDown();
    }
}

TEST_F(NavigationTest, RefreshRunsTheThreeStepsInOrderOnlyWhenReady)
{
    RefreshForms();
    EXPECT_EQ(forms.calls, kRefresh);
    forms.calls.clear();
    FormsReady = 0;
    RefreshForms();
    // Selecting a topic asks for a refresh too, and that one is held back in the same way.
    SelectTopic(birds);
    EXPECT_TRUE(forms.calls.empty());
}

TEST_F(NavigationTest, EarlyStopsRequestNoRefresh)
{
    SelectTopic(group);
    SelectTopic(nullptr);
    ShowDocs(0); // no node
    SelectTopic(empty);
    // Drops what the selections recorded, so that only the three calls below are judged. Each asks
    // for a kind of document of which this topic has none.
    forms.calls.clear();
    ShowDocs(0);
    ShowDocs(1);
    ShowDocs(2);
    EXPECT_TRUE(forms.calls.empty());
    EXPECT_EQ(State.Node, empty);
}

TEST_F(NavigationTest, VideoNavigatesAtOnceAndAgainInTheRefresh)
{
    SelectTopic(birds);
    forms.calls.clear();
    ShowDocs(2);
    const std::vector<std::string> expected = {"go /p/data/birdsV0.avi", "main", "master", "lang1"};
    EXPECT_EQ(forms.calls, expected);
}

TEST_F(NavigationTest, LanguageCommand)
{
    // While the windows are being made the command changes nothing, the language included.
    FormsReady = 0;
    ChangeLanguage(0);
    EXPECT_EQ(Language, lang_EN);
    EXPECT_TRUE(forms.calls.empty());

    FormsReady = 1;
    ChangeLanguage(0);
    // The first lang0 comes from the command itself and the last from the refresh, which already
    // sees the new language.
    const std::vector<std::string> expected = {"lang0", "main", "master", "lang0"};
    EXPECT_EQ(forms.calls, expected);
    EXPECT_EQ(Language, lang_CZ);
}

} // namespace
