// The one way into a collection: every name a page or a table of contents can hold, and what
// opening it beneath the folder gives, by the kernel's resolution and by our own walk alike.

#include "platform/collection_folder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using S = RegularFileStatus;

// outside/ beside the collection data/, with links of every kind in it.
class Collection : public ::testing::TestWithParam<BeneathWay> {
  protected:
    void SetUp() override
    {
        if (GetParam() == BeneathWay::Kernel && !KernelOpensBeneath())
            GTEST_SKIP() << "this kernel has no openat2";
        root.write("outside/secret.html", "SECRET");
        root.write("data/page.html", "PAGE");
        root.write("data/sub/inner.html", "INNER");
        // Written by its bytes: a QString name would be the lossy reading of them.
        const int byteName =
            ::open(root.file("data/\xFF.html").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(byteName, 0);
        ASSERT_EQ(::write(byteName, "BYTE", 4), 4);
        ::close(byteName);
        root.mkdir("data/folder");
        link("page.html", "data/alias.html");
        link("sub/inner.html", "data/chain1.html");
        link("chain1.html", "data/chain2.html");
        link("../page.html", "data/sub/up.html"); // ".." that stays inside
        link("../outside/secret.html", "data/out.html");
        link("..", "data/parent");
        link(root.file("data/page.html").c_str(), "data/absolute.html"); // inside, but absolute
        link("/etc/passwd", "data/passwd.html");
        link("loop2.html", "data/loop1.html");
        link("loop1.html", "data/loop2.html");
        link("missing.html", "data/dangling.html");
        link("../outside/missing.html", "data/danglingOut.html");
        link("sub", "data/subalias");
        link("../outside", "data/outdir");
        link("\xEF\xBF\xBD.html", "data/replacement.html");
        link("../outside/secret.html", "data/\xEF\xBF\xBD.html"); // U+FFFD, a lossy reading of FF
        ASSERT_EQ(::mkfifo(root.file("data/pipe.html").c_str(), 0644), 0);
        link("/dev/zero", "data/zero.html");
        collection = std::make_unique<CollectionFolder>(root.file("data/"));
        ASSERT_TRUE(collection->isOpen());
    }
    void link(const char *target, const char *name)
    {
        ASSERT_EQ(::symlink(target, root.file(name).c_str()), 0) << name;
    }
    std::string contents(std::string_view name)
    {
        RegularFile file = OpenBeneath(handleOf(), name, NoSizeLimit, GetParam());
        std::string bytes;
        if (file.status == S::Ok) {
            EXPECT_EQ(ReadHandle(file.handle, NoSizeLimit, bytes), HandleRead::Ok);
            ::close(file.handle);
        }
        return bytes;
    }
    int handleOf()
    {
        if (m_handle < 0)
            m_handle = ::open(root.file("data/").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        return m_handle;
    }
    void TearDown() override
    {
        if (m_handle >= 0)
            ::close(m_handle);
        ::unlink(root.file("data/\xFF.html").c_str()); // Qt would look for it by another name
    }

    TempFolder root;
    std::unique_ptr<CollectionFolder> collection;
    int m_handle = -1;
};

struct Case {
    const char *name;
    std::size_t length; // for names with a NUL; 0 for the C string's own length
    S status;
    const char *contents; // what is read when it opens
};

TEST_P(Collection, EveryNameOpensInsideOrNotAtAll)
{
    const Case cases[] = {
        {"page.html", 0, S::Ok, "PAGE"},
        {"sub/inner.html", 0, S::Ok, "INNER"},
        {"sub//inner.html", 0, S::Ok, "INNER"},
        {"./sub/./inner.html", 0, S::Ok, "INNER"},
        {"alias.html", 0, S::Ok, "PAGE"},
        {"chain2.html", 0, S::Ok, "INNER"},
        {"sub/up.html", 0, S::Ok, "PAGE"},
        {"subalias/inner.html", 0, S::Ok, "INNER"},
        // A name that is no UTF-8 is refused, though a file has it, and never read as U+FFFD.
        {"\xFF.html", 0, S::Outside, ""},
        {"\xEF\xBF\xBD.html", 0, S::Outside, ""},
        {"replacement.html", 0, S::Outside, ""},
        {"../outside/secret.html", 0, S::Outside, ""},
        {"sub/../page.html", 0, S::Outside, ""},
        {"..", 0, S::Outside, ""},
        {"/etc/passwd", 0, S::Outside, ""},
        {"", 0, S::Outside, ""},
        {"out.html", 0, S::Outside, ""},
        {"parent/outside/secret.html", 0, S::Outside, ""},
        {"outdir/secret.html", 0, S::Outside, ""},
        {"absolute.html", 0, S::Outside, ""},
        {"passwd.html", 0, S::Outside, ""},
        {"loop1.html", 0, S::Outside, ""},
        {"dangling.html", 0, S::Missing, ""},
        {"danglingOut.html", 0, S::Outside, ""},
        {"missing.html", 0, S::Missing, ""},
        {"page.html/x", 0, S::Missing, ""},
        {"page.html\0.png", 14, S::Outside, ""},
        {"folder", 0, S::NotRegular, ""},
        {"sub/", 0, S::NotRegular, ""},
        {"pipe.html", 0, S::NotRegular, ""},
        {"zero.html", 0, S::Outside, ""},
    };
    for (const Case &c : cases) {
        const std::string_view name(c.name, c.length ? c.length : std::strlen(c.name));
        const RegularFile file = OpenBeneath(handleOf(), name, NoSizeLimit, GetParam());
        EXPECT_EQ(file.status, c.status) << name;
        EXPECT_EQ(file.handle >= 0, c.status == S::Ok) << name;
        if (file.handle >= 0)
            ::close(file.handle);
        EXPECT_EQ(contents(name), c.contents) << name;
    }
    EXPECT_TRUE(OpenBeneath(handleOf(), "folder", NoSizeLimit, GetParam()).folder);
    EXPECT_EQ(OpenBeneath(handleOf(), std::string(300, 'x'), NoSizeLimit, GetParam()).status,
              S::Outside);
}

TEST_P(Collection, ADeviceInsideIsNoRegularFile)
{
    // A device node needs root to be made; /dev/null reached through a bind of /dev is outside.
    if (::mknod(root.file("data/null.html").c_str(), S_IFCHR | 0644, makedev(1, 3)) != 0)
        GTEST_SKIP() << "no right to make a device node here";
    EXPECT_EQ(OpenBeneath(handleOf(), "null.html", NoSizeLimit, GetParam()).status, S::NotRegular);
}

TEST_P(Collection, SizeIsHeldToTheLimit)
{
    EXPECT_EQ(OpenBeneath(handleOf(), "page.html", 3, GetParam()).status, S::TooLarge);
    const RegularFile file = OpenBeneath(handleOf(), "page.html", 4, GetParam());
    ASSERT_EQ(file.status, S::Ok);
    EXPECT_EQ(file.size, 4u);
    std::string bytes;
    EXPECT_EQ(ReadHandle(file.handle, 2, bytes), HandleRead::TooLarge); // it grew, say
    EXPECT_EQ(bytes, "PA");
    ::close(file.handle);
}

// A name swapped between a file and a link out while it is opened again and again: what is read
// is the file or nothing, never the outside file.
TEST_P(Collection, ASwapRaceNeverReadsTheOutsideFile)
{
    root.write("data/swap-file", "INSIDE");
    link("../outside/secret.html", "data/swap-link");
    const std::string file = root.file("data/swap-file"), linkName = root.file("data/swap-link");
    const std::string swapped = root.file("data/swap.html");
    std::atomic<bool> stop{false}, started{false};
    std::thread swapper([&] {
        // renameat2's exchange keeps both names in place; the shown name alternates.
        ::rename(file.c_str(), swapped.c_str());
        started = true;
        while (!stop) {
            ::renameat2(AT_FDCWD, swapped.c_str(), AT_FDCWD, linkName.c_str(), RENAME_EXCHANGE);
        }
    });
    while (!started)
        std::this_thread::yield();
    int inside = 0, outside = 0;
    // 3,000 opens, and more while the swapper has not yet had the processor to swap back.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < 3000 || (inside == 0 && std::chrono::steady_clock::now() < until); ++i) {
        const std::string read = contents("swap.html");
        inside += read == "INSIDE";
        outside += read == "SECRET";
    }
    stop = true;
    swapper.join();
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
}

TEST_P(Collection, PathsOutsideTheFolderAreOutside)
{
    EXPECT_EQ(collection->probePath(root.file("data/page.html"), NoSizeLimit), S::Ok);
    EXPECT_EQ(collection->probePath(root.file("outside/secret.html"), NoSizeLimit), S::Outside);
    EXPECT_EQ(collection->probePath("/etc/passwd", NoSizeLimit), S::Outside);
    EXPECT_EQ(CollectionFolder(root.file("none/")).probe("page.html", NoSizeLimit), S::Missing);
}

INSTANTIATE_TEST_SUITE_P(Ways, Collection, ::testing::Values(BeneathWay::Kernel, BeneathWay::Walk),
                         [](const auto &info) {
                             return info.param == BeneathWay::Kernel ? "Kernel" : "Walk";
                         });

} // namespace
