// The document pane with the real browser engine and media player: pages, videos and notices.
#include "pane_fixture.h"

#include "core/support_unit.h"
#include "pane/video_player.h"
#include "platform/collection_folder.h"
#include "viewer/collection_url.h"

#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unistd.h>

namespace {

// Writes small documents into the content folder, sends the pane to them and compares what the
// pane reports with what the engine rendered. Pages load asynchronously, so rendered text is read
// only after navigateAndLoad or a wait for pageLoaded. A video gets its player once the event loop
// turns, and is followed by polling the player's state, length and position. The global Language
// decides the wording of notices, so the tests that check that wording set it before they
// navigate. Printing ends with the printed signal.
TEST_F(PaneTest, ShowsAPageWithTheStylesAndPicturesBesideIt)
{
    const std::string title = content("title.html");
    dir.write("data/title.html", "<!doctype html><title>T</title><p>Title page</p>");
    ASSERT_TRUE(navigateAndLoad(title));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Page);
    EXPECT_EQ(pane.lastPath(), title);
    EXPECT_EQ(pane.webView()->url(), QUrl("orvik://data/title.html"));
    EXPECT_TRUE(ShownText(pane.webView()).contains("Title page"));

    // Collection pages link a style sheet and pictures by relative paths, also in subfolders.
    dir.write("data/style.css", "p { color: rgb(1, 2, 3); }");
    dir.write("data/pictures/dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='7' height='5'/>");
    // From data/sub the "../" leads back to data, so these paths climb a level and still stay
    // within the content folder.
    dir.write("data/sub/page.html", "<!doctype html><link rel=stylesheet href=../style.css>"
                                    "<p>text</p><img src=../pictures/dot.svg>");
    ASSERT_TRUE(navigateAndLoad(content("sub/page.html")));
    // The computed colour shows that the style sheet was applied and not merely found; no default
    // style gives rgb(1, 2, 3).
    EXPECT_EQ(
        Evaluate(pane.webView(), "getComputedStyle(document.querySelector('p')).color").toString(),
        "rgb(1, 2, 3)");
    EXPECT_EQ(Evaluate(pane.webView(), "document.querySelector('img').naturalWidth").toInt(), 7);
}

// Both navigations go to the same address, so a copy kept by the engine would show the first
// version again.
TEST_F(PaneTest, ReadsThePageAfreshOnEveryNavigation)
{
    dir.write("data/page.html", "<!doctype html><p>first version</p>");
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    EXPECT_EQ(ShownText(pane.webView()), "first version");

    dir.write("data/page.html", "<!doctype html><p>second version</p>");
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    EXPECT_EQ(ShownText(pane.webView()), "second version");
}

// The bytes tell the code pages apart: F8 is "ř" in Windows-1250 but "ø" in Windows-1252, and
// alone it is no valid UTF-8. Any other reading therefore gives a different text.
TEST_F(PaneTest, PagesWithoutACharsetAreReadAsWindows1250)
{
    // "Příliš žluťoučký kůň" in Windows-1250, without a byte-order mark or <meta charset>.
    dir.write("data/old.html", "<p>P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2</p>");
    ASSERT_TRUE(navigateAndLoad(content("old.html")));
    EXPECT_EQ(ShownText(pane.webView()), QString::fromUtf8("Příliš žluťoučký kůň"));
}

// One row says what to put at a name, in which language to ask for it, and which two texts the
// notice must then contain.
struct NoticeCase {
    const char *label;
    // 0 gives the Czech texts and 1 the English; the row with 2 shows that a further number falls
    // back to English.
    std::uint8_t language;
    const char *name; // inside the content folder unless it begins with '/'
    // What is put at the name before the pane goes there. Nothing leaves the name without a file.
    enum { Nothing, Folder, File, LinkOutside, Huge } make;
    const char *heading;
    // The sentence carries the reason: the file is missing, does not belong to the collection, or
    // is too large.
    const char *sentence;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// NoticeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NoticeCase &c, std::ostream *out)
{
    *out << c.label;
}

class NoticeTest : public PaneTest, public testing::WithParamInterface<NoticeCase> {};

// Prepares what the row asks for, goes there and checks the notice. The pane must still report the
// path it was asked for, although it shows something else.
TEST_P(NoticeTest, NamesWhatCannotBeShown)
{
    const NoticeCase &c = GetParam();
    Language = c.language;
    // "/beside.html" becomes a file directly in the test's folder, next to the content folder,
    // while "../beside.html" is joined to the content folder and climbs out of it.
    const std::string path = c.name[0] == '/' ? dir.path() + (c.name + 1) : content(c.name);
    if (c.make == NoticeCase::Folder)
        dir.mkdir("data/" + std::string(c.name));
    // A real file stands there, so the notice has to come from its place or its kind and not from
    // its absence. The write takes a path relative to the test's folder, hence the prefix is cut
    // off.
    if (c.make == NoticeCase::File)
        dir.write(path.substr(dir.path().size()), "#!/bin/sh\necho hello\n");
    if (c.make == NoticeCase::Huge) { // sparse: no disk is filled
        dir.write(path.substr(dir.path().size()), "<p>secret</p>");
        // One byte over the limit is the smallest size that must be refused. Lengthening keeps the
        // text at the start, so the word "secret" would show if the page were loaded after all.
        ASSERT_EQ(::truncate(path.c_str(), off_t(MaxPageFileBytes) + 1), 0);
    }
    if (c.make == NoticeCase::LinkOutside) {
        dir.write("secret.html", "<p>secret</p>");
        // The link has an acceptable name inside the content folder; only its target lies outside.
        ASSERT_EQ(::symlink(dir.file("secret.html").c_str(), path.c_str()), 0);
    }

    ASSERT_TRUE(navigateAndLoad(path));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    EXPECT_EQ(pane.lastPath(), path);
    const QString text = ShownText(pane.webView());
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.sentence))) << text.toStdString();
    // The path must be readable exactly as it is: "a <b>&amp; b.html" shows its tag and entity as
    // characters, which works only if the notice escapes them.
    EXPECT_TRUE(text.contains(QFile::decodeName(QByteArray::fromStdString(path))))
        << text.toStdString();
    EXPECT_FALSE(text.contains("secret"));
}

// The labels become parts of the test names, so each must be unique and made of ASCII letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeTest,
    testing::Values(
        NoticeCase{"Czech", 0, "abcCZ0.html", NoticeCase::Nothing, "Dokument nebyl nalezen",
                   "Tento soubor neexistuje:"},
        NoticeCase{"English", 1, "abcEN0.html", NoticeCase::Nothing, "Document not found",
                   "This file does not exist:"},
        NoticeCase{"OtherLanguage", 2, "abc0.html", NoticeCase::Nothing, "Document not found",
                   "This file does not exist:"},
        NoticeCase{"FolderOfThatName", 1, "abcEN1.html", NoticeCase::Folder, "Document not found",
                   "This file does not exist:"},
        NoticeCase{"Video", 0, "abcV0.avi", NoticeCase::Nothing, "Dokument nebyl nalezen",
                   "Tento soubor neexistuje:"},
        NoticeCase{"NameWithMarkup", 1, "a <b>&amp; b.html", NoticeCase::Nothing,
                   "Document not found", "This file does not exist:"},
        NoticeCase{"OutsideTheFolder", 1, "/beside.html", NoticeCase::File, "Document not found",
                   "This is no document of the collection:"},
        NoticeCase{"DotDotEscape", 0, "../beside.html", NoticeCase::File, "Dokument nebyl nalezen",
                   "Tento dokument do sbírky nepatří:"},
        NoticeCase{"LinkLeadingOutside", 1, "escape.html", NoticeCase::LinkOutside,
                   "Document not found", "This is no document of the collection:"},
        NoticeCase{"NoKindThePaneShows", 1, "run.sh", NoticeCase::File, "Document not found",
                   "This is no document of the collection:"},
        NoticeCase{"VideoLinkLeadingOutside", 1, "escapeV0.avi", NoticeCase::LinkOutside,
                   "Document not found", "This is no document of the collection:"},
        NoticeCase{"PageBeyondTheSizeLimit", 1, "hugeEN0.html", NoticeCase::Huge,
                   "The document cannot be shown", "This file is too large to be shown:"},
        NoticeCase{"PageBeyondTheSizeLimitCzech", 0, "hugeCZ0.html", NoticeCase::Huge,
                   "Dokument nelze zobrazit", "Tento soubor je pro zobrazení příliš velký:"}),
    [](const testing::TestParamInfo<NoticeCase> &info) { return std::string(info.param.label); });

// The pane is not sent anywhere a second time: applyLanguage alone has to load the notice again.
// The spy is created after the first load, so it hears only of the second.
TEST_F(PaneTest, ANoticeOnScreenFollowsTheLanguage)
{
    Language = lang_EN;
    ASSERT_TRUE(navigateAndLoad(content("abcEN0.html")));
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    Language = lang_CZ;
    pane.applyLanguage(Language);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, EngineTimeout));
    EXPECT_TRUE(ShownText(pane.webView()).contains(QString::fromUtf8("Dokument nebyl nalezen")));
}

TEST_F(PaneTest, PlaysAVideoWithItsControlsAndStopsItForAPage)
{
    // As in the viewer: a page first, then a video button, which navigates twice to the video.
    dir.write("data/page.html", "<!doctype html><p>page</p>");
    dir.copyIn(ORVIK_FIXTURES "/video", "data");
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    pane.Navigate(content("clip.avi"));
    pane.Navigate(content("clip.avi"));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Video);
    // One player for the two, once the event loop turns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.player() != nullptr; }, EngineTimeout));
    // A QPointer turns null when its object is destroyed, which the last check of this test relies
    // on.
    QPointer<VideoPlayer> player = pane.player();
    EXPECT_EQ(pane.findChildren<VideoPlayer *>().size(), 1);
    // The length is known only once the media has been opened. The checks of the slider below
    // depend on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->length() > 0; }, EngineTimeout))
        << player->error().toStdString();
    EXPECT_EQ(player->state(), VideoPlayer::State::Playing);

    // The picture reaches the screen: the middle of the test pattern is yellow, not black.
    QWidget *screen = pane.findChild<QWidget *>("videoScreen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(showsPicture(screen));

    auto *slider = pane.findChild<QSlider *>("positionSlider");
    auto *playButton = pane.findChild<QToolButton *>("playButton");
    ASSERT_TRUE(slider && playButton);
    // The slider counts in the player's own unit, so 2500 on it can be compared directly with
    // position().
    EXPECT_EQ(slider->maximum(), player->length());

    playButton->click();
    EXPECT_EQ(player->state(), VideoPlayer::State::Paused);
    slider->setSliderPosition(2500); // as a drag of the handle does
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() >= 2500; }, EngineTimeout));

    // Played to its end, the video starts again from the beginning.
    slider->setSliderPosition(slider->maximum() - 300);
    playButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->state() == VideoPlayer::State::Ended; },
                                EngineTimeout));
    playButton->click();
    EXPECT_EQ(player->state(), VideoPlayer::State::Playing);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->position() < 2500; }, EngineTimeout));

    pane.Navigate(content("page.html"));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Page);
    // The pane gives up its player at once, while the object itself lives until the event loop
    // turns; the two are checked separately.
    EXPECT_EQ(pane.player(), nullptr);
    // The player is discarded, which ends the video, once the event loop has turned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isNull(); }, EngineTimeout));
}

TEST_F(PaneTest, ShowsANoticeForAVideoThatCannotBeDecoded)
{
    Language = lang_CZ;
    // The name promises a video and the file exists, so the failure comes only when the player
    // tries to open it.
    dir.write("data/abcV0.avi", "this is text, not a video\n");
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    pane.Navigate(content("abcV0.avi"));
    // Navigate starts with the video, and the notice replaces it later. Its page being loaded is
    // the sign that this has happened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, EngineTimeout));
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
    const QString text = ShownText(pane.webView());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Video nelze přehrát"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(content("abcV0.avi"))));
}

} // namespace

namespace {

TEST_F(PaneTest, PrintsThePageToAPdfFileWithItsText)
{
    dir.write("data/cloudsCZ0.html",
              "<!doctype html><meta charset=utf-8><title>Oblaka</title>"
              "<h1>Co jsou oblaka</h1><p>Oblak je viditelný shluk kapiček.</p>");
    ASSERT_TRUE(navigateAndLoad(content("cloudsCZ0.html")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.file("printed.pdf")));
    // The printer is passed by pointer and the result comes later by signal, so the printer has to
    // live until the signal has arrived.
    QSignalSpy printed(&pane, &DocumentPane::printed);
    ASSERT_TRUE(pane.print(&printer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printed.isEmpty(); }, EngineTimeout));
    EXPECT_TRUE(printed[0][0].toBool());

    QProcess text;
    // pdftotext has to be installed where the tests run; "-" sends the text to standard output. If
    // it cannot be started, the wait below fails.
    text.start("pdftotext", {QString::fromStdString(dir.file("printed.pdf")), "-"});
    ASSERT_TRUE(text.waitForFinished(EngineTimeout));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QString::fromUtf8("Co jsou oblaka"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("viditelný shluk"))) << out.toStdString();
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    EXPECT_EQ(out.count(QChar('\f')), 1) << "one page";

    // A video prints nothing.
    dir.copyIn(ORVIK_FIXTURES "/video", "data");
    // The pane counts as showing a video as soon as Navigate returns, so print can be tried
    // without a wait.
    pane.Navigate(content("clip.avi"));
    EXPECT_FALSE(pane.print(&printer));
}

} // namespace

namespace {

// Each name holds characters with a meaning in an address. Unescaped, "a#b?c%d.html" would end at
// the "#" and ask for a file called "a". The text is checked too, since it proves that the right
// file was read.
TEST_F(PaneTest, ShowsPagesWhoseNamesNeedEscaping)
{
    for (const char *name :
         {"with space.html", "přehled oblaků.html", "a#b?c%d.html", "x&y;z.html"}) {
        dir.write(std::string("data/") + name, "<!doctype html><p>shown</p>");
        ASSERT_TRUE(navigateAndLoad(content(name))) << name;
        EXPECT_EQ(pane.showing(), DocumentPane::Showing::Page) << name;
        EXPECT_EQ(ShownText(pane.webView()), "shown") << name;
    }
}

} // namespace
