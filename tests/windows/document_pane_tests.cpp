// The document pane with the real browser engine and media player: pages, videos and notices.
#include "windows/document_pane.h"

#include "core/support_unit.h"
#include "support/temp_folder.h"

#include <QImage>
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
#include <ostream>
#include <string>

namespace {

constexpr int engineTimeout = 30000; // the first page also starts the engine's processes

// Runs a script in the shown page and waits for its result.
QVariant evaluate(QWebEngineView *view, const QString &script)
{
    // The callback shares ownership, so an answer that comes after the timeout still has somewhere
    // to go. The optional tells "no answer yet" from a script that returned nothing.
    auto result = std::make_shared<std::optional<QVariant>>();
    view->page()->runJavaScript(script, [result](const QVariant &value) { *result = value; });
    // Waiting runs the event loop, which delivers the answer. On a timeout the caller gets an
    // invalid QVariant, which converts to an empty string or 0.
    if (!QTest::qWaitFor([&] { return result->has_value(); }, engineTimeout))
        return {};
    return **result;
}

QString shownText(QWebEngineView *view)
{
    // A document without a body gives an empty text instead of a script error.
    return evaluate(view, QStringLiteral("document.body ? document.body.innerText : ''"))
        .toString();
}

class DocumentPaneTest : public testing::Test {
  protected:
    void SetUp() override
    {
        ResetGlobals();
        pane.resize(640, 480);
        pane.show();
    }
    // Some tests change Language; the reset keeps that from reaching the next test.
    void TearDown() override { ResetGlobals(); }

    // Navigates and waits until the web view has finished; false when it failed or never did.
    bool navigateAndLoad(const std::string &path)
    {
        // The spy is attached before navigating, so that even a signal sent at once is caught.
        QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
        pane.Navigate(path);
        if (!QTest::qWaitFor([&] { return !loaded.isEmpty(); }, engineTimeout))
            return false;
        // The signal's first argument tells whether the load succeeded.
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
    // The expected address also goes through QUrl, so both sides are written with the same
    // escapes.
    EXPECT_EQ(pane.webView()->url().toString().toStdString(),
              QUrl::fromLocalFile(QString::fromStdString(title)).toString().toStdString());
    EXPECT_TRUE(shownText(pane.webView()).contains("Title page"));

    // Collection pages link a style sheet and pictures by relative paths.
    folder.write("style.css", "p { color: rgb(1, 2, 3); }");
    // The width of 7 is what the script reads back below; a picture that failed to load would
    // report 0.
    folder.write("data/pictures/dot.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'/>");
    // The page lies in data/, so the style sheet is one level up and the picture one level down.
    // Both resolve only if the page is loaded with its own address as the base.
    folder.write("data/page.html", "<!doctype html><link rel=stylesheet href=../style.css>"
                                   "<p>text</p><img src=pictures/dot.svg>");
    ASSERT_TRUE(navigateAndLoad(folder.file("data/page.html")));
    EXPECT_EQ(
        evaluate(pane.webView(), "getComputedStyle(document.querySelector('p')).color").toString(),
        "rgb(1, 2, 3)");
    EXPECT_EQ(evaluate(pane.webView(), "document.querySelector('img').naturalWidth").toInt(), 7);
}

TEST_F(DocumentPaneTest, ReadsThePageAfreshOnEveryNavigation)
{
    folder.write("page.html", "<!doctype html><p>first version</p>");
    ASSERT_TRUE(navigateAndLoad(folder.file("page.html")));
    EXPECT_EQ(shownText(pane.webView()), "first version");

    // Same path, new content: a copy kept from the first load would still show the old text.
    folder.write("page.html", "<!doctype html><p>second version</p>");
    ASSERT_TRUE(navigateAndLoad(folder.file("page.html")));
    EXPECT_EQ(shownText(pane.webView()), "second version");
}

// One row of the test below: the language to set, the file name to ask for, and the heading the
// notice must carry.
struct MissingCase {
    const char *label;
    std::uint8_t language;
    const char *name;
    bool folderOfThatName;
    const char *heading;
};

// GoogleTest finds this by its name and uses it in messages, where it would otherwise print the
// bytes of the struct.
void PrintTo(const MissingCase &c, std::ostream *out)
{
    *out << c.label;
}

// Adds the parameter to the pane fixture, so the cases use the same set-up and navigateAndLoad.
class MissingDocumentTest : public DocumentPaneTest,
                            public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDocumentTest, ShowsANoticeThatNamesTheFile)
{
    const MissingCase &c = GetParam();
    // Set before navigating, because the notice is worded in the language in force; language 2
    // gets the English heading.
    Language = c.language;
    // Here the path does exist, but as a folder, which must count as a missing document.
    if (c.folderOfThatName)
        folder.mkdir(c.name);
    const std::string path = folder.file(c.name);

    // The notice is itself a page in the web view, so the load succeeds although the document is
    // missing.
    ASSERT_TRUE(navigateAndLoad(path));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    EXPECT_EQ(pane.lastPath(), path);
    const QString text = shownText(pane.webView());
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << text.toStdString();
    // Compares the text as displayed. For the name with markup this holds only if the notice
    // escapes it: unescaped, <b> would vanish as a tag and &amp; would shrink to &.
    EXPECT_TRUE(text.contains(QString::fromStdString(path))) << text.toStdString();
}

// The label becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingDocumentTest,
    testing::Values(MissingCase{"Czech", 0, "abcCZ0.html", false, "Dokument nebyl nalezen"},
                    MissingCase{"English", 1, "abcEN0.html", false, "Document not found"},
                    MissingCase{"OtherLanguage", 2, "abc0.html", false, "Document not found"},
                    MissingCase{"FolderOfThatName", 1, "abcEN1.html", true, "Document not found"},
                    MissingCase{"Video", 0, "abcV0.avi", false, "Dokument nebyl nalezen"},
                    MissingCase{"NameWithMarkup", 1, "a <b>&amp; b.html", false,
                                "Document not found"}),
    [](const testing::TestParamInfo<MissingCase> &info) { return std::string(info.param.label); });

TEST_F(DocumentPaneTest, PlaysAVideoWithItsControlsAndStopsItForAPage)
{
    // As in the viewer: a page first, then a video button, which navigates twice to the video.
    folder.write("page.html", "<!doctype html><p>page</p>");
    ASSERT_TRUE(navigateAndLoad(folder.file("page.html")));
    pane.Navigate(ORVIK_FIXTURES "/video/clip.avi");
    pane.Navigate(ORVIK_FIXTURES "/video/clip.avi");
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Video);
    // A QPointer turns null when its object is deleted, which the last check of this test relies
    // on.
    QPointer<QMediaPlayer> player = pane.player();
    ASSERT_TRUE(player);
    // The duration becomes known only once the player has read the file, hence the wait; on
    // failure the player's own error text is printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->duration() > 0; }, engineTimeout))
        << player->errorString().toStdString();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);

    // The picture reaches the screen: the middle of the test pattern is yellow, not black.
    QWidget *screen = pane.findChild<QWidget *>("videoScreen");
    ASSERT_TRUE(screen);
    // Frames arrive some time after playback starts, so the grab is repeated until one shows. Pure
    // yellow has a lightness of about 127 and black 0, so 100 separates them.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shot = screen->grab().toImage();
            return shot.pixelColor(shot.rect().center()).lightness() > 100;
        },
        engineTimeout));

    auto *slider = pane.findChild<QSlider *>("positionSlider");
    auto *playButton = pane.findChild<QToolButton *>("playButton");
    ASSERT_TRUE(slider && playButton);
    // The slider counts in the player's milliseconds, so slider positions and player positions can
    // be compared directly.
    EXPECT_EQ(slider->maximum(), player->duration());

    // The one button switches between playing and pausing, so each click below depends on the
    // state left by the one before.
    playButton->click();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PausedState);
    slider->setSliderPosition(2500); // as a drag of the handle does
    // Playback is paused, so during this wait the position moves through the slider, not by
    // running on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() >= 2500; }, engineTimeout));

    // Played to its end, the video starts again from the beginning.
    slider->setSliderPosition(slider->maximum() - 300);
    // Resuming 300 ms before the end keeps the wait for the end short.
    playButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->mediaStatus() == QMediaPlayer::EndOfMedia; },
                                engineTimeout));
    playButton->click();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    // The position stood at the end, so a value below 2500 shows that the video was rewound and
    // not merely resumed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() < 2500; }, engineTimeout));

    pane.Navigate(folder.file("page.html"));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Page);
    // The pane gives up its player at once, before the object itself is gone.
    EXPECT_EQ(pane.player(), nullptr);
    // The player is discarded, which ends the video, once the event loop has turned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isNull(); }, engineTimeout));
}

TEST_F(DocumentPaneTest, ShowsANoticeForAVideoThatCannotBeDecoded)
{
    Language = lang_CZ;
    // The file exists, so the notice must come from the player's failure to decode it, not from
    // the check for a missing file.
    folder.write("abcV0.avi", "this is text, not a video\n");
    // Here the signal means that the notice has finished loading, which happens only after the
    // player has reported its error.
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    pane.Navigate(folder.file("abcV0.avi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, engineTimeout));
    // The pane has left the video for the notice by itself, without another navigation.
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    const QString text = shownText(pane.webView());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Video nelze přehrát"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(folder.file("abcV0.avi"))));
}

} // namespace
