// The document pane with the real browser engine and media player: pages, videos and notices.
#include "windows/document_pane.h"

#include "core/support_unit.h"
#include "support/temp_folder.h"

#include <QMediaPlayer>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr int engineTimeout = 30000; // the first page also starts the engine's processes

// Runs a script in the shown page and waits for its result.
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    auto result = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(script, [result](const QVariant &value) { *result = value; });
    if (!QTest::qWaitFor([&] { return result->has_value(); }, engineTimeout))
        return {};
    return **result;
}

QString shownText(QWebEngineView *view)
{
    return evaluate(view, QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

class DocumentPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobals();
        pane.resize(640, 480);
        pane.show();
    }
    void TearDown() override { ResetGlobals(); }

    // Navigates and waits until the web view has finished; false when it failed or never did.
    bool navigateAndLoad(const std::string &path)
    {
        QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
        pane.Navigate(path);
        if (!QTest::qWaitFor([&] { return !loaded.isEmpty(); }, engineTimeout))
            return false;
        return loaded.takeFirst().at(0).toBool();
    }

    DocumentPane pane;
    TempFolder folder;
};

TEST_F(DocumentPaneTest, ShowsAPageWithTheStylesAndPicturesBesideIt)
{
    const std::string title = ORVIK_FIXTURES "/mini/data/title.html";
    ASSERT_TRUE(navigateAndLoad(title));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Page);
    EXPECT_EQ(pane.lastPath(), title);
    EXPECT_EQ(pane.webView()->url().toString().toStdString(),
              QUrl::fromLocalFile(QString::fromStdString(title)).toString().toStdString());
    EXPECT_TRUE(shownText(pane.webView()).contains("Title page"));

    // Collection pages link a style sheet and pictures by relative paths.
    folder.write("style.css", "p { color: rgb(1, 2, 3); }");
    folder.write("data/pictures/dot.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'/>");
    folder.write("data/page.html", "<!doctype html><link rel=stylesheet href=../style.css>"
                                   "<p>text</p><img src=pictures/dot.svg>");
    ASSERT_TRUE(navigateAndLoad(folder.file("data/page.html")));
    EXPECT_EQ(evaluate(pane.webView(),
                       "getComputedStyle(document.querySelector('p')).color")
                  .toString(),
              "rgb(1, 2, 3)");
    EXPECT_EQ(evaluate(pane.webView(), "document.querySelector('img').naturalWidth").toInt(), 7);
}

TEST_F(DocumentPaneTest, ReadsThePageAfreshOnEveryNavigation)
{
    folder.write("page.html", "<!doctype html><p>first version</p>");
    ASSERT_TRUE(navigateAndLoad(folder.file("page.html")));
    EXPECT_EQ(shownText(pane.webView()), "first version");

    folder.write("page.html", "<!doctype html><p>second version</p>");
    ASSERT_TRUE(navigateAndLoad(folder.file("page.html")));
    EXPECT_EQ(shownText(pane.webView()), "second version");
}

struct MissingCase {
    std::uint8_t language;
    const char *name;
    bool folderOfThatName;
    const char *heading;
};

class MissingDocumentTest : public DocumentPaneTest,
                            public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDocumentTest, ShowsANoticeThatNamesTheFile)
{
    const MissingCase &c = GetParam();
    Language = c.language;
    if (c.folderOfThatName)
        folder.mkdir(c.name);
    const std::string path = folder.file(c.name);

    ASSERT_TRUE(navigateAndLoad(path));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    EXPECT_EQ(pane.lastPath(), path);
    const QString text = shownText(pane.webView());
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(path))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDocumentTest,
    testing::Values(MissingCase{0, "abcCZ0.html", false, "Dokument nebyl nalezen"},
                    MissingCase{1, "abcEN0.html", false, "Document not found"},
                    MissingCase{2, "abc0.html", false, "Document not found"},
                    MissingCase{1, "abcEN1.html", true, "Document not found"},
                    MissingCase{0, "abcV0.avi", false, "Dokument nebyl nalezen"},
                    MissingCase{1, "a <b>&amp; b.html", false, "Document not found"}));

TEST_F(DocumentPaneTest, PlaysAVideoWithItsControlsAndStopsItForAPage)
{
    pane.Navigate(ORVIK_FIXTURES "/video/clip.avi");
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Video);
    QPointer<QMediaPlayer> player = pane.player();
    ASSERT_TRUE(player);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->duration() > 0; }, engineTimeout))
        << player->errorString().toStdString();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);

    auto *slider = pane.findChild<QSlider *>("positionSlider");
    auto *playButton = pane.findChild<QToolButton *>("playButton");
    ASSERT_TRUE(slider && playButton);
    EXPECT_EQ(slider->maximum(), player->duration());

    playButton->click();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PausedState);
    slider->setSliderPosition(600); // as a drag of the handle does
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() >= 600; }, engineTimeout));

    folder.write("page.html", "<!doctype html><p>page</p>");
    pane.Navigate(folder.file("page.html"));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Page);
    EXPECT_EQ(pane.player(), nullptr);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
}

TEST_F(DocumentPaneTest, ShowsANoticeForAVideoThatCannotBeDecoded)
{
    Language = lang_CZ;
    folder.write("abcV0.avi", "this is text, not a video\n");
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    pane.Navigate(folder.file("abcV0.avi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, engineTimeout));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    const QString text = shownText(pane.webView());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Video nelze přehrát"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(folder.file("abcV0.avi"))));
}

} // namespace
