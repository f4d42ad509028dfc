// The table of contents loads while the windows come up: the tree shows nothing until every topic
// is in its place, then all of them at once, labelled in the language of the moment, and is
// complete once they are counted as at start-up. A file that cannot be read at all is reported
// before the window shows, as ever.

#include "main_window_fixture.h"

#include "catalogue/toc_loader.h"
#include "platform/file_exists.h"
#include "viewer/navigation.h"
#include "windows/content_tree_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace {

// Topics on three levels in turn (each one below the one before, then back to the top), with a
// Czech caption that is not plain ASCII.
std::string ThreeLevelToc(int topics)
{
    std::string toc;
    for (int i = 0; i < topics; ++i)
        toc += std::to_string(10 + 10 * (i % 3)) + "\tnone\tT\xE9ma " + std::to_string(i) +
               "\tTopic " + std::to_string(i) + "\r\n";
    return toc;
}

// Holds back every document test of the load (on the load's own thread) until opened.
class Gate {
  public:
    Gate()
    {
        SetFileExistsHook([this](const std::string &path) {
            if (path.size() < 7 || path.compare(path.size() - 7, 7, "toc.txt") != 0) {
                std::unique_lock lock(m_mutex);
                m_opened.wait(lock, [this] { return m_open; });
            }
            struct stat info {};
            return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
        });
    }
    ~Gate()
    {
        open();
        SetFileExistsHook({});
    }
    void open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_opened.notify_all();
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

using TreeLoadTest = MainWindowTest;

TEST_F(TreeLoadTest, TheTreeShowsBeforeItsCountsAndAClickWaitsForThem)
{
    dir.write("orvik.ini", "[Main]\nlanguage=0\n");
    Gate gate;
    ASSERT_TRUE(openWindows({"orvik"}, dir.path(), false));
    ASSERT_TRUE(main->tocLoading());
    const QAbstractItemModel &model = *main->treeView->model();
    // Every topic shows while the documents are still held back, in the language of the moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 1; }));
    EXPECT_EQ(TocNotLoaded, 1);
    ChangeLanguage(lang_EN);
    main->treeView->expandAll();
    EXPECT_EQ(model.index(0, 0).data().toString(), "Birds");

    // A click on a node selects it and opens it only once its documents are counted.
    ASSERT_NO_FATAL_FAILURE(clickNode("Tits"));
    EXPECT_EQ(State.Node, nullptr);
    EXPECT_EQ(main->selectedNode(), nullptr); // its record is not to be read yet
    main->ShowNoTopic("title.html");          // as the title page's end of loading does
    QSignalSpy shown(main.get(), &TMain_Form::tocShown);
    gate.open();
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_FALSE(main->tocLoading());
    EXPECT_EQ(TocNotLoaded, 0);
    // The same rows, still expanded, with the same current node, which the click opened. Counted
    // in Czech, the language of the start: three description pages, not the two English, and
    // none of the owl's English one.
    EXPECT_TRUE(main->treeView->isExpanded(model.index(0, 0)));
    EXPECT_EQ(main->treeView->currentIndex().data().toString(), "Tits");
    ASSERT_NE(State.Node, nullptr);
    EXPECT_EQ(State.Node->Data()->DocsD, 3);
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    ASSERT_NO_FATAL_FAILURE(clickNode("Owl"));
    EXPECT_EQ(State.Node->Data()->DocsD, 0);
}

// Closed while only the topics show: the load stops and the view lets go of its nodes.
TEST_F(TreeLoadTest, ClosingWhileTheTopicsAreCountedLetsGoOfThem)
{
    Gate gate;
    ASSERT_TRUE(openWindows({"orvik"}, dir.path(), false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->treeView->model()->rowCount() == 1; }));
    main->treeView->expandAll();
    ASSERT_NO_FATAL_FAILURE(clickNode("Owl"));
    gate.open();
    closeWindows();
    EXPECT_EQ(dir.read("orvik.ini"), "[Main]\nlanguage=1\ntoc_width=333\n");
}

TEST_F(TreeLoadTest, ClosingDuringTheLoadStopsItAndStillSavesTheSettings)
{
    Gate gate;
    ASSERT_TRUE(openWindows({"orvik"}, dir.path(), false));
    gate.open();
    closeWindows();
    EXPECT_EQ(dir.read("orvik.ini"), "[Main]\nlanguage=1\ntoc_width=333\n");
}

TEST_F(TreeLoadTest, AFileThatCannotBeReadIsReportedBeforeTheWindowShows)
{
    for (const bool exists : {false, true}) {
        SetUp();
        const QString toc = QString::fromStdString(dir.file("data/toc.txt"));
        QFile::remove(toc);
        if (exists)
            QFile::link(QStringLiteral("/proc/self/mem"), toc); // there, but reading fails
        bool windowShown = true;
        ModalWatcher boxes([&windowShown](QWidget *box) {
            windowShown = Main_Form && Main_Form->isVisible();
            ModalWatcher::pressKey(Qt::Key_Return)(box);
        });
        start();
        EXPECT_EQ(boxes.count(), 1) << exists;
        EXPECT_FALSE(windowShown) << exists;
        EXPECT_EQ(TocNotLoaded, 1);
        TearDown();
    }
}

// A switch of language sets the text of every node, expanded or not; the view hears of the rows
// on screen only, and lays nothing out again.
TEST_F(TreeLoadTest, ALanguageSwitchRepaintsTheRowsOnScreenWithoutALayout)
{
    dir.write("data/toc.txt", ThreeLevelToc(300));
    start();
    const QAbstractItemModel &model = *main->treeView->model();
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    ChangeLanguage(lang_CZ);

    EXPECT_EQ(layouts.count(), 0);
    ASSERT_GE(changes.count(), 1);
    int rows = 0;
    for (const QList<QVariant> &change : changes)
        rows += change[1].toModelIndex().row() - change[0].toModelIndex().row() + 1;
    EXPECT_LT(rows, 300);
    const QModelIndex top = main->treeView->indexAt(QPoint(0, 0));
    EXPECT_EQ(changes[0][0].toModelIndex(), top);
    EXPECT_EQ(top.data().toString(), QString::fromUtf8("Téma 0"));
    const QModelIndex last = main->treeView->model()->index(99, 0);
    EXPECT_EQ(last.data().toString(), QString::fromUtf8("Téma 297"));
}

// Expanded and scrolled down, the rows on screen belong to several parents: each row on screen is
// announced, within a run of its parent's, and the rows far from the screen are not.
TEST_F(TreeLoadTest, ALanguageSwitchInAnExpandedTreeAnnouncesEveryRowOnScreen)
{
    dir.write("data/toc.txt", ThreeLevelToc(300));
    start();
    QTreeView &view = *main->treeView;
    view.expandAll();
    view.scrollTo(view.model()->index(50, 0), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    QSignalSpy changes(view.model(), &QAbstractItemModel::dataChanged);
    ChangeLanguage(lang_CZ);

    int announced = 0;
    for (const QList<QVariant> &change : changes)
        announced += change[1].toModelIndex().row() - change[0].toModelIndex().row() + 1;
    EXPECT_LT(announced, 100);
    int onScreen = 0;
    for (QModelIndex row = view.indexAt(QPoint(0, 0));
         row.isValid() && view.visualRect(row).top() < view.viewport()->height();
         row = view.indexBelow(row), ++onScreen) {
        const bool inARun = std::any_of(changes.begin(), changes.end(), [&](const auto &change) {
            const QModelIndex first = change[0].toModelIndex();
            const QModelIndex last = change[1].toModelIndex();
            return first.parent() == row.parent() && first.row() <= row.row() &&
                   row.row() <= last.row();
        });
        EXPECT_TRUE(inARun) << row.data().toString().toStdString();
    }
    EXPECT_GT(onScreen, 10);
}

} // namespace
