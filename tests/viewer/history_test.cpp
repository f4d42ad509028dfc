// Back and forward through what the reader saw, against a stand-in for the windows.
#include "catalogue/content_tree.h"
#include "core/support_unit.h"
#include "viewer/navigation.h"
#include "viewer/open_place.h"
#include "viewer/viewer_forms.h"
#include "viewer/viewer_history.h"
#include "viewer_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Told as its text form's position.
void PrintTo(const PagePosition &position, std::ostream *out)
{
    *out << "'" << position.anchor << "' " << position.fraction;
}

namespace {

class HistoryForms : public ViewerForms {
  public:
    void UpdateMainForm() override
    {
        // As the main window does: the title page path while on the title page.
        if (!State.Node && State.Mode == mode_titlePage)
            State.Url = "/p/data/title.html";
        if (State.Mode != mode_none)
            NavigateTo(State.Url);
    }
    void UpdateMasterInfo() override {}
    void SetLanguage(std::uint8_t) override {}
    // As the pane does: the spot aimed at is where the next document opens.
    void NavigateTo(const std::string &) override { at = std::exchange(aimed, {}); }
    PagePosition CurrentPosition() const override { return at; }
    void PositionNextDocument(const PagePosition &position) override { aimed = position; }
    void ShowNodeInTree(ContentNode *node) override { selected = node; }
    void ShowNoTopic(const std::string &name) override
    {
        selected = nullptr;
        status = name;
    }
    ContentNode *selected = nullptr;
    std::string status;
    PagePosition at, aimed;
};

// SetUp and TearDown are also called by hand between the cases of a table, so both must work when
// repeated within one test.
class HistoryTest : public testing::Test {
  protected:
    void SetUp() override
    {
        // Comes first, so that it cannot undo the settings that follow.
        ResetGlobals();
        AppPath = "/p/";
        FormsReady = 1;
        SetViewerForms(&forms);
        // The history is reached through a function and not owned by the fixture, so steps from an
        // earlier case could still be in it.
        History().Reset();
        // The numbers count descriptions, images and videos, so ranks run from 0 to 2, 0 to 4 and
        // 0 to 1.
        birds = tree.AddObject("birds", Topic("birds", 3, 5, 2));
        owl = tree.AddObject("owl", Topic("owl", 1, 1, 1));
    }
    void TearDown() override
    {
        // The forms are a member of the fixture and die with it, so the global pointer to them
        // must be cleared before that.
        SetViewerForms(nullptr);
        ResetGlobals();
    }
    // The file name of Url with mode and rank.
    static std::string state()
    {
        // Without a slash, rfind gives npos, and adding 1 wraps it to 0, which keeps the whole
        // Url.
        const std::string url = State.Url.substr(State.Url.rfind('/') + 1);
        return std::to_string(State.Mode) + " " + std::to_string(State.DocRank) + " " + url;
    }

    HistoryForms forms;
    ContentTree tree;
    ContentNode *birds, *owl;
};

TEST_F(HistoryTest, BackAndForwardRestoreWhatWasShown)
{
    struct Step {
        char command; // t topic, d docs, s step, l language, b back, f forward, x file, h title
        // Its meaning depends on the command: for t, 0 is birds and 1 is owl; for s it is the
        // distance to move; for l, 0 is Czech. For d, 1 opens the images and 3 the second video.
        int arg;
        // The expected result of state(), or an empty string where the step just prepares the next
        // one.
        const char *state;
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
    } cases[] = {
        {"across a topic change and an image step",
         {{'t', 0, "2 0 birdsEN0.html"},
          {'d', 1, "3 0 birdsI0.html"},
          {'s', 1, "3 1 birdsI1.html"},
          {'t', 1, "2 0 owlEN0.html"},
          {'b', 0, "3 1 birdsI1.html"},
          {'b', 0, "3 0 birdsI0.html"},
          {'f', 0, "3 1 birdsI1.html"},
          {'f', 0, "2 0 owlEN0.html"},
          {'f', 0, "2 0 owlEN0.html"}}},
        {"back to the title page and no further",
         {{'t', 0, ""},
          {'b', 0, "0 0 title.html"},
          {'b', 0, "0 0 title.html"},
          {'f', 0, "2 0 birdsEN0.html"}}},
        {"a language change adds no step and applies to the restored page",
         {{'t', 0, ""},
          {'s', 1, "2 1 birdsEN1.html"},
          {'l', 0, "2 1 birdsCZ1.html"},
          {'b', 0, "2 0 birdsCZ0.html"},
          {'f', 0, "2 1 birdsCZ1.html"}}},
        {"a new step after going back drops the steps ahead",
         {{'t', 0, ""},
          {'t', 1, ""},
          {'b', 0, "2 0 birdsEN0.html"},
          {'d', 1, "3 0 birdsI0.html"},
          {'f', 0, "3 0 birdsI0.html"},
          {'b', 0, "2 0 birdsEN0.html"}}},
        {"a video keeps its page kind",
         {{'t', 0, ""},
          {'d', 1, ""},
          {'d', 3, "3 1 birdsV1.avi"},
          {'s', 1, "3 2 birdsI2.html"},
          {'b', 0, "3 1 birdsV1.avi"}}},
        {"the same page again is no new step",
         {{'t', 0, ""}, {'t', 0, ""}, {'t', 0, ""}, {'b', 0, "0 0 title.html"}}},
        {"files that are no topic's document",
         {{'t', 0, ""},
          {'x', 0, "1 0 notes.txt"},
          {'h', 0, "0 0 title.html"},
          {'b', 0, "1 0 notes.txt"},
          {'b', 0, "2 0 birdsEN0.html"}}},
    };
    for (const Case &c : cases) {
        // Gives each case an empty history on the title page. The tree is not emptied: another
        // pair of topics is added, and birds and owl point to the new pair.
        SetUp();
        for (const Step &s : c.steps) {
            RunStep(s.command, s.arg, {birds, owl});
            if (*s.state) {
                EXPECT_EQ(state(), s.state) << c.name;
            }
        }
        TearDown();
    }
}

TEST_F(HistoryTest, TheTreeAndTheStatusFollowEveryRestoredStep)
{
    SelectTopic(birds);
    ShowTopicDocument(owl, mode_image, 0, false);
    EXPECT_EQ(State.Node, owl);
    EXPECT_EQ(forms.selected, owl);
    GoBack();
    EXPECT_EQ(forms.selected, birds);
    // Shown after going back, so it takes the place of the owl's image ahead. The history is now
    // title page, birds, sky.svg, and two steps back reach the title page.
    ShowContentFile("/p/data/pictures/sky.svg");
    EXPECT_EQ(State.Node, nullptr);
    EXPECT_EQ(State.Mode, mode_none);
    EXPECT_EQ(forms.selected, nullptr);
    EXPECT_EQ(forms.status, "pictures/sky.svg");
    GoBack();
    GoBack();
    EXPECT_EQ(State.Mode, mode_titlePage);
    // ShowNoTopic is the one place that writes the status, so an empty text after
    // "pictures/sky.svg" shows that it was called again with an empty name.
    EXPECT_EQ(forms.status, "");
}

TEST_F(HistoryTest, ADescriptionOfTheOtherLanguageIsShownAsAsked)
{
    Language = lang_CZ;
    // The path given last names the English page although the language is Czech. It must be shown
    // as it is, without switching the language.
    ShowTopicDocument(birds, mode_description, 1, false, "/p/data/birdsEN1.html");
    EXPECT_EQ(state(), "2 1 birdsEN1.html");
    EXPECT_EQ(Language, lang_CZ);
    ChangeLanguage(1);
    EXPECT_EQ(state(), "2 1 birdsEN1.html");
    ChangeLanguage(0);
    EXPECT_EQ(state(), "2 1 birdsCZ1.html");
}

TEST_F(HistoryTest, EveryStepComesBackAtTheSpotItWasLeftAt)
{
    const PagePosition half{"", 0.5}, part{"part", 0}, tenth{"", 0.1};
    SelectTopic(birds);
    forms.at = half;                                              // the reader scrolls
    ShowTopicDocument(owl, mode_description, 0, false, {}, part); // a link to "owlEN0.html#part"
    EXPECT_EQ(forms.at, part);
    ShowContentFile("/p/data/notes.html");
    EXPECT_EQ(forms.at, PagePosition{});
    forms.at = tenth;
    ShowTitlePage();

    GoBack();
    EXPECT_EQ(state(), "1 0 notes.html");
    EXPECT_EQ(forms.at, tenth);
    GoBack();
    EXPECT_EQ(forms.at, part);
    GoBack();
    EXPECT_EQ(forms.at, half);
    GoForward();
    EXPECT_EQ(forms.at, part);

    // Scrolled away from the part, the step is left at the new spot.
    forms.at = tenth;
    GoBack();
    GoForward();
    EXPECT_EQ(forms.at, tenth);

    // The other language opens at the same spot, and the step keeps it.
    forms.at = part;
    ChangeLanguage(lang_CZ);
    EXPECT_EQ(state(), "2 0 owlCZ0.html");
    EXPECT_EQ(forms.at, part);
    GoBack();
    GoForward();
    EXPECT_EQ(forms.at, part);

    // A video has no spot; the page of its step opens at the top again after it.
    ShowDocs(2);
    EXPECT_EQ(forms.at, PagePosition{});
    // A new step at a page shows it from the top; the same page again too.
    SelectTopic(birds);
    forms.at = half;
    SelectTopic(birds);
    EXPECT_EQ(forms.at, PagePosition{});
}

TEST_F(HistoryTest, APlaceOpensAsANewStepOrSaysWhatIsGone)
{
    ContentNode *owlCz = tree.AddObject("sova", Topic("sov\xE1", 1, 1, 0)); // Windows-1250
    const auto open = [&](const char *text) { return OpenPlace(*ParsePlace(text), tree); };
    EXPECT_TRUE(open("owl:i1#part"));
    EXPECT_EQ(State.Node, owl);
    EXPECT_EQ(state(), "3 0 owlI0.html");
    EXPECT_EQ(forms.selected, owl);
    EXPECT_EQ(forms.at, (PagePosition{"part", 0}));
    EXPECT_TRUE(open("birds:v2"));
    EXPECT_EQ(state(), "2 1 birdsV1.avi"); // a video of another topic: its description kind
    // The name typed on a UTF-8 command line finds the one the table of contents holds.
    EXPECT_TRUE(open("sov%C3%A1"));
    EXPECT_EQ(State.Node, owlCz);
    EXPECT_TRUE(open("/"));
    EXPECT_EQ(state(), "0 0 title.html");

    // A page the topic does not have: its notice, the topic shown.
    EXPECT_FALSE(open("birds:i9"));
    EXPECT_EQ(state(), "3 8 birdsI8.html");
    EXPECT_EQ(State.Node, birds);
    // A topic that is gone: the notice for its document, no topic.
    EXPECT_FALSE(open("gone:i2"));
    EXPECT_EQ(state(), "1 0 goneI1.html");
    EXPECT_EQ(State.Node, nullptr);
    EXPECT_EQ(forms.status, "goneI1.html");
    EXPECT_FALSE(open("/notes.html"));
    EXPECT_EQ(state(), "1 0 notes.html");

    GoBack();
    GoBack();
    EXPECT_EQ(state(), "3 8 birdsI8.html");
}

TEST_F(HistoryTest, KeepsAtMostItsLimit)
{
    // The two topics alternate because showing the same page again would add no step.
    for (std::size_t i = 0; i < ViewerHistory::Limit + 20; ++i)
        ShowTopicDocument(i % 2 ? birds : owl, mode_description, 0, false);
    EXPECT_EQ(History().Size(), ViewerHistory::Limit);
    std::size_t back = 0;
    while (History().CanGoBack()) {
        GoBack();
        ++back;
    }
    // The page now shown counts towards the size but is no step back, hence one less.
    EXPECT_EQ(back, ViewerHistory::Limit - 1);
    EXPECT_NE(State.Mode, mode_titlePage); // the oldest steps went first
}

} // namespace
