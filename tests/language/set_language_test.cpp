// The language table applied to a stand-in for the windows that records every text it is given.

#include "catalogue/content_tree.h"
#include "core/support_unit.h"
#include "language/set_language.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Keeps the latest text of an element in texts but one entry per SetText call in order, so an
// element set twice appears twice in order and once in texts.
class RecordingTarget : public LanguageTarget {
public:
    void SetText(LangElement element, const QString &text) override
    {
        texts[element] = text;
        order.push_back(element);
    }
    QString Text(LangElement element) const override
    {
        // A lookup by find adds nothing to the map, so reading an element that was never set gives
        // a null QString and leaves texts empty for the test that checks it.
        const auto it = texts.find(element);
        return it == texts.end() ? QString() : it->second;
    }
    bool ImagesButtonEnabled() const override { return imagesEnabled; }
    ContentTree *Tree() override { return &tree; }
    void NodeTextsChanged() override { ++notifications; }

    std::map<LangElement, QString> texts;
    std::vector<LangElement> order;
    bool imagesEnabled = false;
    int notifications = 0;
    ContentTree tree;
};

// The tree has birds as node 0 and its child, the owl, as node 1. Both start with Czech captions,
// so a change to English shows in node().
class SetLanguageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // This comes first so that it cannot undo the globals set below.
        ResetGlobals();
        AppPath = "/p/";
        TocNotLoaded = 0;
        auto record = std::make_unique<TNodeRecord>();
        record->CaptionCZ = QString::fromUtf8("Sýkorky");
        record->CaptionEN = "Tits";
        record->DocsI = 5;
        // Copied out before the call: arguments are evaluated in no fixed order, so record could
        // already be moved from when its caption is read.
        const QString birdsText = record->CaptionCZ;
        birds = target.tree.AddObject(birdsText, std::move(record));
        auto child = std::make_unique<TNodeRecord>();
        child->CaptionCZ = "Sova";
        child->CaptionEN = "Owl";
        target.tree.AddChildObject(birds, "Sova", std::move(child));
    }
    void TearDown() override { ResetGlobals(); }

    QString text(LangElement e) const { return target.Text(e); }
    QString node(int i) const { return target.tree.GetNodeFromIndex(i)->Text(); }

    RecordingTarget target;
    ContentNode *birds = nullptr;
};

TEST_F(SetLanguageTest, BothColumnsOfTheTable)
{
    struct Row {
        LangElement element;
        const char *czech, *english;
    } rows[] = {
        {LangElement::MainCaption, "Velmora", "Quenbril"},
        {LangElement::MI_File_Exit_Hint, "ukončit aplikaci", "quit orvik"},
        {LangElement::MI_View_Caption, "Nastavení", "Options"},
        {LangElement::MI_View_Master_Caption, ":: master form ::", ":: master form ::"},
        {LangElement::MI_Help_About_Hint, "o aplikaci", "about Orvik"},
        {LangElement::TreeHint, "vyberte téma", "choose topic"},
        {LangElement::BB_docsI_Caption, "obrázky", "images"},
        {LangElement::Options_Caption, "Nastavení", "Preferences"},
        {LangElement::RG_Language_Item0, "Čeština", "Czech"},
        {LangElement::RG_Language_Item1, "Angličtina", "English"},
        {LangElement::HelpFile, "/p/orvik_cz.pdf", "/p/orvik_en.pdf"},
    };
    SetLanguage(target, lang_CZ);
    for (const Row &r : rows)
        EXPECT_EQ(text(r.element), QString::fromUtf8(r.czech));
    EXPECT_EQ(node(0), QString::fromUtf8("Sýkorky"));
    // The English pass runs over the Czech one, so a row left out of it would keep its Czech text
    // and fail wherever the two columns differ.
    SetLanguage(target, lang_EN);
    for (const Row &r : rows)
        EXPECT_EQ(text(r.element), QString::fromUtf8(r.english));
    EXPECT_EQ(node(0), "Tits");
    EXPECT_EQ(node(1), "Owl");
    EXPECT_EQ(target.notifications, 2); // one notification per pass, not one per node
}

TEST_F(SetLanguageTest, AppliesRowsInTableOrder)
{
    SetLanguage(target, lang_EN);
    // TreeNodes is left out because its texts go to the nodes of the tree and not through SetText.
    std::vector<LangElement> expected;
    for (const LanguageRow &row : LanguageTable)
        if (row.element != LangElement::TreeNodes)
            expected.push_back(row.element);
    EXPECT_EQ(target.order, expected);
}

TEST_F(SetLanguageTest, OtherLanguagesChangeNothing)
{
    // 2 is the first value past the two languages and 255 the largest a std::uint8_t holds.
    SetLanguage(target, 2);
    SetLanguage(target, 255);
    EXPECT_TRUE(target.texts.empty());
    EXPECT_EQ(node(1), "Sova");
    EXPECT_EQ(target.notifications, 0);
}

TEST_F(SetLanguageTest, MasterSuffixIsNeverDoubled)
{
    MasterMode = 1;
    // The languages run 0, 1, 0, 1, 0 and end in Czech; a suffix appended to the caption already
    // shown would have piled up by then.
    for (int i = 0; i < 5; ++i)
        SetLanguage(target, static_cast<std::uint8_t>(i % 2));
    EXPECT_EQ(text(LangElement::MainCaption), "Velmora :: master mode ::");
}

TEST_F(SetLanguageTest, ImageCounterOnlyInImageModeWithTheButtonEnabled)
{
    State.Node = birds;
    State.Mode = mode_image;
    // DocRank counts from 0, so rank 1 among the 5 images in DocsI reads as (2/5).
    State.DocRank = 1;
    target.imagesEnabled = true;
    SetLanguage(target, lang_EN);
    EXPECT_EQ(text(LangElement::BB_docsI_Caption), "images (2/5)");
    SetLanguage(target, lang_CZ);
    EXPECT_EQ(text(LangElement::BB_docsI_Caption), QString::fromUtf8("obrázky (2/5)"));

    // Each condition is dropped by itself: first the mode, with the button still enabled, then the
    // button, with the mode back at images.
    State.Mode = mode_description;
    SetLanguage(target, lang_CZ);
    EXPECT_EQ(text(LangElement::BB_docsI_Caption), QString::fromUtf8("obrázky"));
    State.Mode = mode_image;
    target.imagesEnabled = false;
    SetLanguage(target, lang_EN);
    EXPECT_EQ(text(LangElement::BB_docsI_Caption), "images");
}

TEST_F(SetLanguageTest, NodesKeepTheirTextsWhileNoTableOfContentsIsLoaded)
{
    TocNotLoaded = 1;
    // The texts of the windows still change; only the nodes and their notification are held back.
    SetLanguage(target, lang_EN);
    EXPECT_EQ(node(0), QString::fromUtf8("Sýkorky"));
    EXPECT_EQ(text(LangElement::TreeHint), "choose topic");
    EXPECT_EQ(target.notifications, 0);
}

TEST_F(SetLanguageTest, EmptyTree)
{
    target.tree.Clear();
    SetLanguage(target, lang_CZ);
    EXPECT_EQ(text(LangElement::MainCaption), "Velmora");
}

} // namespace
