// The settings written at exit must never cost the user the file they had: neither a process
// killed part-way through the write nor a disk that fills up may leave a damaged orvik.ini.

#include "core/settings.h"

#include "platform/ini_file.h"
#include "settings_helpers.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

// Several write blocks long, so that the process can be killed between blocks as well.
std::string bigSettingsFile()
{
    std::string text = "; kept byte for byte\r\n[Main]\r\nlanguage=1\r\n\r\n[Notes]\r\n";
    for (int i = 0; i < 4000; ++i)
        text += "note" + std::to_string(i) + "=" + std::string(i % 50, 'x') + "\r\n";
    return text;
}

int g_killAtStep = 0; // in the child only

void killAtStep()
{
    if (--g_killAtStep == 0)
        std::raise(SIGKILL);
}

void removeAllBut(const TempFolder &folder, const QString &keep)
{
    QDir dir(QString::fromStdString(folder.path()));
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (name != keep)
            dir.remove(name);
}

// Kills a child at the first step of the exit write, then at the second, and so on, until one
// gets through. After each kill orvik.ini must be one of the whole files the write goes through:
// the old one, the one with "language" written, the one with both keys, and in that order.
TEST(SettingsCrash, KilledAtAnyStepOfTheWriteLeavesAWholeFile)
{
    const std::string before = bigSettingsFile();
    std::string versions[3] = {before};
    {
        TempFolder scratch;
        scratch.write("orvik.ini", before);
        TIniFile(scratch.file("orvik.ini")).WriteInteger("Main", "language", 0);
        versions[1] = scratch.read("orvik.ini");
        WriteSettings(scratch.file("orvik.ini"), 0, 250);
        versions[2] = scratch.read("orvik.ini");
    }
    ASSERT_NE(versions[0], versions[1]);
    ASSERT_NE(versions[1], versions[2]);

    TempFolder folder;
    const std::string path = folder.file("orvik.ini");
    int seen[3] = {};
    int last = 0;
    int step = 1;
    for (;; ++step) {
        ASSERT_LT(step, 1000) << "the write never got through";
        folder.write("orvik.ini", before);
        const int result = RunInChildProcess([&] {
            g_killAtStep = step;
            SetIniWriteStepHook(&killAtStep);
            WriteSettings(path, 0, 250);
            return 0;
        });
        const std::string after = folder.read("orvik.ini");
        if (result == 0) {
            EXPECT_TRUE(after == versions[2]) << "the completed write";
            break;
        }
        int version = 0;
        while (version < 3 && after != versions[version])
            ++version;
        ASSERT_LT(version, 3) << "killed at step " << step << ": a damaged file of "
                              << after.size() << " bytes";
        EXPECT_GE(version, last) << "killed at step " << step;
        last = version;
        ++seen[version];
        removeAllBut(folder, "orvik.ini"); // a staged file that a kill left behind
    }
    EXPECT_GT(seen[0], 10) << "too few steps inside the first write";
    EXPECT_GT(seen[1], 10) << "too few steps inside the second write";
    EXPECT_GT(seen[2], 0);

    // A new file left behind by a kill does not hinder the next write.
    folder.write("orvik.ini.aBcDeF", versions[1].substr(0, 100));
    folder.write("orvik.ini", before);
    WriteSettings(path, 0, 250);
    EXPECT_TRUE(folder.read("orvik.ini") == versions[2]);
}

// True when each byte of after is the byte of a or of b at its place, and after is as long as one
// of them: what a rewrite in place from a to b may leave when it is cut short.
bool eachByteOldOrNew(const std::string &after, const std::string &a, const std::string &b)
{
    if (after.size() != a.size() && after.size() != b.size())
        return false;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (!(i < a.size() && after[i] == a[i]) && !(i < b.size() && after[i] == b[i]))
            return false;
    return true;
}

// A folder that takes no new file: orvik.ini is rewritten in place, where nothing makes a write
// atomic. Killed at any step, the file must hold in every place the old byte or the new one, never
// a zero of a reservation. "language" 1 -> 255 and the added "toc_width" both move every later
// byte, so each write runs over many blocks, and the file grows.
TEST(SettingsCrash, KilledAtAnyStepOfAWriteInPlaceLeavesOldOrNewBytes)
{
    const std::string before = bigSettingsFile();
    std::string versions[3] = {before};
    {
        TempFolder scratch;
        scratch.write("orvik.ini", before);
        TIniFile(scratch.file("orvik.ini")).WriteInteger("Main", "language", 255);
        versions[1] = scratch.read("orvik.ini");
        WriteSettings(scratch.file("orvik.ini"), 255, 250);
        versions[2] = scratch.read("orvik.ini");
    }
    ASSERT_GT(versions[1].size(), versions[0].size());
    ASSERT_GT(versions[2].size(), versions[1].size());

    TempFolder folder;
    const std::string path = folder.file("orvik.ini");
    int kills = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 1000) << "the write never got through";
        folder.write("orvik.ini", before);
        const std::optional<int> result = RunWithNoNewFileIn(folder.path(), path, [&] {
            g_killAtStep = step;
            SetIniWriteStepHook(&killAtStep);
            return WriteError(path, 255, 250) == "no error" ? 0 : 1;
        });
        if (!result)
            GTEST_SKIP() << "cannot stage a read-only folder here";
        const std::string after = folder.read("orvik.ini");
        if (*result != -1) {
            EXPECT_EQ(*result, 0) << "the write in place failed";
            EXPECT_TRUE(after == versions[2]) << "the completed write";
            break;
        }
        ++kills;
        EXPECT_TRUE(eachByteOldOrNew(after, versions[0], versions[1]) ||
                    eachByteOldOrNew(after, versions[1], versions[2]))
            << "killed at step " << step << ": " << after.size() << " bytes, "
            << std::count(after.begin(), after.end(), '\0') << " of them zero";
    }
    EXPECT_GT(kills, 16) << "too few steps inside the writes";
}

// When no new file can be made beside orvik.ini, it is rewritten in place, and a disk that fills
// up (staged with a file-size limit, which binds "nobody" as anyone) must fail the write before a
// byte of the old file is lost: the file is neither cut short nor grown.
TEST(SettingsCrash, FullDiskWhileWritingInPlaceKeepsTheOldFile)
{
    const std::string before = "[Main]\nlanguage=0\n[Notes]\n" + std::string(64 * 1024, 'n') + "\n";
    const struct {
        const char *what;
        rlim_t limit;
    } cases[] = {
        {"limit just above the old size", before.size() + 2},
        {"limit inside the old file", 4096},
    };
    for (const auto &c : cases) {
        TempFolder folder;
        const std::string path = folder.file("orvik.ini");
        folder.write("orvik.ini", before);

        const std::optional<int> result = RunWithNoNewFileIn(folder.path(), path, [&] {
            if (!LimitFileSize(c.limit))
                return kCannotStage;
            // "language" stays 0, "toc_width" is added
            return WriteError(path, 0, 100) == "Unable to write to " + path ? 0 : 1;
        });
        if (!result)
            GTEST_SKIP() << "cannot stage a read-only folder here";
        EXPECT_EQ(*result, 0) << c.what;
        EXPECT_TRUE(folder.read("orvik.ini") == before) << c.what << ": the old file was changed";
    }
}

} // namespace
