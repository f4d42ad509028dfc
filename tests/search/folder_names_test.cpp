// The names of a folder read in one pass: a name it answers "not there" for is never there.
#include "search/folder_names.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Reads a folder once through FolderNames, closes the handle, then compares its answers with what
// was written. False has to be certain while true only means possible, so a directory with the
// right suffix gives false, but a path with a slash gives true even for the absent sub/none.html.
TEST(FolderNames, AnswersForTheFilesOfItsFolderWithTheSuffix)
{
    TempFolder dir;
    for (int i = 0; i < 3000; ++i) // past the first table's size
        dir.write("t" + std::to_string(i) + "CZ0.html", "");
    dir.write("video.avi", "");
    dir.mkdir("folder.html");
    dir.write("sub/inner.html", "");
    const int handle = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    const FolderNames names(handle, ".html");
    ::close(handle);
    EXPECT_TRUE(names.read());
    const struct {
        const char *name;
        bool may;
    } cases[] = {
        {"t0CZ0.html", true},     {"t2999CZ0.html", true},
        {"t3000CZ0.html", false}, {"t0CZ1.html", false},
        {"video.avi", false},     {"folder.html", false},
        {"inner.html", false},    {"sub/inner.html", true}, // another folder's: possible
        {"sub/none.html", true},  {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names.mayHave(c.name), c.may) << c.name;
}

// A failed read must not hide files: with a regular file's handle or -1 nothing is known about the
// folder, so mayHave has to answer true even for a name that was never written.
TEST(FolderNames, AHandleThatReadsNoFolderLeavesEveryNamePossible)
{
    TempFolder dir;
    dir.write("file.html", "");
    const int handle = ::open(dir.file("file.html").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(handle, 0);
    const FolderNames names(handle, ".html");
    ::close(handle);
    EXPECT_FALSE(names.read());
    EXPECT_TRUE(names.mayHave("anything.html"));
    EXPECT_TRUE(FolderNames(-1, ".html").mayHave("anything.html"));
}

} // namespace
