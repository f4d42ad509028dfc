// Tables of contents far beyond anything an author writes: the loader must read them to the end
// and the viewer must come up over them, responsive enough to be used.

#include "random_bytes.h"
#include "state_rules.h"
#include "viewer_run.h"

#include "catalogue/content_tree.h"
#include "core/shown_text.h"
#include "core/support_unit.h"
#include "pane/document_pane.h"
#include "windows/content_tree_view.h"
#include "windows/radio_group.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTest>

#include <random>

namespace {

constexpr std::size_t kMB = 1024 * 1024;

// AddressSanitizer's bookkeeping of each allocation, with full stacks as the sanitizer suite keeps
// them, makes building a tree of a million nodes take minutes. Memory faults do not need the full
// size to show, so under it the tables that make many nodes are a fifth as long.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVIK_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ORVIK_UNDER_ASAN)
constexpr int kShrink = 5;
#else
constexpr int kShrink = 1;
#endif

// Lines shaped like topic lines with every field drawn at random: level codes valid and not, index
// names and captions of any bytes but TAB, LF and Ctrl-Z (CRs included), some lines with too few
// TABs. Counts the lines that must become topics.
std::string randomTopicLines(std::size_t size, unsigned seed, int &topics)
{
    struct Code {
        const char *text;
        bool valid;
    };
    static const Code codes[] = {{"10", true},   {"15", true},   {"20", true},  {"29", true},
                                 {"30", true},   {"40", true},   {"59", true},  {"$1E", true},
                                 {"0x14", true}, {" 20", true},  {"60", false}, {"9", false},
                                 {"-10", false}, {"20 ", false}, {"", false},   {"1x", false}};
    std::mt19937 random(seed);
    const auto field = [&](std::string &out, unsigned longest) {
        for (unsigned n = random() % (longest + 1); n > 0; --n) {
            const char c = static_cast<char>(random());
            out += c == '\t' || c == '\n' || c == 26 ? 'x' : c;
        }
    };
    std::string toc;
    topics = 0;
    while (toc.size() < size) {
        const Code &code = codes[random() % std::size(codes)];
        const bool fourFields = random() % 10 != 0;
        toc += code.text;
        toc += '\t';
        if (random() % 8 == 0)
            toc += "none";
        else
            field(toc, 12);
        toc += '\t';
        field(toc, 300);
        if (fourFields) {
            toc += '\t';
            field(toc, 300);
        }
        toc += random() % 2 ? "\r\n" : "\n";
        topics += code.valid && fourFields;
    }
    return toc;
}

// Three lines of 10 MB: the long field is the index name, the Czech caption, the English caption.
std::string tenMegabyteLines()
{
    std::mt19937 random(3);
    std::string big;
    big.reserve(10 * kMB);
    while (big.size() < 10 * kMB)
        big += static_cast<char>(0x20 + random() % 0xE0);
    return "10\t" + big + "\tDlouh\xE9 jm\xE9no\tLong name\r\n" + //
           "10\tczech\t" + big + "\tLong Czech caption\r\n" +     //
           "10\tenglish\tDlouh\xFD anglick\xFD n\xE1zev\t" + big + "\r\n";
}

// Topics on five levels; one in a hundred has an index name of its own (whose documents do not
// exist), the others are "none".
std::string topicLines(int count)
{
    std::string toc;
    toc.reserve(static_cast<std::size_t>(count) * 40);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        toc += std::to_string(10 * (1 + i % 5)) + (i % 100 ? "\tnone" : "\tt" + n) + "\tT\xE9ma " +
               n + "\tTopic " + n + "\r\n";
    }
    return toc;
}

// Every node carries a record, sits at most four levels deep, and follows its parent in the
// pre-order walk.
void expectSoundTree(const ContentTree &tree)
{
    for (int i = 0; i < tree.Count(); ++i) {
        const ContentNode *node = tree.GetNodeFromIndex(i);
        ASSERT_TRUE(node && node->Data()) << "node " << i;
        ASSERT_LE(node->Depth(), 4) << "node " << i;
        if (node->Parent()) {
            ASSERT_LT(tree.FlatIndexOf(node->Parent()), i) << "node " << i;
        }
    }
}

class BigTableOfContents : public ViewerRun {
  protected:
    // Loads toc through the viewer's start-up in master mode and checks that it came up as usual.
    void startOver(const std::string &toc)
    {
        dir.write("data/toc.txt", toc);
        dir.write("data/title.html", "<p>title</p>");
        start({"orvik", "quibex"});
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(TocNotLoaded, 0);
        EXPECT_EQ(State.Mode, mode_titlePage);
        EXPECT_EQ(main->WebBrowser->lastPath(), titlePage());
        expectSoundTree(main->contentTree());
    }

    void clickRoot(int row)
    {
        const QModelIndex index = main->treeView->model()->index(row, 0);
        main->treeView->scrollTo(index);
        QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton, {},
                          main->treeView->visualRect(index).center());
        EXPECT_EQ(BrokenStateRule(main->contentTree()), "");
    }

    // A language chosen in the options window, as a user chooses it.
    void chooseLanguage(int item)
    {
        options->RG_Language->setItemIndex(item);
        EXPECT_EQ(Language, item);
        EXPECT_EQ(BrokenStateRule(main->contentTree()), "");
    }
    void switchLanguages()
    {
        chooseLanguage(0);
        chooseLanguage(1);
    }
};

TEST_F(BigTableOfContents, FiftyMegabytesOfRandomBytes)
{
    startOver(RandomBytes(50 * kMB, 1));
    if (main->contentTree().Count() > 0)
        clickRoot(0);
    switchLanguages();
    closeWindows();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(BigTableOfContents, FiftyMegabytesOfRandomTopicLines)
{
    int topics = 0;
    startOver(randomTopicLines(50 * kMB / kShrink, 2, topics));
    EXPECT_EQ(main->contentTree().Count(), topics);
    for (int row = 0; row < std::min(main->contentTree().RootCount(), 20); ++row)
        clickRoot(row);
    switchLanguages();
    closeWindows();
    EXPECT_EQ(boxes.count(), 0);
}

// The captions stay whole in the records, while the controls get no more of them than a screen
// can show: laying out 10 MB of text anew for every paint would stall the viewer for minutes.
TEST_F(BigTableOfContents, LinesOfTenMegabytes)
{
    startOver(tenMegabyteLines());
    ContentTree &tree = main->contentTree();
    ASSERT_EQ(tree.Count(), 3);
    EXPECT_GE(tree.Root(0)->Data()->IndexName.size(), 10 * kMB);
    EXPECT_GE(tree.Root(1)->Data()->CaptionCZ.size(), 10 * kMB);
    EXPECT_GE(tree.Root(2)->Data()->CaptionEN.size(), 10 * kMB);

    for (const int language : {1, 0}) {
        chooseLanguage(language);
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE("language " + std::to_string(language) + ", row " + std::to_string(row));
            clickRoot(row);
            const QModelIndex index = main->treeView->model()->index(row, 0);
            EXPECT_LE(index.data().toString().size(), ShownTextLimit + 1);
            EXPECT_LE(main->StatusPanel1->text().size(), ShownTextLimit + 1);
            for (const QLabel *label :
                 {master->LCaptionCZ, master->LCaptionEN, master->LIndexName, master->StatusPanel})
                EXPECT_LE(label->text().size(), ShownTextLimit + 1)
                    << qPrintable(label->objectName());
        }
    }
    EXPECT_EQ(main->treeView->model()->index(1, 0).data().toString(),
              tree.Root(1)->Data()->CaptionCZ.left(ShownTextLimit) + QChar(0x2026));
    master->show();
    main->repaint();
    master->repaint();
    closeWindows();
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(BigTableOfContents, AMillionLines)
{
    const int lines = 1000000 / kShrink;
    const QString last = QString::number(lines - 1);
    startOver(topicLines(lines));
    ContentTree &tree = main->contentTree();
    ASSERT_EQ(tree.Count(), lines);
    EXPECT_EQ(tree.RootCount(), lines / 5);
    EXPECT_EQ(tree.GetNodeFromIndex(lines - 1)->Text(), "Topic " + last); // relabelled in English
    clickRoot(0);
    EXPECT_EQ(State.Mode, mode_description);
    clickRoot(lines / 5 - 1);
    EXPECT_EQ(State.Mode, mode_none); // "none"
    chooseLanguage(0);
    EXPECT_EQ(tree.GetNodeFromIndex(lines - 1)->Text(), QString::fromUtf8("T\u00e9ma ") + last);
    chooseLanguage(1);
    closeWindows();
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
