// Switching videos as fast as a reader can click, hundreds of times: the player of the video left
// must never hold up the one that comes next. A watchdog ends the program with a message if the
// window stops answering, instead of letting a hang eat the suite's time.
#include "pane/video_page.h"
#include "pane/video_player.h"

#include "support/watchdog.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fcntl.h>
#include <random>

namespace {

// As the pane hands a video over: open, the handle the page's to keep.
void play(VideoPage &page, const QString &path)
{
    page.play(path, ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
}

TEST(VideoSwitching, NeverHangsHoweverFastVideosFollowEachOther)
{
    const QString clip = QStringLiteral(ORVIK_FIXTURES "/video/clip.avi");
    const QString codecs = QStringLiteral(ORVIK_FIXTURES "/codecs/");
    const QString clips[] = {clip, codecs + "mjpeg-pcm.avi", codecs + "mpeg4-mp3.avi",
                             codecs + "msmpeg4v3-mp2.avi", codecs + "rawvideo.avi"};
    const int steps = qEnvironmentVariableIntValue("ORVIK_VIDEO_SWITCHES") > 0
                          ? qEnvironmentVariableIntValue("ORVIK_VIDEO_SWITCHES")
                          : 300;
    VideoPage page;
    page.resize(320, 240);
    page.show();
    std::minstd_rand random(20270103);
    Watchdog watchdog("switching videos", std::chrono::seconds(20));
    for (int step = 0; step < steps; ++step) {
        watchdog.alive(step);
        const unsigned what = random() % 8;
        const QString &clip = clips[random() % std::size(clips)];
        if (what == 0) {
            page.stop();
        } else {
            play(page, clip);
            if (what == 1)
                play(page, clip); // as a video button does: two navigations at once
        }
        // Sometimes at once, sometimes once the decoder has started, sometimes while it plays.
        const int wait = std::array{0, 0, 1, 5, 20, 60, 150}[random() % 7];
        // As the program's event loop turns, deleted players included.
        QTest::qWait(wait);
    }
    // The last video plays, with one player.
    play(page, clips[0]);
    watchdog.alive(steps);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.player() != nullptr; }, 10000));
    EXPECT_EQ(page.findChildren<VideoPlayer *>().size(), 1);
    page.stop();
    QTest::qWait(100);
}

} // namespace
