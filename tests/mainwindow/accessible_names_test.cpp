// What a screen reader is told of the main and options windows, read through Qt's accessibility
// interface as the bus bridge reads it, in both languages.
#include "main_window_fixture.h"

#include "windows/content_tree_view.h"
#include "pane/document_pane.h"
#include "windows/master_unit.h"
#include "windows/radio_group.h"
#include "windows/spin_edit.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

namespace {

QString accessibleText(QObject *object, QAccessible::Text kind = QAccessible::Name)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

void chooseLanguage(TOptions_Form *options, int item)
{
    QTest::mouseClick(options->RG_Language->itemButton(item), Qt::LeftButton);
}

TEST_F(MainWindowTest, ControlsAreNamedInTheCurrentLanguage)
{
    start();
    struct Case {
        QObject *control;
        QAccessible::Text kind;
        const char *czech;
        const char *english;
    } cases[] = {
        {main->treeView, QAccessible::Name, "Obsah", "Contents"},
        {main->treeView, QAccessible::Description, "vyberte téma", "choose topic"},
        {main->BB_ILeft, QAccessible::Name, "předchozí obrázek", "previous image"},
        {main->BB_IRight, QAccessible::Name, "další obrázek", "next image"},
        {main->BB_docsD, QAccessible::Name, "popis", "description"},
        {main->BB_docsI, QAccessible::Name, "obrázky", "images"},
        {main->BB_Video1, QAccessible::Name, "video 1", "video 1"},
        {main->BB_Video2, QAccessible::Name, "video 2", "video 2"},
        {main->panel_bLeft, QAccessible::Name, "Dokumenty tématu", "Topic documents"},
        {main->statusBar(), QAccessible::Name, "Stavový řádek", "Status bar"},
        // Empty status fields say what they are for.
        {main->StatusPanel0, QAccessible::Name, "Nápověda k prvku", "Hint"},
        {main->StatusPanel1, QAccessible::Name, "Téma", "Topic"},
        {options->RG_Language->itemButton(0), QAccessible::Name, "Čeština", "Czech"},
        {master->seWidth, QAccessible::Name, "šířka hlavního okna", "main window width"},
        {master->seHeight, QAccessible::Name, "výška hlavního okna", "main window height"},
        {master->GroupBox3, QAccessible::Name, "[main]", "[main]"}, // not its outer box's title
    };
    const auto check = [&](bool czech) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.english);
            EXPECT_EQ(accessibleText(c.control, c.kind).toStdString(), czech ? c.czech : c.english);
        }
    };
    check(false); // English from the default settings
    chooseLanguage(options.get(), 0);
    check(true);
    chooseLanguage(options.get(), 1);
    check(false);

    // A status field that shows something is read by what it shows.
    clickNode("Tits");
    EXPECT_EQ(accessibleText(main->StatusPanel1).toStdString(), "Tits");
    EXPECT_EQ(accessibleText(main->StatusPanel1, QAccessible::Description).toStdString(), "Topic");
}

// Roles that only hold other controls; a screen reader passes over them unnamed.
bool isContainer(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::Pane ||
           role == QAccessible::Separator || role == QAccessible::PopupMenu ||
           role == QAccessible::MenuBar;
}

// Every element below face that is not a container has a name, and nothing but the window itself
// reads as a window; the document pane is left out. Problems are listed as "role 'path'".
void collectUnnamed(QAccessibleInterface *face, QObject *skip, const QString &path,
                    QStringList &problems)
{
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        if (!child || (skip && child->object() == skip))
            continue;
        const QString name = child->text(QAccessible::Name);
        const QString here = path + '/' +
                             (child->object() && !child->object()->objectName().isEmpty()
                                  ? child->object()->objectName()
                                  : name);
        if (child->role() == QAccessible::Window || child->role() == QAccessible::Border ||
            (name.isEmpty() && !isContainer(child->role())))
            problems << QStringLiteral("%1 '%2'").arg(int(child->role())).arg(here);
        collectUnnamed(child, skip, here, problems);
    }
}

TEST_F(MainWindowTest, NothingUnnamedOrStrayIsOnTheBus)
{
    start({"orvik", "quibex"});
    clickNode("Tits");
    // The browser's renderer has its window that never comes on the screen; it must not count.
    ASSERT_TRUE(QTest::qWaitFor([] {
        for (const QWindow *w : QGuiApplication::topLevelWindows())
            if (w->title() == QLatin1String("Offscreen"))
                return true;
        return false;
    }));
    QTest::keyClick(main.get(), Qt::Key_F6);
    QTest::keyClick(main.get(), Qt::Key_F7);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(options.get()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(master.get()));

    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    QStringList windows;
    for (int i = 0; i < application->childCount(); ++i) {
        windows << application->child(i)->text(QAccessible::Name);
        EXPECT_EQ(application->child(i)->role(), QAccessible::Window)
            << windows.back().toStdString();
        EXPECT_EQ(application->indexOfChild(application->child(i)), i);
    }
    windows.sort();
    EXPECT_EQ(windows.join(", ").toStdString(),
              ":: master form ::, Preferences, Quenbril :: master mode ::");

    QStringList problems;
    collectUnnamed(QAccessible::queryAccessibleInterface(main.get()), main->WebBrowser, "main",
                   problems);
    collectUnnamed(QAccessible::queryAccessibleInterface(options.get()), nullptr, "options",
                   problems);
    collectUnnamed(QAccessible::queryAccessibleInterface(master.get()), nullptr, "master",
                   problems);
    EXPECT_EQ(problems.join("\n").toStdString(), "");
}

} // namespace
