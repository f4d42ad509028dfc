// The graphics driver's shader cache stays on only where its folder can take its mapped index: a
// full or read-only cache folder turns it off for the process, so the program cannot die of a
// SIGBUS there. Checked on real small file systems (they need root; skipped elsewhere).

#include "platform/shader_cache.h"
#include "support/child_process.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks which folder the environment selects for the driver's shader cache, whether that folder
// can take the index, and whether the cache is then switched off. Environment changes made through
// RunInChildProcess stay out of the test process, and the child's verdict comes back as an int.
// hasRoom stages one disk state on a small mounted file system and passes on the answer of
// DriverShaderCacheHasRoom. Tests that need such a mount skip themselves when it cannot be made.
constexpr std::uint64_t Room = 32ull * 1024 * 1024;

// Each row unsets one more variable, so the rows prove the order of precedence: with /b and /c
// both set and the first variable absent, the folder must come from /b. A null entry means unset,
// which is not the same as empty.
TEST(DriverShaderCache, TheFolderIsFoundAsTheDriverFindsIt)
{
    struct Case {
        const char *shaderDir, *glslDir, *xdg;
        std::string folder;
    };
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    const Case cases[] = {
        {"/a", "/b", "/c", "/a/mesa_shader_cache"},
        {nullptr, "/b", "/c", "/b/mesa_shader_cache"},
        {nullptr, nullptr, "/c", "/c/mesa_shader_cache"},
        {nullptr, nullptr, nullptr, std::string(user->pw_dir) + "/.cache/mesa_shader_cache"},
    };
    for (const Case &c : cases) {
        const int same = RunInChildProcess([&] {
            const auto set = [](const char *name, const char *value) {
                value ? ::setenv(name, value, 1) : ::unsetenv(name);
            };
            set("MESA_SHADER_CACHE_DIR", c.shaderDir);
            set("MESA_GLSL_CACHE_DIR", c.glslDir);
            set("XDG_CACHE_HOME", c.xdg);
            ::setenv("HOME", "/not/the/home", 1); // the driver asks the password database
            return DriverShaderCacheFolder() == c.folder ? 0 : 1;
        });
        EXPECT_EQ(same, 0) << c.folder;
    }
}

// The folder's state, made on a small file system of 4 MiB.
enum class Stage { Empty, Full, FullWithIndexWithHoles, FullWithIndexOnDisk, ReadOnly };

// Gives 1 for room, 0 for none and -1 when the small file system could not be set up, so callers
// must test for a negative result before comparing.
int hasRoom(const TempFolder &dir, Stage stage)
{
    const std::string folder = dir.file("cache/mesa_shader_cache");
    const auto made = RunOnSmallFileSystem(
        dir.path(), 4 * 1024 * 1024,
        [&]() -> int {
            // Nothing can be created on a read-only mount, so this stage asks at once, with the
            // cache folder still absent.
            if (stage == Stage::ReadOnly)
                return DriverShaderCacheHasRoom(folder, 0) ? 1 : 0;
            if (::mkdir(dir.file("cache").c_str(), 0700) != 0 || ::mkdir(folder.c_str(), 0700) != 0)
                return kCannotStage;
            const std::string index = folder + "/index";
            if (stage == Stage::FullWithIndexWithHoles || stage == Stage::FullWithIndexOnDisk) {
                const int fd = ::open(index.c_str(), O_RDWR | O_CREAT, 0644);
                // Both calls give the file the same length, but ftruncate reserves no blocks while
                // posix_fallocate does. Once the disk is full, only the second file can still be
                // written throughout.
                const bool ok = stage == Stage::FullWithIndexWithHoles
                                    ? ::ftruncate(fd, 1310728) == 0
                                    : ::posix_fallocate(fd, 0, 1310728) == 0;
                ::close(fd);
                if (!ok)
                    return kCannotStage;
            }
            // The filler comes last: the folders and the index need free space themselves, 1310728
            // of the 4194304 bytes in the allocated case.
            if (stage != Stage::Empty && !FillUp(dir.file("filler")))
                return kCannotStage;
            return DriverShaderCacheHasRoom(folder, 0) ? 1 : 0;
        },
        stage == Stage::ReadOnly ? "ro" : "");
    return made ? *made : -1;
}

TEST(DriverShaderCache, AFullOrReadOnlyFolderHasNoRoomForTheIndex)
{
    const std::pair<Stage, int> cases[] = {
        {Stage::Empty, 1},
        {Stage::Full, 0},
        {Stage::FullWithIndexWithHoles, 0}, // left by a run on the full disk: writing into it fails
        {Stage::FullWithIndexOnDisk, 1},
        {Stage::ReadOnly, 0},
    };
    for (const auto &[stage, expected] : cases) {
        TempFolder dir;
        const int found = hasRoom(dir, stage);
        // The skip returns from the whole test, so the first failed mount also ends the remaining
        // stages.
        if (found < 0)
            GTEST_SKIP() << "mounting a small file system needs root";
        EXPECT_EQ(found, expected) << static_cast<int>(stage);
    }
}

TEST(DriverShaderCache, TheDriverCacheIsTurnedOffOnlyWhereItHasNoRoom)
{
    TempFolder dir;
    dir.mkdir("roomy");
    // With both MESA folder variables unset, XDG_CACHE_HOME decides the folder. The disable
    // variable is cleared too, so a value found afterwards was set by the call under test.
    const auto offOnFullDisk = RunOnSmallFileSystem(dir.path() + "roomy", 1024 * 1024, [&] {
        ::unsetenv("MESA_SHADER_CACHE_DIR");
        ::unsetenv("MESA_GLSL_CACHE_DIR");
        ::unsetenv("MESA_SHADER_CACHE_DISABLE");
        ::setenv("XDG_CACHE_HOME", (dir.path() + "roomy").c_str(), 1);
        if (!FillUp(dir.path() + "roomy/filler"))
            return kCannotStage;
        const bool off = KeepDriverShaderCacheOffFullDisks();
        const char *value = std::getenv("MESA_SHADER_CACHE_DISABLE");
        // The return value and the environment must agree: 0 needs both a true result and the
        // exact text "true".
        return off && value && std::string(value) == "true" ? 0 : 1;
    });
    if (!offOnFullDisk)
        GTEST_SKIP() << "mounting a small file system needs root";
    EXPECT_EQ(*offOnFullDisk, 0);
    // Where there is room, nothing changes.
    const int kept = RunInChildProcess([&] {
        ::unsetenv("MESA_SHADER_CACHE_DIR");
        ::unsetenv("MESA_GLSL_CACHE_DIR");
        ::unsetenv("MESA_SHADER_CACHE_DISABLE");
        ::setenv("XDG_CACHE_HOME", (dir.path() + "roomy").c_str(), 1);
        if (!DriverShaderCacheHasRoom(DriverShaderCacheFolder(), Room))
            return kCannotStage; // the test's own disk is nearly full
        // The reverse of the full disk: the call reports false and leaves the variable unset.
        return !KeepDriverShaderCacheOffFullDisks() && !std::getenv("MESA_SHADER_CACHE_DISABLE")
                   ? 0
                   : 1;
    });
    if (kept != kCannotStage) {
        EXPECT_EQ(kept, 0);
    }
}

} // namespace
