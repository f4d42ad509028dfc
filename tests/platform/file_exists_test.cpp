#include "platform/file_exists.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

TEST(FileExists, FilesCountFoldersAndDanglingLinksDoNot)
{
    TempFolder dir;
    dir.write("page.html", "x");
    dir.write("empty.html", "");
    dir.mkdir("folder.html");
    ASSERT_EQ(::symlink("missing.html", dir.file("dangling.html").c_str()), 0);
    ASSERT_EQ(::symlink("page.html", dir.file("link.html").c_str()), 0);

    EXPECT_TRUE(FileExists(dir.file("page.html")));
    EXPECT_TRUE(FileExists(dir.file("empty.html")));
    EXPECT_TRUE(FileExists(dir.file("link.html")));
    EXPECT_FALSE(FileExists(dir.file("folder.html")));
    EXPECT_FALSE(FileExists(dir.file("dangling.html")));
    EXPECT_FALSE(FileExists(dir.file("nothing.html")));
    EXPECT_FALSE(FileExists(""));
}
