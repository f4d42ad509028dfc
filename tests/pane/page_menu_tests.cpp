// The page menu: only working items, in the current language.
#include "pane/page_menu.h"

#include "core/support_unit.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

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
    struct Case {
        std::uint8_t language;
        PageMenuContext context;
        QStringList expected;
    } cases[] = {
        {lang_EN, {}, {"Back (off)", "Forward (off)", "Copy (off)", "Select all"}},
        {lang_CZ, {true, false, true, {}}, {"Zpět", "Vpřed (off)", "Kopírovat", "Vybrat vše"}},
        {lang_EN,
         {false, true, false, "file:///c/data/a.html"},
         {"Back (off)", "Forward", "Copy (off)", "Select all", "Copy link address"}},
        {lang_CZ,
         {false, false, false, "https://example.org/"},
         {"Zpět (off)", "Vpřed (off)", "Kopírovat (off)", "Vybrat vše", "Kopírovat adresu odkazu"}},
        {2, {}, {"Back (off)", "Forward (off)", "Copy (off)", "Select all"}},
    };
    int back = 0;
    PageMenuCommands commands{[&] { ++back; }, [] {}, [] {}, [] {}};
    for (const Case &c : cases) {
        Language = c.language;
        const std::unique_ptr<QMenu> menu = CreatePageMenu(c.context, commands, nullptr);
        EXPECT_EQ(items(*menu), c.expected) << int(c.language);
    }
    Language = lang_EN;
    const std::unique_ptr<QMenu> menu = CreatePageMenu({true, true, true, {}}, commands, nullptr);
    menu->findChild<QAction *>("pageMenuBack")->trigger();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(menu->findChild<QAction *>("pageMenuBack")->shortcut(),
              QKeySequence(Qt::ALT | Qt::Key_Left));
}

} // namespace
