#include "catalogue/content_tree.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TNodeRecord> rec(const char *name)
{
    auto r = std::make_unique<TNodeRecord>();
    r->IndexName = name;
    return r;
}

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
    ContentNode *c = tree.AddChildObject(nullptr, "c", rec("c"));   // no parent: last root
    tree.AddChildObjectFirst(nullptr, "z", rec("z"));                // no parent: first root
    tree.AddChildObject(tree.AddChildObject(b, "b1", rec("x")), "deep", rec("y"));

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

TEST(ContentTree, DeepChainWalksWithoutRecursion)
{
    ContentTree tree;
    ContentNode *node = tree.AddObject("0", rec("n"));
    for (int i = 1; i < 200000; ++i)
        node = tree.AddChildObject(node, "n", rec("n"));
    EXPECT_EQ(tree.GetNodeFromIndex(199999)->Depth(), 199999);
}

} // namespace
