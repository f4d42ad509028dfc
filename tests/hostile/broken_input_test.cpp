// Files that are there but broken, or not there at all: the viewer reports what it must, starts
// all the same, and never loses a byte of a file it could not understand.

#include "random_bytes.h"
#include "state_rules.h"
#include "viewer_run.h"

#include "core/settings.h"
#include "core/support_unit.h"
#include "pane/document_pane.h"
#include "platform/file_exists.h"
#include "platform/ini_file.h"
#include "platform/regular_file.h"
#include "windows/content_tree_view.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

class BrokenInput : public ViewerRun {
  protected:
    // One topic with a page, in English.
    void writeCollection()
    {
        dir.write("data/toc.txt", "10\towl\tSova\tOwl\r\n");
        dir.write("data/title.html", "<p>title</p>");
        dir.write("data/owlEN0.html", "<p>owl</p>");
    }

    std::string iniPath() const { return dir.file("orvik.ini"); }
    QString writeFailure() const
    {
        return QString::fromStdString("Unable to write to " + iniPath() + ".");
    }

    // After a start that found no table of contents: one box, no tree, the title page, and a
    // viewer that still takes clicks and ends normally.
    void expectStartWithoutTree()
    {
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.boxes()[0].text, "Table of contents (toc.txt) has not been found.");
        EXPECT_EQ(TocNotLoaded, 1);
        EXPECT_EQ(main->contentTree().Count(), 0);
        EXPECT_EQ(State.Mode, mode_titlePage);
        EXPECT_EQ(State.Url, titlePage());
        EXPECT_EQ(main->WebBrowser->lastPath(), titlePage());

        QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton);
        EXPECT_EQ(State.Mode, mode_none);
        EXPECT_EQ(BrokenStateRule(main->contentTree()), "");
        closeWindows();
        EXPECT_EQ(boxes.count(), 1) << "the exit reported something";
        EXPECT_EQ(dir.read("orvik.ini"), "[Main]\nlanguage=1\ntoc_width=333\n");
    }

    // A start over settings that hold nothing usable: the defaults, and no word about it.
    void expectDefaults()
    {
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(Language, 1);
        EXPECT_EQ(main->tocWidth(), 333);
    }
};

// Ways of a toc.txt that cannot be read, each of them staged for root as for anyone: a folder and a
// link to nothing are no file; the memory of the reading process is a file whose reading fails at
// once (address 0 is never mapped). A FIFO without a writer would block the start for ever, a
// device that never ends, or a file far larger than any collection, would take all memory: they
// are there, and unreadable.
struct UnreadableToc {
    const char *name;
    void (*spoil)(const TempFolder &dir, const QString &toc);
    bool isFile; // there, but its reading fails
};

class TableOfContentsThatCannotBeRead : public BrokenInput,
                                        public testing::WithParamInterface<UnreadableToc> {};

TEST_P(TableOfContentsThatCannotBeRead, IsReportedOnceAndTheViewerStarts)
{
    writeCollection();
    const QString toc = QString::fromStdString(dir.file("data/toc.txt"));
    ASSERT_TRUE(QFile::remove(toc));
    GetParam().spoil(dir, toc);
    ASSERT_EQ(FileExists(toc.toStdString()), GetParam().isFile);
    start();
    expectStartWithoutTree();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableOfContentsThatCannotBeRead,
    testing::Values(UnreadableToc{"Folder",
                                  [](const TempFolder &dir, const QString &) {
                                      dir.mkdir("data/toc.txt");
                                  },
                                  false},
                    UnreadableToc{"LinkToNothing",
                                  [](const TempFolder &dir, const QString &toc) {
                                      QFile::link(QString::fromStdString(dir.file("data/gone.txt")),
                                                  toc);
                                  },
                                  false},
                    UnreadableToc{"ReadFails",
                                  [](const TempFolder &, const QString &toc) {
                                      QFile::link(QStringLiteral("/proc/self/mem"), toc);
                                  },
                                  true},
                    UnreadableToc{"FifoWithoutWriter",
                                  [](const TempFolder &, const QString &toc) {
                                      ::mkfifo(QFile::encodeName(toc).constData(), 0600);
                                  },
                                  true},
                    UnreadableToc{"DeviceThatNeverEnds",
                                  [](const TempFolder &, const QString &toc) {
                                      QFile::link(QStringLiteral("/dev/zero"), toc);
                                  },
                                  true},
                    UnreadableToc{"FarLargerThanAnyCollection",
                                  [](const TempFolder &, const QString &toc) {
                                      QFile file(toc); // sparse: it takes no room on the disk
                                      if (file.open(QIODevice::WriteOnly))
                                          file.resize(MaxTocFileBytes + 1);
                                  },
                                  true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BrokenInput, ContentFolderThatIsMissing)
{
    start();
    expectStartWithoutTree();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("data"))));
}

// Bytes that hold no section at all stay as they are; the two keys come after them.
TEST_F(BrokenInput, SettingsOfBinaryGarbage)
{
    writeCollection();
    const std::string garbage = RandomBytes(64 * 1024, 11);
    ASSERT_FALSE(FindIniValue(garbage, "Main", "language"));
    dir.write("orvik.ini", garbage);
    start();
    expectDefaults();
    closeWindows();
    EXPECT_EQ(boxes.count(), 0);

    const std::string written = dir.read("orvik.ini");
    EXPECT_TRUE(written.compare(0, garbage.size(), garbage) == 0) << "the garbage was changed";
    EXPECT_LT(written.size(), garbage.size() + 40);
    const ViewerSettings read = ReadSettings(iniPath());
    EXPECT_EQ(read.language, 1);
    EXPECT_EQ(read.tocWidth, 333);
}

// Garbage values are no numbers: the defaults are used and written over them, in place.
TEST_F(BrokenInput, SettingsWithGarbageValues)
{
    writeCollection();
    const std::string before = RandomBytes(4096, 12) + "\n[Main]\r\nlanguage=";
    const std::string between = "\r\ntoc_width=";
    const std::string after = "\r\n" + RandomBytes(4096, 13);
    dir.write("orvik.ini", before + std::string("\x01\xFE\0 12", 5) + between + "\xFF\xFF" + after);
    start();
    expectDefaults();
    closeWindows();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(dir.read("orvik.ini") == before + "1" + between + "333" + after);
}

// Far larger than any settings file: it is not read, and not rewritten either, since writing means
// reading it whole first. The exit reports the failure; the file stays as it was.
TEST_F(BrokenInput, SettingsFileOfTwentyMegabytes)
{
    writeCollection();
    const std::string huge = RandomBytes(20 * 1024 * 1024, 14);
    dir.write("orvik.ini", huge);
    start();
    expectDefaults();
    closeWindows();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, writeFailure());
    EXPECT_TRUE(dir.read("orvik.ini") == huge) << "the file was changed";
}

TEST_F(BrokenInput, SettingsFileThatIsAFolder)
{
    writeCollection();
    dir.write("orvik.ini/notes.txt", "kept");
    start();
    expectDefaults();
    closeWindows();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, writeFailure());
    EXPECT_EQ(dir.read("orvik.ini/notes.txt"), "kept");
}

} // namespace
