// Opening a name beneath the collection's folder, by the kernel's resolution and by our own walk,
// against a second, independent reading of the name by realpath(3). After each name:
//  - what opens is a regular file that realpath places strictly inside the folder, the very
//    file (device and inode) realpath names;
//  - a name the rules accept (no NUL, valid UTF-8, not absolute, no ".." of its own) that
//    realpath resolves to a regular file inside opens, and gives its bytes;
//  - the kernel and the walk give the same answer.
// The fixture has no absolute link and no link that climbs above the folder and comes back:
// both ways refuse those on purpose, where realpath would follow them.
//
// The input is the name, bytes as they come, with "$" standing for each of the fixture's names
// in turn (a byte after it chooses), so that short inputs reach deep paths.

#include "platform/collection_folder.h"
#include "platform/utf8_sequence.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string g_root; // the collection's folder, ending in '/'
std::string g_real; // the same, resolved, ending in '/'
int g_handle = -1;

const char *const Names[] = {"page.html",  "sub",    "inner.html", "alias.html", "up.html",
                             "out.html",   "parent", "loop1.html", "dangling",   "subalias",
                             "chain.html", "outdir", "folder",     "pipe",       ".."};

[[noreturn]] void fail(const char *what, const std::string &name)
{
    std::fprintf(stderr, "beneath check failed: %s\nname: ", what);
    for (const unsigned char c : name)
        std::fprintf(stderr, c >= 0x20 && c < 0x7f ? "%c" : "\\x%02X", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

void write(const std::string &path, const char *text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        (void)!::write(fd, text, std::strlen(text));
        ::close(fd);
    }
}

void buildFixture()
{
    const char *tmp = std::getenv("TMPDIR");
    const std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-beneath-fuzz-" +
                             std::to_string(::getuid()) + "/";
    // Made the same way by every process of a run; what is there already is kept.
    for (const char *dir : {"", "outside", "data", "data/sub", "data/folder"})
        ::mkdir((base + dir).c_str(), 0755);
    write(base + "outside/secret.html", "SECRET");
    write(base + "data/page.html", "PAGE");
    write(base + "data/sub/inner.html", "INNER");
    ::mkfifo((base + "data/pipe").c_str(), 0644);
    const struct {
        const char *target, *name;
    } links[] = {{"page.html", "data/alias.html"},
                 {"../page.html", "data/sub/up.html"},
                 {"../outside/secret.html", "data/out.html"},
                 {"..", "data/parent"},
                 {"loop2.html", "data/loop1.html"},
                 {"loop1.html", "data/loop2.html"},
                 {"nothing", "data/dangling"},
                 {"sub", "data/subalias"},
                 {"sub/up.html", "data/chain.html"},
                 {"../outside", "data/outdir"}};
    for (const auto &link : links)
        ::symlink(link.target, (base + link.name).c_str());
    g_root = base + "data/";
    char *real = ::realpath(g_root.c_str(), nullptr);
    if (!real)
        std::abort();
    g_real = std::string(real) + "/";
    std::free(real);
    g_handle = ::open(g_root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (g_handle < 0)
        std::abort();
}

// realpath's reading: the regular file inside the folder the name stands for, if any.
bool realpathInside(const std::string &name, struct stat &info)
{
    if (name.find('\0') != std::string::npos || name.size() >= PATH_MAX - g_root.size())
        return false;
    char *real = ::realpath((g_root + name).c_str(), nullptr);
    if (!real)
        return false;
    const std::string resolved = real;
    std::free(real);
    return resolved.size() > g_real.size() && resolved.compare(0, g_real.size(), g_real) == 0 &&
           ::stat(resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string contents(int handle)
{
    std::string bytes;
    ReadHandle(handle, 64, bytes);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    buildFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string name;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '$' && i + 1 < size)
            name += Names[data[++i] % (sizeof Names / sizeof *Names)];
        else
            name += static_cast<char>(data[i]);
    }
    struct stat expected {};
    const bool inside = realpathInside(name, expected);
    const bool accepted = IsBeneathName(name) && IsValidUtf8(name);

    RegularFileStatus statuses[2];
    int at = 0;
    for (const BeneathWay way : {BeneathWay::Kernel, BeneathWay::Walk}) {
        if (way == BeneathWay::Kernel && !KernelOpensBeneath()) {
            statuses[at++] = RegularFileStatus::Failed;
            continue;
        }
        const RegularFile file = OpenBeneath(g_handle, name, NoSizeLimit, way);
        statuses[at++] = file.status;
        if (file.handle >= 0) {
            struct stat info {};
            if (::fstat(file.handle, &info) != 0 || !S_ISREG(info.st_mode))
                fail("a handle that is no regular file was kept", name);
            if (!inside || info.st_dev != expected.st_dev || info.st_ino != expected.st_ino)
                fail("a file opened that realpath does not place inside", name);
            const std::string bytes = contents(file.handle);
            ::close(file.handle);
            if (bytes != "PAGE" && bytes != "INNER")
                fail("bytes of another file were read", name);
        } else if (file.status == RegularFileStatus::Ok) {
            fail("Ok without a handle", name);
        } else if (accepted && inside) {
            fail("a regular file inside did not open", name);
        }
    }
    if (KernelOpensBeneath() && statuses[0] != statuses[1])
        fail("the kernel and the walk disagree", name);
    return 0;
}
