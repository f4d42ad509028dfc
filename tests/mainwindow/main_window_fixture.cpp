/*
 * Writes a small collection into the test's folder, opens the viewer's windows over it and gives
 * the tests short ways to act on them and read them. SetUp has to write the files before start
 * opens the windows. Actions are sent as mouse events to the tree and the buttons, and the outcome
 * is read back from the widgets, not from State.
 */
#include "main_window_fixture.h"

#include "pane/document_pane.h"
#include "platform/window_frame.h"
#include "windows/content_tree_view.h"

#include <QAbstractItemModel>
#include <QTest>

#include <utility>

void MainWindowTest::SetUp()
{
    ViewerWindowsTest::SetUp();
    // Birds: three Czech and two English pages, five images, two videos. Owl: one of each.
    dir.write("data/toc.txt", "% test collection\r\n"
                              "10\tnone\tPt\xE1\x63i\tBirds\r\n"
                              "20\tbirds\tS\xFDkorky\tTits\r\n"
                              "20\towl\tSova\tOwl\r\n"
                              "20\tempty\tPr\xE1zdn\xE9\tEmpty\r\n");
    dir.write("data/title.html", "<p>title</p>");
    for (const char *name : {"birdsCZ0", "birdsCZ1", "birdsCZ2", "birdsEN0", "birdsEN1", "birdsI0",
                             "birdsI1", "birdsI2", "birdsI3", "birdsI4", "owlEN0", "owlI0"})
        dir.write(std::string("data/") + name + ".html", "<p>page</p>");
    for (const char *name : {"birdsV0.avi", "birdsV1.avi", "owlV0.avi"})
        dir.write(std::string("data/") + name, "not really a video");
}

void MainWindowTest::start(std::vector<std::string> arguments)
{
    ViewerWindowsTest::start(std::move(arguments));
    main->treeView->expandAll(); // main is made even when it never came on the screen
}

QModelIndex MainWindowTest::indexOf(const char *caption) const
{
    const QModelIndexList found = main->treeView->model()->match(
        main->treeView->model()->index(0, 0), Qt::DisplayRole, QString::fromUtf8(caption), 1,
        Qt::MatchExactly | Qt::MatchRecursive);
    // With no match, value(0) gives an invalid index instead of reading past the end; clickNode
    // checks for it.
    return found.value(0);
}

void MainWindowTest::clickNode(const char *caption)
{
    const QModelIndex index = indexOf(caption);
    ASSERT_TRUE(index.isValid()) << caption;
    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the tree view itself.
    QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton, {},
                      main->treeView->visualRect(index).center());
}

void MainWindowTest::press(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

std::string MainWindowTest::shownFile() const
{
    const std::string &path = main->WebBrowser->lastPath();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned, an
    // empty one included.
    return path.substr(path.rfind('/') + 1);
}

QString MainWindowTest::buttonStates() const
{
    const std::pair<QPushButton *, const char *> buttons[] = {
        {main->BB_docsD, "D"},  {main->BB_docsI, "I"},  {main->BB_ILeft, "<"},
        {main->BB_IRight, ">"}, {main->BB_Video1, "1"}, {main->BB_Video2, "2"}};
    // One place per button in a fixed order: with only the arrows and the second video disabled
    // the result is "D I - - 1 -".
    QStringList parts;
    for (const auto &[button, name] : buttons)
        parts << (button->isEnabled() ? QString::fromLatin1(name) : QStringLiteral("-"));
    return parts.join(' ');
}

QSize MainWindowTest::frameExtent(const QWidget *window)
{
    const QMargins frame = FrameMargins(window);
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}
