// The page menu: only working items, in the current language.
#include "pane/page_menu.h"

#include "core/support_unit.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Turns a menu into a list that one comparison can check for texts, order and enabled state.
// Separators are skipped, and a disabled item gets " (off)" after its text.
QStringList items(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        if (!action->isSeparator())
            texts << action->text() + (action->isEnabled() ? "" : " (off)");
    return texts;
}

TEST(PageMenu, ItemsInBothLanguagesOnlyWhereTheyWork)
{
    // These five items end the menu in every case, whatever the context; only the ones before them
    // vary.
    const QStringList english = {"Find in page…", "Print…", "Zoom in", "Zoom out", "Actual size"};
    const QStringList czech = {"Najít na stránce…", "Tisk…", "Zvětšit", "Zmenšit",
                               "Původní velikost"};
    struct Case {
        std::uint8_t language;
        // The first three values enable Back, Forward and Copy in that order, and a link in the
        // fourth adds "Copy link address". So {true, false, true, {}} leaves only Forward off.
        PageMenuContext context;
        QStringList expected;
    } cases[] = {
        {lang_EN,
         {},
         QStringList{"Back (off)", "Forward (off)", "Copy (off)", "Select all"} + english},
        {lang_CZ,
         {true, false, true, {}},
         QStringList{"Zpět", "Vpřed (off)", "Kopírovat", "Vybrat vše"} + czech},
        {lang_EN,
         {false, true, false, "file:///c/data/a.html"},
         QStringList{"Back (off)", "Forward", "Copy (off)", "Select all", "Copy link address"} +
             english},
        {lang_CZ,
         {false, false, false, "https://example.org/"},
         QStringList{"Zpět (off)", "Vpřed (off)", "Kopírovat (off)", "Vybrat vše",
                     "Kopírovat adresu odkazu"} +
             czech},
        {2, {}, QStringList{"Back (off)", "Forward (off)", "Copy (off)", "Select all"} + english},
    };
    int back = 0;
    const std::function<void()> nothing = [] {};
    PageMenuCommands commands;
    commands.back = [&] { ++back; };
    // Every command needs some function here, even an empty one, since an item without a command
    // is missing from the menu.
    for (std::function<void()> *command :
         {&commands.forward, &commands.copy, &commands.selectAll, &commands.find, &commands.print,
          &commands.zoomIn, &commands.zoomOut, &commands.zoomReset})
        *command = nothing;
    for (const Case &c : cases) {
        // Set before the menu is created, which takes its texts from this global. The last case
        // uses 2 and expects English.
        Language = c.language;
        const std::unique_ptr<QMenu> menu = CreatePageMenu(c.context, commands, nullptr);
        EXPECT_EQ(items(*menu), c.expected) << int(c.language);
    }
    // The loop ended with language 2; the texts looked for below are the English ones.
    Language = lang_EN;
    const std::unique_ptr<QMenu> menu = CreatePageMenu({true, true, true, {}}, commands, nullptr);
    menu->findChild<QAction *>("pageMenuBack")->trigger();
    // Exactly 1 also shows that creating the menus above ran no command.
    EXPECT_EQ(back, 1);
    EXPECT_EQ(menu->findChild<QAction *>("pageMenuBack")->shortcut(),
              QKeySequence(Qt::ALT | Qt::Key_Left));

    // Without a command an item is left out rather than shown doing nothing.
    commands.find = nullptr;
    commands.zoomIn = nullptr;
    const QStringList shown = items(*CreatePageMenu({}, commands, nullptr));
    EXPECT_FALSE(shown.contains("Find in page…"));
    EXPECT_FALSE(shown.contains("Zoom in"));
}

} // namespace
