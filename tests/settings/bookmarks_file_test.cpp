// Where the bookmarks of a collection live, and that writing them never costs the reader the
// list they had: a kill part-way through and a full disk leave the old file or the new one.

#include "core/settings.h"

#include "core/support_unit.h"
#include "platform/ini_file.h"
#include "settings_helpers.h"
#include "support/temp_folder.h"
#include "viewer/bookmarks.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Checks which file the bookmarks go to and what an interrupted or failed write leaves in it.
// Lists of a chosen length and name are built here, so a file can be compared whole with a list's
// Text(), or parsed and counted. The kill test repeats the write in forked children, where a hook
// called at the write's steps ends the process one step later each time. The full-disk test works
// on a small mounted file system and hands back a number for the check that failed.
BookmarkList manyBookmarks(int count, const char *name)
{
    BookmarkList list;
    for (int i = 0; i < count; ++i)
        list.Add({*ParsePlace("topic" + std::to_string(i) + ":i2"), name, name});
    return list;
}

TEST(BookmarksFile, BesideTheSettingsOrInTheReadersDataFolder)
{
    TempFolder folder;
    folder.write("program/data/toc.txt", "");
    folder.write("other/toc.txt", "");
    ASSERT_EQ(::symlink(folder.file("other").c_str(), folder.file("link").c_str()), 0);
    // BookmarksFilePath takes the program's folder from this global, so it is set before the first
    // call and reset at the end for the tests that follow.
    AppPath = folder.file("program/");
    const std::string mine = folder.file("program/data/");
    EXPECT_EQ(BookmarksFilePath(mine), folder.file("program/bookmarks.txt"));
    const std::string other = BookmarksFilePath(folder.file("other/"));
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // test.
    EXPECT_EQ(other.rfind(folder.file("program/bookmarks-"), 0), 0u) << other;
    EXPECT_EQ(other.size(), folder.file("program/bookmarks-").size() + 16 + 4);
    // The same collection by another name of its folder.
    EXPECT_EQ(BookmarksFilePath(folder.file("link/")), other);
    // The collection beside the program, named as another one on the command line.
    ASSERT_EQ(::symlink(folder.file("program/data").c_str(), folder.file("mine").c_str()), 0);
    EXPECT_EQ(BookmarksFilePath(folder.file("mine/")), folder.file("program/bookmarks.txt"));

    // An empty file of this name is enough to move the bookmarks of the same collection from the
    // program's folder to the reader's.
    folder.write("program/user-settings", "");
    ScopedEnvironment environment;
    environment.set("HOME", folder.file("home").c_str());
    environment.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(BookmarksFilePath(mine), folder.file("home/.local/share/orvik/bookmarks.txt"));
    // A relative path here counts as unset, so the folder under HOME is used again.
    environment.set("XDG_DATA_HOME", "relative");
    EXPECT_EQ(BookmarksFilePath(mine), folder.file("home/.local/share/orvik/bookmarks.txt"));
    environment.set("XDG_DATA_HOME", folder.file("data").c_str());
    EXPECT_EQ(BookmarksFilePath(mine), folder.file("data/orvik/bookmarks.txt"));
    // The test has not made data/orvik itself, so the folder is made before the write.
    MakeBookmarksFolder(mine);
    WriteBookmarks(BookmarksFilePath(mine), manyBookmarks(1, "A"));
    EXPECT_EQ(BookmarkList::Parse(folder.read("data/orvik/bookmarks.txt")).Count(), 1);
    ResetGlobals();
}

int g_killAtStep = 0; // in the child only

void killAtStep()
{
    // Counts down to the chosen step: from 3, the first two calls return and the third kills.
    // SIGKILL cannot be caught, so no destructor or handler gets to tidy up.
    if (--g_killAtStep == 0)
        std::raise(SIGKILL);
}

TEST(BookmarksFile, KilledAtAnyStepOfTheWriteLeavesTheOldListOrTheNew)
{
    // The lists differ in both length and name, so a mixture of the two equals neither text.
    const std::string before = manyBookmarks(3000, "old name").Text();
    const BookmarkList after = manyBookmarks(3001, "a new name");
    TempFolder folder;
    const std::string path = folder.file("bookmarks.txt");
    int old = 0;
    // The loop has no end of its own: if the write has 12 steps, the child given step 13 finishes,
    // returns 0 and breaks it.
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 1000) << "the write never got through";
        // A kill late in the write may have left the new list, so each round puts the old one
        // back.
        folder.write("bookmarks.txt", before);
        const int result = RunInChildProcess([&] {
            // Set after the fork, so the parent's counter stays 0 and its own writes have no hook.
            g_killAtStep = step;
            SetIniWriteStepHook(&killAtStep);
            WriteBookmarks(path, after);
            return 0;
        });
        const std::string now = folder.read("bookmarks.txt");
        if (result == 0) {
            EXPECT_TRUE(now == after.Text());
            break;
        }
        ASSERT_TRUE(now == before || now == after.Text())
            << "killed at step " << step << ": a damaged file of " << now.size() << " bytes";
        // Adds one for each kill that left the old list; the check after the loop wants at least
        // six.
        old += now == before;
        QDir dir(QString::fromStdString(folder.path()));
        for (const QString &name : dir.entryList(QDir::Files | QDir::NoDotAndDotDot))
            if (name != "bookmarks.txt")
                dir.remove(name); // a staged file that a kill left behind
    }
    EXPECT_GT(old, 5) << "too few steps inside the write";
}

TEST(BookmarksFile, AFullDiskKeepsTheOldListAndSaysSo)
{
    TempFolder folder;
    const std::string path = folder.file("bookmarks.txt");
    const std::string before = manyBookmarks(100, "old").Text();
    const std::optional<int> result = RunOnSmallFileSystem(folder.path(), 256 * 1024, [&] {
        folder.write("bookmarks.txt", before);
        const int fd = ::open(folder.file("filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        // Writes until one fails or takes nothing; 256 KiB holds at most 64 of these blocks.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        try {
            WriteBookmarks(path, manyBookmarks(200, "new"));
            return 1;
        } catch (const EIniFileException &error) {
            if (error.what() != "Unable to write to " + path)
                return 2;
        }
        if (folder.read("bookmarks.txt") != before)
            return 3;
        // QDir sorts by name, so the order of the expected list matters, and a staged file left
        // behind would make a third entry.
        if (QDir(QString::fromStdString(folder.path()))
                .entryList(QDir::Files | QDir::NoDotAndDotDot) !=
            QStringList({"bookmarks.txt", "filler"}))
            return 4;
        ::unlink(folder.file("filler").c_str());
        // Removing the filler gave the room back, so the same write must now succeed.
        WriteBookmarks(path, manyBookmarks(200, "new"));
        return BookmarkList::Parse(folder.read("bookmarks.txt")).Count() == 200 ? 0 : 5;
    });
    // No result means the file system could not be mounted, which skips the test instead of
    // failing it.
    if (!result)
        GTEST_SKIP() << "mounting a small file system needs root (CAP_SYS_ADMIN)";
    EXPECT_EQ(*result, 0) << "1 no error, 2 another message, 3 the old file changed, 4 a file "
                             "left behind, 5 not written once there was room";
}

} // namespace
