/*
 * Checks that the tree keeps its nodes in the right order, with the right texts and at the same
 * addresses, while they are added, adopted, swapped and stripped of their records. Order is read
 * back as one string: each record gets a short name, and a walk by flat index joins the names in
 * pre-order. Small trees are compared with strings written out by hand, larger ones with a plain
 * model or a second tree built another way. Text changes show in a revision number, which is
 * compared only with an earlier reading, never with a fixed value.
 */
#include "catalogue/content_tree.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// The name goes into IndexName, which walk reads. A node's own text is passed to the tree
// separately, so the two may differ, and both captions stay empty unless a test fills them.
std::unique_ptr<TNodeRecord> rec(const char *name)
{
    auto r = std::make_unique<TNodeRecord>();
    r->IndexName = name;
    return r;
}

// Reads Data() without a null check, so every node must still have its record; a tree after
// ReleaseRecords cannot be walked this way.
std::string walk(const ContentTree &tree)
{
    std::string out;
    for (int i = 0; i < tree.Count(); ++i)
        out += tree.GetNodeFromIndex(i)->Data()->IndexName;
    return out;
}

TEST(ContentTree, AddsAtBothEndsAndWalksInPreOrder)
{
    ContentTree tree;
    ContentNode *b = tree.AddObject("b", rec("b"));
    ContentNode *a = tree.AddObjectFirst("a", rec("a"));
    tree.AddChildObject(a, "a2", rec("2"));
    tree.AddChildObjectFirst(a, "a1", rec("1"));
    ContentNode *c = tree.AddChildObject(nullptr, "c", rec("c")); // no parent: last root
    tree.AddChildObjectFirst(nullptr, "z", rec("z"));             // no parent: first root
    tree.AddChildObject(tree.AddChildObject(b, "b1", rec("x")), "deep", rec("y"));

    // The roots come to z a b c, with 1 and 2 under a, and y under x under b. Counting from 0, c
    // is root 3 but flat index 7, since four deeper nodes also come before it.
    EXPECT_EQ(walk(tree), "za12bxyc");
    EXPECT_EQ(tree.Count(), 8);
    EXPECT_EQ(tree.RootCount(), 4);
    EXPECT_EQ(tree.RowOf(c), 3);
    EXPECT_EQ(tree.RowOf(a->Child(1)), 1);
    EXPECT_EQ(tree.FlatIndexOf(c), 7);
    EXPECT_EQ(tree.GetNodeFromIndex(6)->Depth(), 2);
    EXPECT_EQ(tree.GetNodeFromIndex(8), nullptr);
    EXPECT_EQ(tree.GetNodeFromIndex(-1), nullptr);

    // The index follows later insertions.
    tree.AddChildObjectFirst(c, "c0", rec("0"));
    EXPECT_EQ(walk(tree), "za12bxyc0");
}

TEST(ContentTree, ReleasingRecordsKeepsNodesAndClearEmpties)
{
    ContentTree tree;
    tree.AddObject("a", rec("a"));
    tree.ReleaseRecords();
    ASSERT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.GetNodeFromIndex(0)->Data(), nullptr);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.RootCount(), 0);
    EXPECT_EQ(tree.GetNodeFromIndex(0), nullptr);
}

TEST(ContentTree, KeepsOrderWhenNodesGoFirstAndLastInAnyMix)
{
    // Runs of first and of last places, at the roots and under one parent, against a plain deque.
    ContentTree tree;
    ContentNode *parent = tree.AddObject("p", rec("p"));
    std::deque<std::string> roots{"p"}, children;
    for (int i = 0; i < 300; ++i) {
        // The comma ends each name, so that 1 followed by 2 cannot pass for 12 in the joined
        // string.
        const std::string name = std::to_string(i) + ",";
        const bool first = (i / 7 + i % 3) % 2 == 0;
        (first ? tree.AddObjectFirst("r", rec(name.c_str()))
               : tree.AddObject("r", rec(name.c_str())));
        first ? roots.push_front(name) : roots.push_back(name);
        // Children change ends in another rhythm than the roots, so a mix-up between the two lists
        // would show. After i = 6 the children stand as 6, 5, 1, 0, 2, 3, 4.
        const bool childFirst = i % 5 < 2;
        (childFirst ? tree.AddChildObjectFirst(parent, "c", rec(name.c_str()))
                    : tree.AddChildObject(parent, "c", rec(name.c_str())));
        childFirst ? children.push_front(name) : children.push_back(name);
    }
    std::string expected;
    for (const std::string &root : roots) {
        expected += root;
        if (root == "p")
            for (const std::string &child : children)
                expected += child;
    }
    EXPECT_EQ(walk(tree), expected);
    ASSERT_EQ(tree.RootCount(), 301);
    // Rows are checked once all adds are done, because each child put first moves its siblings
    // down by one.
    for (int row = 0; row < parent->ChildCount(); ++row)
        EXPECT_EQ(tree.RowOf(parent->Child(row)), row);
}

TEST(ContentTree, TextsAreCaptionsOrOwnAndTheRevisionMovesOnlyOnAChange)
{
    ContentTree tree;
    auto record = rec("a");
    record->CaptionCZ = QString::fromUtf8("Sova"); // decoded captions are heap strings
    record->CaptionEN = QString::fromUtf8("Owl");
    // Copied first, because one argument list that both reads the caption and hands over the
    // record would leave the order of the two open.
    const QString czech = record->CaptionCZ;
    ContentNode *node = tree.AddObject(czech, std::move(record));
    EXPECT_EQ(node->Text(), QStringLiteral("Sova"));

    const unsigned long start = tree.TextRevision();
    node->SetText(node->Data()->CaptionCZ);
    EXPECT_EQ(tree.TextRevision(), start);
    node->SetText(node->Data()->CaptionEN);
    EXPECT_EQ(node->Text(), QStringLiteral("Owl"));
    EXPECT_GT(tree.TextRevision(), start);

    const unsigned long english = tree.TextRevision();
    node->SetText(QStringLiteral("other"));
    EXPECT_EQ(node->Text(), QStringLiteral("other"));
    EXPECT_GT(tree.TextRevision(), english);

    // A released record takes no text with it.
    node->SetText(node->Data()->CaptionEN);
    tree.ReleaseRecords();
    EXPECT_EQ(node->Data(), nullptr);
    EXPECT_EQ(node->Text(), QStringLiteral("Owl"));
}

TEST(ContentTree, ShowCaptionsGivesEveryNodeWithARecordItsCaption)
{
    ContentTree tree;
    const auto captioned = [](const char *czech, const char *english) {
        auto r = rec(czech);
        r->CaptionCZ = QString::fromUtf8(czech);
        r->CaptionEN = QString::fromUtf8(english);
        return r;
    };
    // "own" matches neither caption, so the first ShowCaptions must replace a text of the node's
    // own as well.
    ContentNode *a = tree.AddObject("own", captioned("a", "A"));
    ContentNode *b = tree.AddChildObject(a, "b", captioned("b", "B"));
    b->SetText(b->Data()->CaptionEN);
    ContentNode *c = tree.AddObject("c", nullptr);
    const auto texts = [&] { return (a->Text() + b->Text() + c->Text()).toStdString(); };
    EXPECT_EQ(texts(), "ownBc");

    tree.ShowCaptions(true);
    EXPECT_EQ(texts(), "abc"); // a node without a record keeps its text
    const unsigned long czech = tree.TextRevision();
    tree.ShowCaptions(true);
    EXPECT_EQ(tree.TextRevision(), czech);
    tree.ShowCaptions(false);
    EXPECT_EQ(texts(), "ABc");
    EXPECT_GT(tree.TextRevision(), czech);
    // Changes one node behind the last ShowCaptions(false). The same call again must still put it
    // right, so the tree cannot skip the work merely because the language is the one it showed
    // last.
    b->SetText(b->Data()->CaptionCZ);
    tree.ShowCaptions(false);
    EXPECT_EQ(texts(), "ABc");
}

// A loader's runs of nodes, adopted and placed, give the tree the same adds would give; nodes
// keep their addresses when two trees swap, and their texts follow the tree they are in.
TEST(ContentTree, AdoptedRunsPlaceAsAddsDoAndSwapsKeepNodes)
{
    // Placed one by one, the children go 0, then 1 0, 1 0 2, 3 1 0 2, 4 3 1 0 2 and 4 3 1 0 2 5,
    // so both trees walk as p431025.
    const bool firsts[] = {false, true, false, true, true, false};
    ContentTree added;
    ContentNode *parent = added.AddObject("p", rec("p"));
    for (std::size_t i = 0; i < std::size(firsts); ++i) {
        const std::string name = std::to_string(i);
        firsts[i] ? added.AddChildObjectFirst(parent, "c", rec(name.c_str()))
                  : added.AddChildObject(parent, "c", rec(name.c_str()));
    }

    ContentTree adopted;
    NodeRun run(adopted, 1 + static_cast<int>(std::size(firsts)), 2);
    for (int i = 0; i < run.size(); ++i)
        run.record(i).IndexName = i == 0 ? "p" : std::to_string(i - 1);
    // The byte E8 is decoded to č. No text is set for the root, yet it must show this caption.
    run.record(0).CaptionCZ = run.caption("\xE8");
    // Taken before the run is moved into the tree and used afterwards: adopting must not move the
    // nodes, and the children must follow the root in one block for root + 1 + i to reach them.
    ContentNode *root = run.node(0);
    adopted.Adopt(std::move(run));
    adopted.Place(root, nullptr, false);
    for (std::size_t i = 0; i < std::size(firsts); ++i)
        adopted.Place(root + 1 + i, root, firsts[i]);
    EXPECT_EQ(walk(adopted), walk(added));
    EXPECT_EQ(root->Text(), QString::fromUtf8("č"));

    ContentTree other;
    other.Swap(adopted);
    EXPECT_EQ(adopted.Count(), 0);
    ASSERT_EQ(other.GetNodeFromIndex(0), root);
    const unsigned long before = other.TextRevision();
    root->SetText(QStringLiteral("new"));
    EXPECT_GT(other.TextRevision(), before);
}

// A single chain of 200000 nodes, the last at depth 199999. A walk with one call per level would
// risk running out of stack here.
TEST(ContentTree, DeepChainWalksWithoutRecursion)
{
    ContentTree tree;
    ContentNode *node = tree.AddObject("0", rec("n"));
    for (int i = 1; i < 200000; ++i)
        node = tree.AddChildObject(node, "n", rec("n"));
    EXPECT_EQ(tree.GetNodeFromIndex(199999)->Depth(), 199999);
}

} // namespace
