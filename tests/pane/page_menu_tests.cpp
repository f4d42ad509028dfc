// The page menu: only working items, in the current language.
#include "pane/page_menu.h"

#include "core/support_unit.h"
#include "language/qt_texts.h"

#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <gtest/gtest.h>

namespace {

// Flattens a menu into the texts of its items in menu order, leaving out separators and adding "
// (off)" to a disabled item, so that one list comparison checks wording, order and enabled state
// together.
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
    const QStringList english = {"Find in page…", "Print…", "Zoom in to 110%", "Zoom out to 90%",
                                 "Actual size (now 100%)"};
    const QStringList czech = {"Najít na stránce…", "Tisk…", "Zvětšit na 110\u00a0%",
                               "Zmenšit na 90\u00a0%", "Původní velikost (nyní 100\u00a0%)"};
    // The context's three flags enable Back, Forward and Copy, and its last member is a link's
    // address: rows that give one expect a copy-link item after "Select all". Language 2 expects
    // the English texts.
    struct Case {
        std::uint8_t language;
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
    // These need a command, even an empty one, because an item without its command is left out and
    // the full lists above would no longer match.
    for (std::function<void()> *command :
         {&commands.forward, &commands.copy, &commands.selectAll, &commands.find, &commands.print,
          &commands.zoomIn, &commands.zoomOut, &commands.zoomReset})
        *command = nothing;
    for (const Case &c : cases) {
        Language = c.language;
        const std::unique_ptr<QMenu> menu = CreatePageMenu(c.context, commands, nullptr);
        EXPECT_EQ(items(*menu), c.expected) << int(c.language);
    }
    Language = lang_EN;
    // Back has to be enabled in this context, since triggering a disabled action does nothing and
    // the counter would stay at 0.
    const std::unique_ptr<QMenu> menu = CreatePageMenu({true, true, true, {}}, commands, nullptr);
    menu->findChild<QAction *>("pageMenuBack")->trigger();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(menu->findChild<QAction *>("pageMenuBack")->shortcut(),
              QKeySequence(Qt::ALT | Qt::Key_Left));

    // Without a command an item is left out rather than shown doing nothing.
    commands.find = nullptr;
    commands.zoomIn = nullptr;
    // The temporary menu lives until the end of this statement, long enough for its texts to be
    // copied out.
    const QStringList shown = items(*CreatePageMenu({}, commands, nullptr));
    EXPECT_FALSE(shown.contains("Find in page…"));
    EXPECT_FALSE(shown.contains("Zoom in to 110%"));
}

// The zoom items say where they lead from the zoom now; a step past a limit is off.
TEST(PageMenu, ZoomItemsTellTheLevel)
{
    PageMenuCommands commands;
    commands.zoomIn = commands.zoomOut = commands.zoomReset = [] {};
    // At either limit the text names the limit itself: at 500 zooming in still says 500%, at 25
    // zooming out still says 25%, and only that item is off.
    const struct {
        int percent;
        QStringList expected;
    } cases[] = {
        {125, {"Zoom in to 150%", "Zoom out to 110%", "Actual size (now 125%)"}},
        {500, {"Zoom in to 500% (off)", "Zoom out to 400%", "Actual size (now 500%)"}},
        {25, {"Zoom in to 33%", "Zoom out to 25% (off)", "Actual size (now 25%)"}},
    };
    Language = lang_EN;
    for (const auto &c : cases) {
        PageMenuContext context;
        context.zoomPercent = c.percent;
        QStringList zoom = items(*CreatePageMenu(context, commands, nullptr));
        // The zoom items close the menu, so the last three texts are theirs whatever comes before.
        zoom = zoom.mid(zoom.size() - 3);
        EXPECT_EQ(zoom, c.expected) << c.percent;
    }
}

// What the menu draws for its items, keys included.
class DrawnTexts : public QProxyStyle {
  public:
    // Notes the text of each menu item as it is drawn, then draws it as usual. The cast gives null
    // for options of another kind, so it is tested before the text is read.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && element == CE_MenuItem && !item->text.isEmpty())
            texts << item->text;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const and still has to add to it.
    mutable QStringList texts;
};

TEST(PageMenu, KeysAreNamedInTheLanguage)
{
    // Installed once for all rows, yet the English rows after the Czech one expect English key
    // names, so the key names have to follow Language.
    InstallCzechQtTexts();
    PageMenuCommands commands;
    commands.back = commands.forward = [] {};
    for (const auto &[language, back, forward] :
         {std::tuple{lang_CZ, "Zpět\tAlt+šipka vlevo", "Vpřed\tAlt+šipka vpravo"},
          {lang_EN, "Back\tAlt+Left", "Forward\tAlt+Right"},
          {std::uint8_t{2}, "Back\tAlt+Left", "Forward\tAlt+Right"}}) {
        Language = language;
        // Declared before the menu so that it outlives it, as setStyle takes no ownership; a new
        // one for each row keeps the languages' texts apart.
        DrawnTexts style;
        const std::unique_ptr<QMenu> menu =
            CreatePageMenu({true, true, false, {}}, commands, nullptr);
        menu->setStyle(&style);
        // Renders the menu without opening it, which sends its items through drawControl; label
        // and key arrive as one text with a tab between.
        menu->grab();
        EXPECT_TRUE(style.texts.contains(QString::fromUtf8(back)))
            << style.texts.join('|').toStdString();
        EXPECT_TRUE(style.texts.contains(QString::fromUtf8(forward)));
    }
    // Language is shared by the tests, and the last row left it at 2.
    Language = lang_EN;
}

} // namespace
