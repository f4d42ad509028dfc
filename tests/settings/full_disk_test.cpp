// A disk that is really full, not one staged by a limit: a small file system filled up before the
// exit write. Every step of the write is checked, so the old file must come through byte for byte
// and the failure be reported.

#include "core/settings.h"

#include "platform/ini_file.h"
#include "settings_helpers.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// What the run on the small file system found, as the child's exit code.
enum Outcome { Passed, Unreported, OldFileChanged, FileLeftBehind, NotWrittenOnceFreed, NotFull };
const char *const kOutcomes[] = {
    "passed",
    "the write did not report \"Unable to write to\" the file",
    "the old file was changed",
    "a file was left behind",
    "the write failed once there was room again",
    "the file system could not be filled",
};

// 200 lines of settings of other programs, then "[Main]" with the given lines, padded with a
// comment to size bytes when size is given.
std::string settingsFile(const std::string &main, std::size_t size = 0)
{
    std::string text = "[Other]\n";
    for (int i = 0; i < 200; ++i)
        text += "key" + std::to_string(i) + "=value " + std::to_string(i) + "\n";
    text += "[Main]\n" + main;
    if (size > text.size() + 2)
        text += ";" + std::string(size - text.size() - 2, '-') + "\n";
    return text;
}

struct FullDiskCase {
    const char *what;
    bool inPlace; // the folder takes no new file: the file is rewritten in place
    std::string before;
    std::uint8_t language; // written at exit, with toc_width 333
};

TEST(SettingsFullDisk, ExitWriteOnAFullFileSystemKeepsTheOldFileAndReportsIt)
{
    const FullDiskCase cases[] = {
        // As a user met it: "language=0x0" is rewritten as "0" in a new file that finds no room.
        {"a new file replaces the old one", false, settingsFile("language=0x0\n"), 0},
        // A page full to the last byte: the longer value needs another.
        {"written in place", true, settingsFile("language=1\n", 4096), 255},
    };
    for (const FullDiskCase &c : cases) {
        TempFolder folder;
        const std::string path = folder.file("orvik.ini");
        const std::string failure = "Unable to write to " + path;
        const std::optional<int> result = RunOnSmallFileSystem(folder.path(), 256 * 1024, [&] {
            folder.write("orvik.ini", c.before);
            if (!FillUp(folder.file("filler")))
                return static_cast<int>(NotFull);
            if (c.inPlace) {
                const std::optional<int> inPlace = RunWithNoNewFileIn(folder.path(), path, [&] {
                    return WriteError(path, c.language, 333) == failure ? 0 : 1;
                });
                if (!inPlace)
                    return kCannotStage;
                if (*inPlace != 0)
                    return static_cast<int>(Unreported);
            } else if (WriteError(path, c.language, 333) != failure) {
                return static_cast<int>(Unreported);
            }
            if (folder.read("orvik.ini") != c.before)
                return static_cast<int>(OldFileChanged);
            const QStringList left =
                QDir(QString::fromStdString(folder.path()))
                    .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
            if (left != QStringList({"filler", "orvik.ini"}))
                return static_cast<int>(FileLeftBehind);

            ::unlink(folder.file("filler").c_str());
            const bool written = WriteError(path, c.language, 333) == "no error";
            const ViewerSettings read = ReadSettings(path);
            return written && read.language == c.language && read.tocWidth == 333
                       ? static_cast<int>(Passed)
                       : static_cast<int>(NotWrittenOnceFreed);
        });
        if (!result)
            GTEST_SKIP() << "mounting a small file system needs root (CAP_SYS_ADMIN), and "
                            "staging a folder that takes no new file needs the user nobody";
        ASSERT_GE(*result, 0) << c.what << ": the child did not end normally";
        ASSERT_LT(*result, static_cast<int>(std::size(kOutcomes))) << c.what;
        EXPECT_EQ(*result, Passed) << c.what << ": " << kOutcomes[*result];
    }
}

} // namespace
