/*
 * Checks which paths count as existing files, first for FileExists alone and then for
 * FolderLookup, which must give the same answers. Real files, folders and links are made in a
 * temporary folder, so the answers come from the file system itself.
 */
#include "platform/file_exists.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <vector>

TEST(FileExists, FilesCountFoldersAndDanglingLinksDoNot)
{
    TempFolder dir;
    dir.write("page.html", "x");
    dir.write("empty.html", "");
    dir.mkdir("folder.html");
    // A relative target is resolved from the link's own folder, where missing.html is never made,
    // so this link leads nowhere.
    ASSERT_EQ(::symlink("missing.html", dir.file("dangling.html").c_str()), 0);
    ASSERT_EQ(::symlink("page.html", dir.file("link.html").c_str()), 0);

    EXPECT_TRUE(FileExists(dir.file("page.html")));
    EXPECT_TRUE(FileExists(dir.file("empty.html")));
    EXPECT_TRUE(FileExists(dir.file("link.html")));
    EXPECT_FALSE(FileExists(dir.file("folder.html")));
    EXPECT_FALSE(FileExists(dir.file("dangling.html")));
    EXPECT_FALSE(FileExists(dir.file("nothing.html")));
    EXPECT_FALSE(FileExists(""));
    // The system would stop reading the name at the NUL and find page.html.
    EXPECT_FALSE(FileExists(dir.file("page.html") + std::string(1, '\0') + "EN0.html"));
}

TEST(FileExists, SameAnswersFromAFolderLookup)
{
    TempFolder dir;
    dir.write("data/page.html", "x");
    dir.write("data/sub/deep.html", "x");
    dir.mkdir("data/folder.html");
    dir.write("beside.html", "x");
    const std::string data = dir.file("data/");
    // Includes paths that leave the folder through "..", double the slash, name the folder itself
    // or never lie below it.
    const std::string paths[] = {data + "page.html",      data + "sub/deep.html",
                                 data + "folder.html",    data + "nothing.html",
                                 data + "../beside.html", data,
                                 data + "/page.html",     dir.file("beside.html")};
    std::vector<bool> outside;
    for (const std::string &p : paths)
        outside.push_back(FileExists(p));
    const FolderLookup lookup(data);
    const FolderLookup above(dir.path()); // looks the same paths up from the folder above
    for (std::size_t i = 0; i < std::size(paths); ++i) {
        EXPECT_EQ(lookup.Exists(paths[i]), outside[i]) << paths[i];
        EXPECT_EQ(above.Exists(paths[i]), outside[i]) << paths[i];
    }
    // The fixed list keeps the comparison above from passing when all of them agree on a wrong
    // answer.
    EXPECT_EQ(outside, (std::vector<bool>{true, true, false, false, true, false, true, true}));
}
