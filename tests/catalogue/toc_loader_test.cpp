/*
 * Checks the loading of a table of contents from single lines up to the finished tree: how a line
 * is classified, where its topic is placed, how captions are decoded and how documents are
 * counted. Apart from the direct calls of the line parser, the tests fill a temporary folder
 * through the shared fixture, load, and compare the tree in pre-order. Language has to be set
 * before a load, because the counts are taken then and not renewed. The file test hook is global,
 * so the tests that set one remove it once their load is done.
 */
#include "catalogue/toc_line.h"
#include "catalogue/toc_load.h"
#include "catalogue_fixture.h"
#include "platform/file_exists.h"

#include <sys/stat.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using LoadTocTest = CatalogueTest;

// Lines of the given level codes, captioned A, B, C, ... in file order.
std::string tocOf(std::initializer_list<const char *> codes)
{
    // The codes {"10", "20"} give "10\tnone\tA\tenA\r\n20\tnone\tB\tenB\r\n". The index name
    // "none" keeps documents out of the picture, and the one-letter Czech captions are what
    // shape() prints, so a letter in an expected shape names a line by its position.
    std::string toc;
    char caption = 'A';
    for (const char *code : codes) {
        toc += std::string(code) + "\tnone\t" + caption + "\ten" + caption + "\r\n";
        ++caption;
    }
    return toc;
}

// The name becomes part of the test's name, so it has to be unique and made of characters
// GoogleTest accepts there.
struct PlacementCase {
    const char *name;
    std::string toc;
    const char *shape;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlacementCase; without it a parameter is printed as raw bytes.
void PrintTo(const PlacementCase &c, std::ostream *os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in a
// second testing::Test base.
class PlacementTest : public CatalogueTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PlacesNodesByTheLevelSlots)
{
    ASSERT_TRUE(load(GetParam().toc));
    EXPECT_EQ(shape(), GetParam().shape);
}

// In level133, B has level 3 with no level 2 open above it, so it goes in front of root A; C finds
// B's level open and goes behind the last root: B A C. In orphanAfterLowerLevelIsFirstAgain, C at
// level 2 closes the level 3 that B had opened, so D at level 4 finds no parent and goes to the
// very front.
const PlacementCase kPlacements[] = {
    {"fileOrder", tocOf({"10", "20", "30", "40", "50", "20", "10"}), "0:A 1:B 2:C 3:D 4:E 1:F 0:G"},
    {"level133", tocOf({"10", "30", "30"}), "0:B 0:A 0:C"},
    {"level12212", tocOf({"10", "20", "20", "10", "20"}), "0:A 1:B 1:C 0:D 1:E"},
    {"orphansBeforeFirstRoot", tocOf({"20", "20", "10", "10"}), "0:C 0:A 0:B 0:D"},
    {"orphanAfterLowerLevelIsFirstAgain", tocOf({"10", "30", "20", "40"}), "0:D 0:B 0:A 1:C"},
    {"unitsDigitCarriesNothing", tocOf({"15", "29", "11"}), "0:A 1:B 0:C"},
};

// The generator ends a test's name with, say, level133 instead of its index in the table.
INSTANTIATE_TEST_SUITE_P(Rules, PlacementTest, testing::ValuesIn(kPlacements),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ParseTocLine, ClassifiesLevelCodesAndFields)
{
    // The level is the code divided by ten and cut towards zero: 59 gives 5, -5 gives 0, -15 gives
    // -1, and the hexadecimal $1E is 30 and gives 3. Levels 1 to 5 make topics. A space is
    // accepted before the number but not after it, and % opens a comment only as the very first
    // character. The literal with the byte order mark is split because the digits 10 would
    // otherwise extend the \xBF escape.
    struct Case {
        std::string line;
        TocLineKind kind;
        int level;
    } cases[] = {
        {"10\ta\tb\tc", TocLineKind::Topic, 1},
        {"59\ta\tb\tc", TocLineKind::Topic, 5},
        {" 20\ta\tb\tc", TocLineKind::Topic, 2},
        {"$1E\ta\tb\tc", TocLineKind::Topic, 3},
        {"0x28\ta\tb\tc", TocLineKind::Topic, 4},
        {"+10\ta\tb\tc", TocLineKind::Topic, 1},
        {"20 \ta\tb\tc", TocLineKind::InvalidLevelCode, 0},
        {"\ta\tb\tc", TocLineKind::InvalidLevelCode, 0},
        {"1O\ta\tb\tc", TocLineKind::InvalidLevelCode, 0},
        {"9\ta\tb\tc", TocLineKind::LevelOutOfRange, 0},
        {"0\ta\tb\tc", TocLineKind::LevelOutOfRange, 0},
        {"-5\ta\tb\tc", TocLineKind::LevelOutOfRange, 0},
        {"-15\ta\tb\tc", TocLineKind::LevelOutOfRange, -1},
        {"60\ta\tb\tc", TocLineKind::LevelOutOfRange, 6},
        {"100\ta\tb\tc", TocLineKind::LevelOutOfRange, 10},
        {"10\ta\tb", TocLineKind::TooFewTabs, 0},
        {"", TocLineKind::Empty, 0},
        {"%10\ta\tb\tc", TocLineKind::Comment, 0},
        {" %\ta\tb\tc", TocLineKind::InvalidLevelCode, 0},
        {"\xEF\xBB\xBF"
         "10\ta\tb\tc",
         TocLineKind::InvalidLevelCode, 0},
    };
    for (const Case &c : cases) {
        const TocLine line = ParseTocLine(c.line);
        EXPECT_EQ(line.kind, c.kind) << c.line;
        // The other kinds carry no level worth comparing; the 0 in their rows is a filler.
        if (line.kind == TocLineKind::Topic || line.kind == TocLineKind::LevelOutOfRange) {
            EXPECT_EQ(line.level, c.level) << c.line;
        }
    }

    // The first three TABs separate the fields, and what follows them is the English caption with
    // its own TABs kept. Two TABs in a row give an empty Czech caption, not a skipped field.
    const TocLine tabs = ParseTocLine("10\tidx\t\tone\ttwo\t");
    EXPECT_EQ(tabs.indexName, "idx");
    EXPECT_EQ(tabs.captionCZ, "");
    EXPECT_EQ(tabs.captionEN, "one\ttwo\t");
    EXPECT_EQ(ParseTocLine("10\ta\tb\t").captionEN, "");
}

TEST_F(LoadTocTest, MissingFileLeavesEverythingAlone)
{
    // A node from before the load shows that a failure does not clear the tree.
    tree.AddObject("keep", std::make_unique<TNodeRecord>());
    EXPECT_FALSE(LoadTOC(tree, dir.file("data/toc.txt")));
    dir.mkdir("data/toc.txt");
    EXPECT_FALSE(LoadTOC(tree, dir.file("data/toc.txt"))); // a folder is no file
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(TocNotLoaded, 1);
}

TEST_F(LoadTocTest, EmptyOrCommentOnlyFileLoads)
{
    for (const char *toc : {"", "% only a comment\r\n\r\n%\r\n"}) {
        // Set to 1, and an old node added, in each round, so that the zeros below can only come
        // from this load: a file without topics is a success that empties the tree, unlike a
        // missing one.
        TocNotLoaded = 1;
        tree.AddObject("old", std::make_unique<TNodeRecord>());
        EXPECT_TRUE(load(toc));
        EXPECT_EQ(tree.Count(), 0);
        EXPECT_EQ(TocNotLoaded, 0);
    }
}

TEST_F(LoadTocTest, LineRulesOfTheFile)
{
    // Of six topic lines four remain. A Ctrl-Z inside a line drops just the rest of that line, so
    // B keeps the caption "b"; one at the start of a line ends the file, so E is not read.
    const std::string toc = "\xEF\xBB\xBF"
                            "10\tnone\tLost\tlost\r\n" // the mark spoils line one
                            "% comment\r\n"
                            "10\tnone\tA\tan\r\n"
                            "\r\n"
                            "10\tnone\tB\tb\x1a"
                            "cut off\r\n"
                            "10\tno\rne\tC\tc\r\n" // a lone CR vanishes
                            "10\tnone\tD\td\tmore" // further TABs stay in the English caption
                            "\r\n\x1a"
                            "10\tnone\tE\te\r\n";
    ASSERT_TRUE(load(toc));
    ASSERT_EQ(tree.Count(), 4);
    EXPECT_EQ(shape(), "0:A 0:B 0:C 0:D");
    EXPECT_EQ(tree.GetNodeFromIndex(1)->Data()->CaptionEN, "b");
    EXPECT_EQ(tree.GetNodeFromIndex(2)->Data()->IndexName, "none");
    EXPECT_EQ(tree.GetNodeFromIndex(3)->Data()->CaptionEN, "d\tmore");
}

TEST_F(LoadTocTest, RecordsCarryDecodedCaptionsAndCounts)
{
    Language = lang_CZ;
    documents({"birdsCZ0.html", "birdsCZ1.html", "birdsCZ2.html", "birdsEN0.html", "birdsEN1.html",
               "birdsI0.html", "birdsV0.avi", "birdsV1.avi", "NoneCZ0.html"});
    // The captions are Windows-1250 bytes. The letters c and e after an escape are written as \x63
    // and \x65 because, as hexadecimal digits, they would be taken into the escape before them.
    ASSERT_TRUE(load("10\tbirds\tPt\xE1\x63i \xE8\x65sk\xE9\tBirds\r\n"
                     "20\tnone\tSkupina\tGroup\r\n"
                     "20\tNone\tJin\xE1\tOther\r\n"));
    const TNodeRecord &birds = *tree.GetNodeFromIndex(0)->Data();
    EXPECT_EQ(birds.CaptionCZ, QString::fromUtf8("Ptáci české"));
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Text(), QString::fromUtf8("Ptáci české"));
    EXPECT_EQ(birds.DocsD, 3);
    EXPECT_EQ(birds.DocsI, 1);
    EXPECT_EQ(birds.DocsV, 2);

    const TNodeRecord &none = *tree.GetNodeFromIndex(1)->Data();
    EXPECT_EQ(none.DocsD + none.DocsI + none.DocsV, 0);
    // "None" is an ordinary index name, so NoneCZ0.html counts for it.
    EXPECT_EQ(tree.GetNodeFromIndex(2)->Data()->DocsD, 1); // only "none" exactly means no documents
}

TEST_F(LoadTocTest, DescriptionsAreCountedInTheLanguageOfLoadTime)
{
    documents({"tCZ0.html", "tCZ1.html", "tCZ2.html", "tEN0.html", "tEN1.html"});
    Language = lang_EN;
    ASSERT_TRUE(load("10\tt\tx\ty\r\n"));
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Data()->DocsD, 2);
    Language = lang_CZ; // a later switch recounts nothing
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Data()->DocsD, 2);
}

// A table of contents long enough for the counting to be shared out over threads: every topic
// must get its own counts, gaps and folders included, and a hooked load, which tests one path
// after another, must make the tests in file order and come to the same counts.
TEST_F(LoadTocTest, LongTableCountsEveryTopicAsOneAfterAnotherWould)
{
    struct Expected {
        int d, i, v;
    };
    constexpr int kTopics = 1200;
    Language = lang_CZ;
    std::string toc;
    std::vector<std::optional<Expected>> expected; // none for a "none" heading
    std::vector<std::string> tests;                // the paths a load tests, in order
    // Counting a series stops at the first rank that is absent, so a count of 2 takes three tests,
    // ranks 0, 1 and 2; hence the <= in the loop.
    const auto series = [&](const std::string &stem, int count, const char *extension) {
        for (int rank = 0; rank <= count; ++rank)
            tests.push_back(dir.file("data/" + stem + RankChars[rank] + extension));
    };
    dir.write("data/noneCZ0.html", "x"); // a "none" heading is never counted at all
    for (int t = 0; t < kTopics; ++t) {
        if (t % 10 == 9) {
            toc += "20\tnone\tHeading\theading\r\n";
            expected.emplace_back();
            continue;
        }
        const std::string name = "t" + std::to_string(t);
        // Topic 35 gets 3 descriptions, 2 images and no video. As a multiple of 5 it also gets a
        // description at rank 4; rank 3 is absent, so the count has to stay 3. Multiples of 7 have
        // no videos because a folder takes the name of their first one.
        const Expected e{t % 4, t % 3, t % 7 == 0 ? 0 : t % 2};
        for (int r = 0; r < e.d; ++r)
            dir.write("data/" + name + "CZ" + RankChars[r] + ".html", "x");
        if (t % 5 == 0)
            dir.write("data/" + name + "CZ" + RankChars[e.d + 1] + ".html", "x"); // after a gap
        for (int r = 0; r < e.i; ++r)
            dir.write("data/" + name + "I" + RankChars[r] + ".html", "x");
        if (t % 7 == 0)
            dir.mkdir("data/" + name + "V0.avi"); // a folder is no video
        for (int r = 0; r < e.v; ++r)
            dir.write("data/" + name + "V" + RankChars[r] + ".avi", "x");
        // With no level 1 above them, the topics all become roots in file order, so the node at
        // index t belongs to topic t.
        toc += "20\t" + name + "\tT\tt\r\n";
        expected.push_back(e);
        series(name + "CZ", e.d, ".html");
        series(name + "I", e.i, ".html");
        series(name + "V", e.v, ".avi");
    }

    const auto check = [&](const char *how) {
        ASSERT_EQ(tree.Count(), kTopics) << how;
        for (int t = 0; t < kTopics; ++t) {
            const TNodeRecord &r = *tree.GetNodeFromIndex(t)->Data();
            const Expected e = expected[static_cast<std::size_t>(t)].value_or(Expected{0, 0, 0});
            ASSERT_EQ((std::array{r.DocsD, r.DocsI, r.DocsV}), (std::array{e.d, e.i, e.v}))
                << how << ", topic " << t;
        }
    };
    ASSERT_TRUE(load(toc));
    check("shared out");

    std::vector<std::string> tested;
    // The hook answers as the real test is expected to, a folder being no file, so that both loads
    // can be held to the same counts.
    SetFileExistsHook([&tested](const std::string &path) {
        tested.push_back(path);
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
    });
    // The result is kept and checked after the hook is gone: a failed ASSERT leaves the test, and
    // the hook refers to the local list of paths.
    const bool hookedLoad = LoadTOC(tree, AppPath + "data/" + TocFile);
    SetFileExistsHook({});
    ASSERT_TRUE(hookedLoad);
    check("one after another");
    tested.erase(tested.begin()); // the test of toc.txt itself
    EXPECT_EQ(tested, tests);
}

// The whole tree stands, placed and captioned, before the first document is tested, so it can be
// shown while the counting goes on; Finish hands over the very nodes, counted.
TEST_F(LoadTocTest, TheWholeTreeStandsBeforeItsDocumentsAreCounted)
{
    documents({"bCZ0.html", "bCZ1.html"});
    dir.write("data/toc.txt", tocOf({"10", "20", "30", "20"}) + "10\tb\tBirds\tbirds\r\n");
    Language = lang_CZ;
    // The mutex guards placed, open and tested, which the test's thread shares with the load; the
    // condition variable announces changes of the two flags.
    std::mutex mutex;
    std::condition_variable changed;
    bool placed = false;
    bool open = false;
    int tested = 0; // documents tested before the gate opened
    SetFileExistsHook([&](const std::string &path) {
        // The table itself must pass at once, for holding it back would keep the tree from being
        // placed. Document tests are counted first and then wait for the gate.
        if (!path.ends_with("toc.txt")) {
            std::unique_lock lock(mutex);
            tested += !open;
            changed.wait(lock, [&] { return open; });
        }
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
    });
    TocLoad load(AppPath + "data/" + TocFile, {}, TocLoad::Priority::Normal, [&] {
        const std::lock_guard lock(mutex);
        placed = true;
        changed.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // The predicate covers a tree placed before this wait began, whose notification nobody
        // heard.
        changed.wait(lock, [&] { return placed; });
    }
    ContentTree *shown = load.Placed();
    ASSERT_NE(shown, nullptr);
    std::string shape;
    // The addresses are kept to show later that Finish moves these nodes into tree and does not
    // build new ones.
    std::vector<const ContentNode *> nodes;
    for (int i = 0; i < shown->Count(); ++i) {
        nodes.push_back(shown->GetNodeFromIndex(i));
        shape +=
            std::to_string(nodes.back()->Depth()) + ":" + nodes.back()->Text().toStdString() + " ";
    }
    EXPECT_EQ(shape, "0:A 1:B 2:C 1:D 0:Birds ");
    {
        const std::lock_guard lock(mutex);
        EXPECT_LE(tested, 1); // at most the first, still waiting
        // The gate has to open before Finish, which needs the counting done, and the lock has to
        // be released first, because the waiting hook takes the mutex again.
        open = true;
        changed.notify_all();
    }
    ASSERT_TRUE(load.Finish(tree));
    SetFileExistsHook({});
    EXPECT_EQ(load.Placed(), nullptr);
    ASSERT_EQ(tree.Count(), 5);
    for (int i = 0; i < tree.Count(); ++i)
        EXPECT_EQ(tree.GetNodeFromIndex(i), nodes[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(tree.GetNodeFromIndex(4)->Data()->DocsD, 2);
}

TEST_F(LoadTocTest, BytesInMemoryGiveTheSameTreeAsTheFile)
{
    // The last line has no line end and still makes the sixth node.
    const std::string toc = tocOf({"10", "30", "20", "40", "10"}) + "20\tnone\tX\tx";
    ASSERT_TRUE(load(toc));
    const std::string fromFile = shape();
    // Cleared so that the second shape cannot be a remnant of the file's load.
    tree.Clear();
    LoadTOCFromBytes(tree, toc);
    EXPECT_EQ(shape(), fromFile);
    EXPECT_EQ(tree.Count(), 6);
}

TEST_F(LoadTocTest, FreeNodeDataReleasesRecordsAndResetsState)
{
    ASSERT_TRUE(load(tocOf({"10", "20"})));
    // Each field gets a value other than its reset one, so that the checks below notice a field
    // left alone. The nodes themselves stay; only their records go, and State must not keep
    // pointing at a node without one.
    State.Node = tree.GetNodeFromIndex(1);
    State.Mode = mode_image;
    State.DocRank = 3;
    State.Url = "x";
    FreeNodeData(tree);
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Data(), nullptr);
    EXPECT_EQ(State.Node, nullptr);
    EXPECT_EQ(State.Mode, mode_titlePage);
    EXPECT_EQ(State.DocRank, 0);
    EXPECT_TRUE(State.Url.empty());
}

} // namespace
