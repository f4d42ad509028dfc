// The spot in a page on the real pane: Back and Forward come back to where the reader was, a
// link's "#part" is kept as a step's spot, and the other language opens at the same spot.
#include "main_window_fixture.h"

#include "pane/document_pane.h"
#include "support/page_script.h"
#include "windows/options_unit.h"
#include "windows/radio_group.h"

#include <QRadioButton>
#include <QTest>
#include <QWebEngineView>

#include <cmath>

namespace {

// A page far longer than the window, with a part named "part" at about the given share of it.
std::string longPage(const char *word, double partAt)
{
    std::string page = "<html><body>";
    const int paragraphs = 200;
    for (int i = 0; i < paragraphs; ++i) {
        if (i == static_cast<int>(partAt * paragraphs))
            page += "<h2 id=part>The part</h2>";
        page += "<p>" + std::string(word) + " " + std::to_string(i) + "</p>";
    }
    return page + "</body></html>";
}

class PagePositionTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        dir.write("data/birdsEN0.html", longPage("tit", 0.6));
        dir.write("data/birdsCZ0.html", longPage("sýkora", 0.3));
        dir.write("data/owlEN0.html", longPage("owl", 0.8));
    }

    QWebEngineView *view() const { return main->WebBrowser->webView(); }
    // Asks the document itself: the view's address changes before the page is there.
    bool loaded(const std::string &file)
    {
        return QTest::qWaitFor(
            [&] {
                return shownFile() == file && !view()->page()->isLoading() &&
                       Evaluate(view(), QStringLiteral("document.readyState == 'complete' ? "
                                                       "location.pathname : ''"))
                               .toString() == QString::fromStdString("/" + file);
            },
            EngineTimeout);
    }
    // How far down the page the window's top is, as the page itself tells it.
    double scrolled() const
    {
        return Evaluate(view(),
                        QStringLiteral("window.scrollY / document.documentElement.scrollHeight"))
            .toDouble();
    }
    double partTop() const
    {
        return Evaluate(view(), QStringLiteral("(document.getElementById('part')"
                                               ".getBoundingClientRect().top + window.scrollY)"
                                               " / document.documentElement.scrollHeight"))
            .toDouble();
    }
    // Waits until the page stands near fraction, as the reader sees it.
    bool standsAt(double fraction)
    {
        return QTest::qWaitFor([&] { return std::abs(scrolled() - fraction) < 0.01; },
                               EngineTimeout);
    }
    void scrollTo(double fraction)
    {
        Evaluate(view(), QStringLiteral("window.scrollTo(0, %1 * "
                                        "document.documentElement.scrollHeight)")
                             .arg(fraction));
        // The pane knows it once the engine has told the new scroll.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::abs(main->WebBrowser->position().fraction - fraction) < 0.01; },
            EngineTimeout))
            << main->WebBrowser->position().fraction;
    }
    void ask(const char *url)
    {
        emit main->WebBrowser->navigationAsked(QUrl(QString::fromLatin1(url)), LinkOrigin::Click);
    }
    void alt(Qt::Key key) { QTest::keyClick(main.get(), key, Qt::AltModifier); }
};

TEST_F(PagePositionTest, BackReturnsToTheSameLineAndForwardToTheAnchor)
{
    start();
    main->resize(1000, 600);
    clickNode("Tits");
    ASSERT_TRUE(loaded("birdsEN0.html"));
    scrollTo(0.5);

    ask("orvik://data/owlEN0.html#part");
    ASSERT_TRUE(loaded("owlEN0.html"));
    ASSERT_TRUE(standsAt(partTop()));
    EXPECT_EQ(main->WebBrowser->position().anchor, "part");

    alt(Qt::Key_Left);
    ASSERT_TRUE(loaded("birdsEN0.html"));
    EXPECT_TRUE(standsAt(0.5)) << scrolled();
    EXPECT_EQ(view()->url().fragment(), QString());

    alt(Qt::Key_Right);
    ASSERT_TRUE(loaded("owlEN0.html"));
    EXPECT_EQ(view()->url().fragment(), "part");
    EXPECT_TRUE(standsAt(partTop())) << scrolled();

    // Scrolled away from the part, the step keeps the new spot instead.
    scrollTo(0.1);
    EXPECT_TRUE(main->WebBrowser->position().anchor.empty());
    alt(Qt::Key_Left);
    ASSERT_TRUE(loaded("birdsEN0.html"));
    alt(Qt::Key_Right);
    ASSERT_TRUE(loaded("owlEN0.html"));
    EXPECT_TRUE(standsAt(0.1)) << scrolled();
}

TEST_F(PagePositionTest, TheOtherLanguageOpensAtTheSamePartOrAsFarDown)
{
    start();
    main->resize(1000, 600);
    clickNode("Tits");
    ASSERT_TRUE(loaded("birdsEN0.html"));
    ask("orvik://data/birdsEN0.html#part");
    ASSERT_TRUE(loaded("birdsEN0.html"));
    ASSERT_TRUE(standsAt(partTop()));

    // The Czech page has its part elsewhere: the part counts, not how far down it was.
    QTest::mouseClick(options->RG_Language->itemButton(0), Qt::LeftButton);
    ASSERT_TRUE(loaded("birdsCZ0.html"));
    EXPECT_EQ(view()->url().fragment(), "part");
    const double czechPart = partTop();
    EXPECT_LT(czechPart, 0.4);
    EXPECT_TRUE(standsAt(czechPart)) << scrolled();

    // Half way down, without a part in view: half way down the other page too.
    scrollTo(0.5);
    QTest::mouseClick(options->RG_Language->itemButton(1), Qt::LeftButton);
    ASSERT_TRUE(loaded("birdsEN0.html"));
    EXPECT_EQ(view()->url().fragment(), QString());
    EXPECT_TRUE(standsAt(0.5)) << scrolled();
}

} // namespace
