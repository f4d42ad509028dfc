// The pages search lists: every series from rank 0 to its first gap, and for a list made from the
// tree, the image pages the tree counted, pointing at the tree's own records.
#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "catalogue/toc_loader.h"
#include "search/catalogue_topics.h"
#include "search/page_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> names(const SearchTopics &topics, const std::string &folder)
{
    std::vector<std::string> out;
    for (const PageFile &page : FindPageFiles(topics, folder, 2))
        out.push_back(page.name);
    return out;
}

class PageFilesTest : public testing::Test {
  protected:
    void SetUp() override
    {
        for (const char *name : {"aCZ0", "aCZ1", "aCZ3", "aEN0", "aI0", "aI1", "bEN0", "bI0"})
            dir.write(std::string("data/") + name + ".html", "<p>page</p>");
        dir.mkdir("data/bI1.html"); // a folder is no page, and ends its series
        dir.write("data/bI2.html", "<p>page</p>");
    }
    void TearDown() override { SetContentFolder({}); }
    std::string folder() const { return dir.path() + "data/"; }

    TempFolder dir;
};

TEST_F(PageFilesTest, EverySeriesRunsToItsFirstGap)
{
    const SearchTopics topics = {{0, "none", QStringLiteral("Oddíl"), QStringLiteral("Part")},
                                 {1, "a", QStringLiteral("A"), QStringLiteral("A")},
                                 {2, "b", QStringLiteral("B"), QStringLiteral("B")},
                                 {3, "a", QStringLiteral("A again"), QStringLiteral("A again")}};
    EXPECT_EQ(names(topics, folder()),
              (std::vector<std::string>{"aCZ0.html", "aCZ1.html", "aEN0.html", "aI0.html",
                                        "aI1.html", "bEN0.html", "bI0.html"}));
}

TEST_F(PageFilesTest, AListFromTheTreeReadsItsRecordsAndTakesItsImageCounts)
{
    SetContentFolder(folder());
    ContentTree tree;
    LoadTOCFromBytes(tree, "10\ta\tA\tA\r\n10\tb\tB\tB\r\n");
    // Pages that came after the tree counted: the viewer shows no more images than it counted,
    // and search lists no more.
    dir.write("data/aI2.html", "<p>page</p>");
    dir.write("data/aEN1.html", "<p>page</p>");
    const SearchTopics topics = TopicsFromTree(tree);
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(&topics[0].captionCZ, &tree.GetNodeFromIndex(0)->Data()->CaptionCZ);
    EXPECT_EQ(&topics[1].indexName, &tree.GetNodeFromIndex(1)->Data()->IndexName);
    EXPECT_EQ(topics[0].images, 2);
    EXPECT_EQ(names(topics, folder()),
              (std::vector<std::string>{"aCZ0.html", "aCZ1.html", "aEN0.html", "aEN1.html",
                                        "aI0.html", "aI1.html", "bEN0.html", "bI0.html"}));
}

} // namespace
