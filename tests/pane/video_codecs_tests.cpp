// The video formats an author can use: AVI files with the codecs of older collections and of
// today, each played in the pane to its picture, as the README promises; a codec the system
// cannot decode gets the notice, never a blank or a crash.

#include "pane_fixture.h"

#include "pane/video_player.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

struct Codec {
    const char *file; // in tests/fixtures/codecs: a second of yellow, with sound where named
    bool plays;
    bool sound = false;
};

class VideoCodecTest : public PaneTest, public testing::WithParamInterface<Codec> {};

TEST_P(VideoCodecTest, PlaysToItsPictureOrShowsTheNotice)
{
    dir.copyIn(ORVIK_FIXTURES "/codecs", "data");
    dir.write("data/page.html", "<!doctype html><p>page</p>");
    ASSERT_TRUE(navigateAndLoad(content("page.html")));
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    pane.Navigate(content(GetParam().file));
    ASSERT_EQ(pane.showing(), DocumentPane::Showing::Video);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.player() != nullptr; }, EngineTimeout));
    QPointer<VideoPlayer> player = pane.player();
    if (!GetParam().plays) {
        // The player goes once it has failed, and the notice takes its place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, EngineTimeout));
        EXPECT_EQ(pane.showing(), DocumentPane::Showing::Notice);
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player || player->length() > 0; }, EngineTimeout));
    ASSERT_TRUE(player) << "the video failed";
    EXPECT_EQ(player->error().toStdString(), "");
    QWidget *screen = pane.findChild<QWidget *>("videoScreen");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(showsPicture(screen)) << "no picture";
    EXPECT_EQ(pane.showing(), DocumentPane::Showing::Video);
    EXPECT_EQ(player->hasAudio(), GetParam().sound);

    // Ended before the test ends, so that no decoding thread is left running at exit.
    pane.Navigate(content("page.html"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isNull(); }, EngineTimeout));
}

INSTANTIATE_TEST_SUITE_P(Avi, VideoCodecTest,
                         testing::Values(Codec{"mpeg4-mp3.avi", true, true},
                                         Codec{"msmpeg4v3-mp2.avi", true, true},
                                         Codec{"mjpeg-pcm.avi", true, true},
                                         Codec{"cinepak.avi", true}, Codec{"msvideo1.avi", true},
                                         Codec{"rawvideo.avi", true}, Codec{"h264.avi", false}),
                         [](const auto &info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
