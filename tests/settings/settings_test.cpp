#include "core/settings.h"

#include "core/support_unit.h"
#include "settings_helpers.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kWritten = "[Main]\nlanguage=0\ntoc_width=100\n";

QStringList folderEntries(const TempFolder &folder)
{
    return QDir(QString::fromStdString(folder.path()))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(Settings, FileLiesInTheProgramFolder)
{
    AppPath = "/opt/orvik/";
    EXPECT_EQ(SettingsFilePath(), "/opt/orvik/orvik.ini");
    ResetGlobals();
}

// The marker the system layout installs beside the program moves the file to the user's
// configuration folder, as the base-directory rules name it.
TEST(Settings, MarkerMovesTheFileToTheUserConfigFolder)
{
    TempFolder folder;
    folder.write("program/user-settings", "");
    AppPath = folder.file("program/");
    const std::string home = folder.file("home");
    ScopedEnvironment environment;
    environment.set("HOME", home.c_str());
    const struct {
        const char *configHome; // nullptr: not set
        std::string expected;
    } cases[] = {
        {"/etc/xdg-user", "/etc/xdg-user/orvik/orvik.ini"},
        {"relative/config", home + "/.config/orvik/orvik.ini"}, // not absolute: ignored
        {"", home + "/.config/orvik/orvik.ini"},
        {nullptr, home + "/.config/orvik/orvik.ini"},
    };
    for (const auto &c : cases) {
        environment.set("XDG_CONFIG_HOME", c.configHome);
        EXPECT_TRUE(SettingsInUserFolder());
        EXPECT_EQ(SettingsFilePath(), c.expected) << (c.configHome ? c.configHome : "unset");
    }
    ResetGlobals();
}

// Only there are missing folders made, private to the user; beside the program nothing is.
TEST(Settings, UserConfigFolderIsMadeForTheWrite)
{
    TempFolder folder;
    folder.write("program/user-settings", "");
    AppPath = folder.file("program/");
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", folder.file("config/deeper").c_str());
    MakeSettingsFolder();
    WriteSettings(SettingsFilePath(), 0, 100);
    EXPECT_EQ(folder.read("config/deeper/orvik/orvik.ini"), kWritten);
    struct stat made {};
    ASSERT_EQ(stat(folder.file("config/deeper/orvik").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u);
    EXPECT_EQ(QDir(QString::fromStdString(folder.file("program"))).entryList(QDir::Files),
              QStringList({"user-settings"}));

    AppPath = folder.file("gone/");
    MakeSettingsFolder();
    EXPECT_FALSE(QDir(QString::fromStdString(folder.file("gone"))).exists());
    ResetGlobals();
}

TEST(Settings, ReadGivesTheValuesOrTheDefaults)
{
    TempFolder folder;
    folder.write("orvik.ini", "[main]\nLanguage=256\nTOC_WIDTH=0x64\n");
    const ViewerSettings stored = ReadSettings(folder.file("orvik.ini"));
    EXPECT_EQ(stored.language, 256);
    EXPECT_EQ(stored.tocWidth, 100);

    const ViewerSettings none = ReadSettings(folder.file("missing.ini"));
    EXPECT_EQ(none.language, 1);
    EXPECT_EQ(none.tocWidth, 333);
}

TEST(Settings, MissingFileIsCreatedWithLanguageBeforeTocWidth)
{
    TempFolder folder;
    WriteSettings(folder.file("orvik.ini"), 255, 333);
    EXPECT_EQ(folder.read("orvik.ini"), "[Main]\nlanguage=255\ntoc_width=333\n");
}

TEST(Settings, WriteKeepsEveryOtherLineByteForByte)
{
    const std::string before = "; orvik settings\r\n"
                               "[Window]\r\n"
                               "language=5\r\n"
                               "\r\n"
                               "[main]\n"
                               "  LANGUAGE = 1 \r\n"
                               "other=x\r\n"
                               "\r\n"
                               "\t\r\n"
                               "[Tail]\r\n"
                               "k=v";
    const std::string after = "; orvik settings\r\n"
                              "[Window]\r\n"
                              "language=5\r\n"
                              "\r\n"
                              "[main]\n"
                              "  LANGUAGE = 0 \r\n"
                              "other=x\r\n"
                              "toc_width=250\r\n"
                              "\r\n"
                              "\t\r\n"
                              "[Tail]\r\n"
                              "k=v";
    TempFolder folder;
    const std::string path = folder.file("orvik.ini");
    folder.write("orvik.ini", before);

    WriteSettings(path, 0, 250);
    EXPECT_EQ(folder.read("orvik.ini"), after);
    const ViewerSettings read = ReadSettings(path);
    EXPECT_EQ(read.language, 0);
    EXPECT_EQ(read.tocWidth, 250);

    WriteSettings(path, 0, 250);
    EXPECT_EQ(folder.read("orvik.ini"), after);
}

// Most sessions end with the settings they started with: the file is then left as it is, which a
// replacing write would not do (it makes a new file).
TEST(Settings, FileThatAlreadyHoldsTheValuesIsNotRewritten)
{
    TempFolder folder;
    const std::string path = folder.file("orvik.ini");
    folder.write("orvik.ini", "[Main]\nlanguage=0\ntoc_width=100\n");
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    EXPECT_EQ(WriteError(path, 0, 100), "no error");
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";

    // A value in another form than the writer's own is written anew.
    folder.write("orvik.ini", "[Main]\nlanguage=00\ntoc_width=100\n");
    EXPECT_EQ(WriteError(path, 0, 100), "no error");
    EXPECT_EQ(folder.read("orvik.ini"), kWritten);
}

// A reader who keeps orvik.ini elsewhere links it: the link stays a link, whether its target exists
// already or is made by this write, through a chain of links and relative ones alike.
TEST(Settings, ALinkIsWrittenThroughAndStaysALink)
{
    struct Case {
        const char *what;
        std::vector<std::pair<const char *, const char *>> links; // name, target
        const char *target;                                       // the file that gets written
        const char *before;                                       // its bytes, or nullptr for none
    };
    const Case cases[] = {
        {"to a file", {{"orvik.ini", "kept/real.ini"}}, "kept/real.ini", "[Main]\nlanguage=1\n"},
        {"dangling", {{"orvik.ini", "kept/real.ini"}}, "kept/real.ini", nullptr},
        {"dangling, through a chain",
         {{"orvik.ini", "step.ini"}, {"step.ini", "kept/real.ini"}},
         "kept/real.ini",
         nullptr},
        {"dangling, relative to its own folder",
         {{"orvik.ini", "kept/step.ini"}, {"kept/step.ini", "real.ini"}},
         "kept/real.ini",
         nullptr},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        folder.mkdir("kept");
        if (c.before)
            folder.write(c.target, c.before);
        for (const auto &[name, to] : c.links)
            ASSERT_EQ(::symlink(to, folder.file(name).c_str()), 0) << c.what;
        EXPECT_EQ(WriteError(folder.file("orvik.ini"), 0, 100), "no error") << c.what;
        for (const auto &[name, to] : c.links) {
            struct stat info {};
            ASSERT_EQ(::lstat(folder.file(name).c_str(), &info), 0) << c.what;
            EXPECT_TRUE(S_ISLNK(info.st_mode)) << c.what << ": " << name << " is no link now";
        }
        EXPECT_EQ(folder.read(c.target),
                  c.before ? "[Main]\nlanguage=0\ntoc_width=100\n" : kWritten)
            << c.what;
        EXPECT_EQ(ReadSettings(folder.file("orvik.ini")).tocWidth, 100) << c.what;
    }
    // A target in a folder that does not exist is not made: the write fails and the link stays.
    TempFolder folder;
    ASSERT_EQ(::symlink("gone/real.ini", folder.file("orvik.ini").c_str()), 0);
    EXPECT_EQ(WriteError(folder.file("orvik.ini"), 0, 100),
              "Unable to write to " + folder.file("orvik.ini"));
    EXPECT_EQ(QDir(QString::fromStdString(folder.path()))
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"orvik.ini"}));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder.file("orvik.ini"))).isSymLink());
}

// Each of these fails for root as well: nothing can be created under a regular file, a folder
// cannot be replaced by a file, and a missing folder is not made.
TEST(Settings, UnwritablePlaceRaisesTheErrorAndChangesNothing)
{
    TempFolder folder;
    folder.write("program", "not a folder");
    folder.write("orvik.ini/keep", "inside");

    for (const std::string &path : {folder.file("program/orvik.ini"), folder.file("orvik.ini"),
                                    folder.file("gone/orvik.ini")})
        EXPECT_EQ(WriteError(path, 0, 100), "Unable to write to " + path);

    EXPECT_EQ(folder.read("program"), "not a folder");
    EXPECT_EQ(folder.read("orvik.ini/keep"), "inside");
    EXPECT_EQ(folderEntries(folder), QStringList({"orvik.ini", "program"}));
}

// A disk that fills up part-way through the write, staged with a file-size limit, which binds
// root too. The old file must come through whole, and no half-written file may stay behind.
TEST(Settings, WriteFailingPartWayKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.file("orvik.ini");
    const std::string before = "[Main]\nlanguage=1\n[Notes]\n" + std::string(64 * 1024, 'n') + "\n";
    folder.write("orvik.ini", before);

    const int result = RunInChildProcess([&] {
        if (!LimitFileSize(4096))
            return 3;
        return WriteError(path, 0, 100) == "Unable to write to " + path ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(folder.read("orvik.ini") == before) << "the old file was changed";
    EXPECT_EQ(folderEntries(folder), QStringList({"orvik.ini"}));
}

// A program folder that takes no new file while orvik.ini itself may be written.
TEST(Settings, FolderThatTakesNoNewFileGetsTheFileWrittenInPlace)
{
    TempFolder folder;
    const std::string path = folder.file("orvik.ini");
    folder.write("orvik.ini", "[Main]\nlanguage=1\n");

    const std::optional<int> result = RunWithNoNewFileIn(
        folder.path(), path, [&] { return WriteError(path, 0, 100) == "no error" ? 0 : 1; });
    if (!result)
        GTEST_SKIP() << "cannot stage a read-only folder here";
    EXPECT_EQ(*result, 0);
    EXPECT_EQ(folder.read("orvik.ini"), kWritten);
}

} // namespace
