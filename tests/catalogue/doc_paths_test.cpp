/*
 * Checks how a document's path is built from index name, kind, language and rank, and how many
 * documents of a kind a name has. Path tests only compare strings, while counting tests write real
 * files below the temporary program folder. Two ways of counting, one kind at a time and all kinds
 * at once, are held to the same results. Names that lead out of the content folder must count as
 * having no documents.
 */
#include "catalogue_fixture.h"
#include "platform/file_exists.h"

#include <array>

namespace {

using DocPathTest = CatalogueTest;

// Ranks take one character, so 10 is A and 35 is Z. A rank beyond either end or an unknown kind
// gives the bare folder, and a language other than the two adds no code.
TEST_F(DocPathTest, NamesByKindLanguageAndRank)
{
    AppPath = "/app/";
    struct Case {
        std::uint8_t language;
        const char *index;
        DocKind kind;
        int rank;
        const char *path;
    } cases[] = {
        {lang_CZ, "abc", mode_description, 11, "/app/data/abcCZB.html"},
        {lang_EN, "abc", mode_description, 0, "/app/data/abcEN0.html"},
        {2, "abc", mode_description, 0, "/app/data/abc0.html"},
        {lang_CZ, "abc", mode_image, 0, "/app/data/abcI0.html"},
        {lang_EN, "abc", mode_video, 1, "/app/data/abcV1.avi"},
        {lang_EN, "abc", mode_image, 10, "/app/data/abcIA.html"},
        {lang_EN, "abc", mode_image, 35, "/app/data/abcIZ.html"},
        {lang_EN, "abc", mode_titlePage, 5, "/app/data/title.html"},
        {lang_EN, "abc", mode_none, 0, "/app/data/"},
        {lang_EN, "abc", 9, 0, "/app/data/"},
        {lang_EN, "abc", mode_image, 36, "/app/data/"},
        {lang_EN, "abc", mode_image, -1, "/app/data/"},
        {lang_EN, "sub\\abc", mode_image, 0, "/app/data/sub/abcI0.html"},
        {lang_EN, "Ab c", mode_video, 0, "/app/data/Ab cV0.avi"},
    };
    for (const Case &c : cases) {
        Language = c.language;
        EXPECT_EQ(GetDocPath(c.index, c.kind, c.rank), c.path) << c.index << " " << int(c.kind);
    }
}

TEST_F(DocPathTest, BackslashesAnywhereBecomeSlashes)
{
    AppPath = "C:\\orvik\\";
    EXPECT_EQ(GetDocPath("a", mode_image, 0), "C:/orvik/data/aI0.html");
}

TEST_F(DocPathTest, CountsTheUnbrokenSeriesFromRankZero)
{
    documents({"gapI0.html", "gapI1.html", "gapI3.html", "lateV1.avi", "dirCZ0.html"});
    dir.mkdir("data/dirCZ1.html"); // a folder named like a document is no document
    Language = lang_CZ;
    EXPECT_EQ(CountDocs("gap", mode_image), 2);
    EXPECT_EQ(CountDocs("late", mode_video), 0);
    EXPECT_EQ(CountDocs("dir", mode_description), 1);
    EXPECT_EQ(CountDocs("dir", mode_image), 0);
    const DocCounts all = CountAllDocs(CurrentDocPathBase(), FolderLookup(), "gap");
    EXPECT_EQ((std::array{all.descriptions, all.images, all.videos}), (std::array{0, 2, 0}));
    // The length is given because the literal alone would end at the NUL and name "gap", which has
    // two images.
    const std::string withNul("gap\0", 4);
    EXPECT_EQ(CountAllDocs(CurrentDocPathBase(), FolderLookup(), withNul).images, 0);
}

TEST_F(DocPathTest, DocumentsOutsideTheContentFolderCountAsMissing)
{
    Language = lang_EN;
    dir.write("outsideEN0.html", "x");         // beside data/, reachable through ".."
    dir.write("data/sub/insideEN0.html", "x"); // a subfolder is fine
    dir.write("data/..EN0.html", "x");         // a name that only starts with two dots is fine
    struct Case {
        const char *index;
        int count;
    } cases[] = {
        {"../outside", 0}, {"..\\outside", 0}, {"sub/../../outside", 0}, {"sub\\inside", 1},
        {"sub/inside", 1}, {"..", 1},          {"/sub/inside", 0},       {"\\sub\\inside", 0},
    };
    // One lookup, made after the files are written, serves all the cases. "/sub/inside" must give
    // 0 although the doubled slash would still lead the file system to an existing file.
    const FolderLookup lookup(ContentFolder());
    for (const Case &c : cases) {
        EXPECT_EQ(CountDocs(c.index, mode_description), c.count) << c.index;
        // A load counts every kind of a name at once; it must come to what each count gives.
        EXPECT_EQ(CountAllDocs(CurrentDocPathBase(), lookup, c.index).descriptions, c.count)
            << c.index;
    }

    // No title.html has been written: the answer depends on the path, not on the file being there.
    EXPECT_TRUE(IsContentPath(AppPath + "data/title.html"));
    EXPECT_FALSE(IsContentPath(AppPath + "data/../outsideEN0.html"));
    EXPECT_FALSE(IsContentPath(AppPath + "other/x.html"));
    EXPECT_FALSE(IsContentPath("/etc/passwd"));

    // A program folder with a backslash in its name: the title page keeps it, documents do not.
    AppPath = dir.file("odd\\name/");
    EXPECT_TRUE(IsContentPath(AppPath + "data/title.html"));
    EXPECT_TRUE(IsContentPath(GetDocPath("x", mode_image, 0)));
    EXPECT_FALSE(IsContentPath(AppPath + "data/../x.html"));
}

TEST_F(DocPathTest, ThirtySixDocumentsIsTheMost)
{
    // Fills each rank that has a character, 0 to 35. No gap ends this series, so counting must
    // stop by itself at 36.
    for (int rank = 0; rank < 36; ++rank)
        dir.write(std::string("data/fullI") + RankChars[rank] + ".html", "x");
    EXPECT_EQ(CountDocs("full", mode_image), 36);
}

} // namespace
