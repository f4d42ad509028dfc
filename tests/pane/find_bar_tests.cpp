// Find in page on the real pane: the bar, the count, the marks in the page.
#include "pane_fixture.h"

#include "core/support_unit.h"
#include "pane/page_find.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Gives each test two pages to search. The helpers find the bar's parts by object name and read
// the marks by script run in the page.
class FindBarTest : public PaneTest {
  protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        // Three visible words match "oblaku" when case and diacritics are ignored: "oblaku",
        // "oblaků" across the bold tag, and "OBLAKU". "Oblaka" and "oblaka" end differently, and
        // the hidden paragraph and the script must not count, hence the total of 3 below.
        dir.write("data/cz.html",
                  "<!doctype html><meta charset=utf-8><h1>Oblaka</h1>"
                  "<p>Kapička v&nbsp;oblaku měří setinu milimetru.</p>"
                  "<p>Mocná vrstva <b>obla</b>ků propustí málo světla.</p>"
                  "<p style='display:none'>oblaku skrytý</p><script>var oblaku;</script>"
                  "<p>Kdo se naučí číst oblaka, pozná počasí. OBLAKU!</p>");
        dir.write("data/other.html", "<!doctype html><meta charset=utf-8><p>Bez oblaků.</p>");
    }
    QLineEdit *field() const { return pane.findChild<QLineEdit *>("findField"); }
    QString count() const { return pane.findChild<QLabel *>("findCount")->text(); }
    int marks() const
    {
        // Counts marked pieces of text, not matches: a word that crosses a tag has one mark on
        // each side of it.
        return Evaluate(pane.webView(), "document.querySelectorAll('mark[data-orvik-find]').length")
            .toInt();
    }
    QString current() const
    {
        // The current match is told from the others by its background colour alone, so this string
        // must follow any change of that colour. Joining the pieces gives a split word back whole.
        return Evaluate(pane.webView(),
                        "Array.from(document.querySelectorAll('mark[data-orvik-find]'))"
                        ".filter(m => m.style.backgroundColor == 'rgb(255, 150, 50)')"
                        ".map(m => m.textContent).join('')")
            .toString();
    }
    bool counted(const char *text)
    {
        // Waits, because the count arrives some time after the key press; false if the text never
        // appears within EngineTimeout.
        return QTest::qWaitFor([&] { return count() == QString::fromUtf8(text); }, EngineTimeout);
    }
};

TEST_F(FindBarTest, FindsAsYouTypeIgnoringCaseAndDiacritics)
{
    Language = lang_CZ;
    pane.applyLanguage(Language); // as the windows do after every change of language
    ASSERT_TRUE(navigateAndLoad(content("cz.html")));
    QWidget *bar = pane.findChild<QWidget *>("findBar");
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isVisible()); // no room taken while closed
    pane.openFind();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->placeholderText(), QString::fromUtf8("Najít na stránce"));

    QTest::keyClicks(field(), "oblaku");
    ASSERT_TRUE(counted("1 / 3")) << count().toStdString();
    // Hidden text and scripts are not found; a word split by markup is.
    EXPECT_EQ(marks(), 4); // "ob<b>la</b>ků" is two marks of one match
    EXPECT_EQ(current(), "oblaku");

    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(counted("2 / 3"));
    // A screen reader hears the count as the field's description changes.
    EXPECT_EQ(field()->accessibleDescription(), "2 / 3");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return current() == QString::fromUtf8("oblaků"); }, EngineTimeout));
    QTest::keyClick(field(), Qt::Key_Return);
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(counted("1 / 3")); // round again
    QTest::keyClick(field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(counted("3 / 3"));

    QTest::keyClick(field(), Qt::Key_Backspace);
    QTest::keyClicks(field(), "y");
    EXPECT_TRUE(counted("Nenalezeno"));
    EXPECT_EQ(marks(), 0);

    // A new document keeps the bar open and is searched again.
    field()->clear();
    QTest::keyClicks(field(), "OBLAKU");
    ASSERT_TRUE(counted("1 / 3"));
    ASSERT_TRUE(navigateAndLoad(content("other.html")));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(counted("1 / 1"));

    // The texts switch with the language.
    Language = lang_EN;
    pane.applyLanguage(Language);
    EXPECT_EQ(field()->placeholderText(), "Find in page");
    EXPECT_EQ(bar->accessibleName(), "Find in page");

    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == 0; }, EngineTimeout));
    EXPECT_EQ(ShownText(pane.webView()), QString::fromUtf8("Bez oblaků."));
}

// Names a page defines become properties of window and document, and a form's fields properties of
// the form: none of them may stand in for our script or the DOM it uses (an endless walk up
// through a form whose "parentElement" is a field of its own, say).
TEST_F(FindBarTest, NamesAPageDefinesCannotSwitchFindOff)
{
    dir.write("data/names.html",
              "<!doctype html><meta charset=utf-8>"
              "<div id=\"__orvikFind\">oblaku jedna</div><a name=\"__orvikFind\"></a>"
              "<img name=\"body\"><img name=\"createTreeWalker\"><img name=\"createRange\">"
              "<img name=\"createElement\"><img name=\"documentElement\">"
              "<p><form style=\"display:inline\"><span>oblaku dva</span>"
              "<input name=\"parentElement\"><input name=\"closest\">"
              "<input name=\"getClientRects\"><input name=\"setAttribute\">"
              "<input name=\"remove\"><input name=\"nextSibling\"></form></p>"
              "<p>oblaku t\xC5\x99i</p>");
    ASSERT_TRUE(navigateAndLoad(content("names.html")));
    const QString before = ShownText(pane.webView());
    pane.openFind();
    QTest::keyClicks(field(), "oblaku");
    ASSERT_TRUE(counted("1 / 3")) << count().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == 3; }, EngineTimeout)) << marks();
    EXPECT_EQ(current(), "oblaku");
    QTest::keyClick(field(), Qt::Key_Return);
    EXPECT_TRUE(counted("2 / 3"));
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == 0; }, EngineTimeout));
    EXPECT_EQ(ShownText(pane.webView()), before);
}

// 200,000 matches: every one counted, a window of them marked around the current one, and the pane
// free all the while: Escape and another document come at once.
TEST_F(FindBarTest, VeryManyMatchesAreCountedAndMarkedNearTheCurrentOne)
{
    std::string paragraph = "<p>";
    for (int i = 0; i < 100; ++i)
        paragraph += "oblak <b>oblak</b> ";
    std::string page = "<!doctype html><meta charset=utf-8>";
    for (int i = 0; i < 1000; ++i)
        page += paragraph + "</p>";
    dir.write("data/many.html", page);
    ASSERT_TRUE(navigateAndLoad(content("many.html")));
    pane.openFind();
    QTest::keyClicks(field(), "oblak");
    ASSERT_TRUE(counted("1 / 200000")) << count().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == PageFind::MarkedAtOnce; }, EngineTimeout))
        << marks();
    EXPECT_EQ(current(), "oblak");

    // The last match lies far outside the marked window: the window moves there.
    QTest::keyClick(field(), Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(counted("200000 / 200000"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return current() == "oblak"; }, EngineTimeout));
    EXPECT_LE(marks(), PageFind::MarkedAtOnce);
    const int lastMarked =
        Evaluate(pane.webView(), "Math.max(...Array.from(document.querySelectorAll("
                                 "'mark[data-orvik-find]')).map(m => +m.dataset.orvikFind))")
            .toInt();
    EXPECT_EQ(lastMarked, 199999);

    // Escape takes the marks away; a new search is stopped by a new document at once.
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == 0; }, EngineTimeout));
    pane.openFind();
    field()->clear();
    QTest::keyClicks(field(), "obla"); // from the view on: near the end, where the last step led
    ASSERT_TRUE(QTest::qWaitFor([&] { return count().endsWith(" / 200000"); }, EngineTimeout));
    EXPECT_GT(count().section(' ', 0, 0).toInt(), 190000) << count().toStdString();
    ASSERT_TRUE(navigateAndLoad(content("other.html")));
    EXPECT_TRUE(counted("1 / 1"));
}

} // namespace

namespace {

// What a screen reader is told of the pane: the document by its title, every control by name,
// in the current language.
TEST_F(PaneTest, ScreenReadersHearTheDocumentAndTheControlsByName)
{
    dir.write("data/page.html",
              "<!doctype html><meta charset=utf-8><title>Kupa</title><p>text</p>");
    dir.copyIn(ORVIK_FIXTURES "/video", "data");
    const auto name = [](QObject *object) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        return face ? face->text(QAccessible::Name) : QString();
    };
    for (const std::uint8_t language : {lang_CZ, lang_EN}) {
        Language = language;
        pane.applyLanguage(Language);
        ASSERT_TRUE(navigateAndLoad(content("page.html")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return name(pane.webView()) == "Kupa"; }, EngineTimeout));
        ASSERT_TRUE(pane.webView()->focusProxy());
        EXPECT_EQ(name(pane.webView()->focusProxy()), "Kupa"); // where Tab puts the focus
        pane.openFind();
        const bool czech = language == lang_CZ;
        for (const auto &[object, czechName, englishName] :
             {std::tuple{"findBar", "Hledání na stránce", "Find in page"},
              {"findField", "Najít na stránce", "Find in page"},
              {"findPrevious", "Předchozí výskyt", "Previous match"},
              {"findNext", "Další výskyt", "Next match"},
              {"findClose", "Zavřít hledání", "Close the find bar"}})
            EXPECT_EQ(name(pane.findChild<QWidget *>(object)),
                      QString::fromUtf8(czech ? czechName : englishName))
                << object;
        pane.closeFind();

        pane.Navigate(content("clip.avi"));
        EXPECT_EQ(name(pane.webView()), "clip.avi");
        EXPECT_EQ(name(pane.findChild<QWidget *>("playButton")),
                  czech ? QString::fromUtf8("Přehrát / pozastavit") : "Play / pause");
        EXPECT_EQ(name(pane.findChild<QWidget *>("positionSlider")), czech ? "Pozice" : "Position");
    }
}

} // namespace
