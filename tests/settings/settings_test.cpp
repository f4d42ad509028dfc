#include "core/settings.h"

#include "core/support_unit.h"
#include "settings_helpers.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>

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
