// Every text of the viewer's own in every language value a settings file can hold. Texts that are
// set with the language table keep their Czech initial texts for a value the table does not know
// (as the Parts' own elements do); texts chosen where they are used are Czech for 0 and English
// for any other value (as the topic caption in the status bar is).
#include "main_window_fixture.h"

#include "pane/document_pane.h"
#include "pane/page_menu.h"
#include "support/page_script.h"
#include "windows/content_tree_view.h"
#include "windows/search_result_list.h"
#include "windows/search_unit.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

namespace {

enum class Chosen {
    WithTheTable, // Czech for 0, English for 1, the Czech initial text otherwise
    WhereUsed,    // Czech for 0, English otherwise
};

QString accessibleText(QObject *object, QAccessible::Text kind = QAccessible::Name)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(kind) : QStringLiteral("<no interface>");
}

QToolButton *clearButton(QLineEdit *field)
{
    for (auto *button : field->findChildren<QToolButton *>())
        if (button->defaultAction() &&
            button->defaultAction()->objectName() == QLatin1String("_q_qlineeditclearaction"))
            return button;
    return nullptr;
}

TEST_F(MainWindowTest, EveryTextOfOursReadsSensiblyInEveryLanguageValue)
{
    for (const int language : {0, 1, 2, 255}) {
        SCOPED_TRACE(language);
        restart();
        dir.write("orvik.ini", "[Main]\nlanguage=" + std::to_string(language) + "\n");
        start();
        main->MI_View_Search->trigger();
        ASSERT_TRUE(Search_Form);
        auto *findField = main->WebBrowser->findChild<QLineEdit *>("findField");
        ASSERT_TRUE(findField);
        ASSERT_TRUE(clearButton(findField) && clearButton(Search_Form->E_Query));
        // The search's status once a query has found nothing (the index may still be growing).
        QTest::keyClicks(Search_Form->E_Query, QStringLiteral("xyzzy"));
        ASSERT_TRUE(
            QTest::qWaitFor([] { return Search_Form->LB_Results->count() == 1; }, EngineTimeout));
        const QString searchStatus =
            Search_Form->L_Status->text().section(QStringLiteral(" · "), 0, 0);
        const std::unique_ptr<QMenu> pageMenu = CreatePageMenu({}, {}, nullptr);
        main->WebBrowser->zoomIn();
        auto *zoomBadge = main->WebBrowser->findChild<QLabel *>("zoomBadge");
        ASSERT_TRUE(zoomBadge);

        const struct {
            const char *what;
            QString shown;
            Chosen chosen;
            const char *czech;
            const char *english;
        } rows[] = {
            // The Parts' own, for comparison.
            {"File menu", main->MI_File->title(), Chosen::WithTheTable, "Soubor", "File"},
            // Ours.
            {"search item", main->MI_View_Search->text(), Chosen::WithTheTable, "Hledat…",
             "Search…"},
            {"search item's hint", main->MI_View_Search->property("hint").toString(),
             Chosen::WithTheTable, "hledat v názvech témat a v textu stránek",
             "search topic captions and the text of pages"},
            {"tree", accessibleText(main->treeView), Chosen::WithTheTable, "Obsah", "Contents"},
            {"find field", findField->placeholderText(), Chosen::WithTheTable, "Najít na stránce",
             "Find in page"},
            {"find field's clear button", accessibleText(clearButton(findField)),
             Chosen::WithTheTable, "Vymazat text", "Clear the text"},
            {"find bar's close button",
             accessibleText(main->WebBrowser->findChild<QToolButton *>("findClose")),
             Chosen::WithTheTable, "Zavřít hledání", "Close the find bar"},
            {"video's play button",
             accessibleText(main->WebBrowser->findChild<QWidget *>("playButton")),
             Chosen::WithTheTable, "Přehrát / pozastavit", "Play / pause"},
            {"search window", Search_Form->windowTitle(), Chosen::WithTheTable, "Hledání",
             "Search"},
            {"query field", Search_Form->E_Query->placeholderText(), Chosen::WithTheTable,
             "Hledaná slova", "Words to search for"},
            {"query field's clear button", accessibleText(clearButton(Search_Form->E_Query)),
             Chosen::WithTheTable, "Vymazat text", "Clear the text"},
            {"results", accessibleText(Search_Form->LB_Results), Chosen::WithTheTable,
             "Výsledky hledání", "Search results"},
            {"status line", accessibleText(Search_Form->L_Status, QAccessible::Description),
             Chosen::WithTheTable, "Stav hledání", "Search status"},
            {"search status", searchStatus, Chosen::WhereUsed, "Nic nenalezeno", "Nothing found"},
            {"page menu", pageMenu->actions().value(0)->text(), Chosen::WhereUsed, "Zpět", "Back"},
            {"zoom over the page", zoomBadge->text(), Chosen::WhereUsed, "110\u00a0%", "110%"},
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(row.what);
            const bool czech = row.chosen == Chosen::WithTheTable ? language != 1 : language == 0;
            EXPECT_FALSE(row.shown.isEmpty());
            EXPECT_EQ(row.shown, QString::fromUtf8(czech ? row.czech : row.english));
        }
        // The Parts' topic caption in the status bar, chosen where used; the tree keeps the
        // loader's Czech captions for a value the table does not know.
        clickNode(language == 1 ? "Tits" : "Sýkorky");
        EXPECT_EQ(main->StatusPanel1->text(),
                  QString::fromUtf8(language == 0 ? "Sýkorky" : "Tits"));
    }
}

} // namespace
