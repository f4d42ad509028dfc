// The collection now open: the content folder's handle follows the folder, and the desktop's
// application is handed only files that open inside it.

#include "catalogue/collection.h"
#include "core/support_unit.h"
#include "support/recording_opener.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The content folder is data/ below AppPath; secret.pdf lies beside it, so it exists but is
// outside the collection. AppPath is set after the reset so that the reset cannot undo it.
class CollectionTest : public testing::Test {
  protected:
    void SetUp() override
    {
        ResetGlobals();
        AppPath = dir.path();
        dir.write("data/manual.pdf", "%PDF");
        dir.write("secret.pdf", "%PDF secret");
    }
    void TearDown() override { ResetGlobals(); }

    TempFolder dir;
};

TEST_F(CollectionTest, TheDesktopGetsOnlyFilesThatOpenInside)
{
    ASSERT_EQ(::symlink("manual.pdf", dir.file("data/alias.pdf").c_str()), 0);
    // The target exists, so a refusal here comes from where the link leads and not from a missing
    // file.
    ASSERT_EQ(::symlink("../secret.pdf", dir.file("data/out.pdf").c_str()), 0);
    // A pipe lies inside the folder but is no regular file; a plain blocking open for reading
    // would wait for a writer.
    ASSERT_EQ(::mkfifo(dir.file("data/pipe.pdf").c_str(), 0644), 0);
    RecordingOpener opener;
    EXPECT_EQ(OpenCollectionFileOutside(opener, dir.file("data/manual.pdf")), OpenResult::Ok);
    EXPECT_EQ(OpenCollectionFileOutside(opener, dir.file("data/alias.pdf")), OpenResult::Ok);
    for (const char *refused : {"data/out.pdf", "data/pipe.pdf", "secret.pdf"})
        EXPECT_EQ(OpenCollectionFileOutside(opener, dir.file(refused)), OpenResult::FileNotFound)
            << refused;
    EXPECT_EQ(OpenCollectionFileOutside(opener, dir.file("data/none.pdf")),
              OpenResult::FileNotFound);
    // Nothing refused reached the desktop; the link inside is handed on as the file it opened.
    EXPECT_EQ(opener.files,
              (std::vector<std::string>{dir.file("data/manual.pdf"), dir.file("data/manual.pdf")}));
}

TEST_F(CollectionTest, FollowsTheContentFolderWhenItIsReplaced)
{
    EXPECT_EQ(ProbeCollectionFile(dir.file("data/manual.pdf"), NoSizeLimit), RegularFileStatus::Ok);
    // A handle kept on the folder would follow it to its new name and still find manual.pdf, so
    // Missing shows that the path is looked up again.
    ASSERT_EQ(::rename(dir.file("data").c_str(), dir.file("old").c_str()), 0);
    EXPECT_EQ(ProbeCollectionFile(dir.file("data/manual.pdf"), NoSizeLimit),
              RegularFileStatus::Missing);
    dir.write("data/other.pdf", "%PDF");
    EXPECT_EQ(ProbeCollectionFile(dir.file("data/other.pdf"), NoSizeLimit), RegularFileStatus::Ok);
    TempFolder second;
    second.write("data/manual.pdf", "%PDF");
    // Now the collection moves while the old folder stays on disk: other.pdf still exists, yet it
    // has to count as Outside.
    AppPath = second.path();
    EXPECT_EQ(ProbeCollectionFile(dir.file("data/other.pdf"), NoSizeLimit),
              RegularFileStatus::Outside);
    EXPECT_EQ(ProbeCollectionFile(second.file("data/manual.pdf"), NoSizeLimit),
              RegularFileStatus::Ok);
}

} // namespace
