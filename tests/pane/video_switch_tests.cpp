// Switching videos as fast as a reader can click, hundreds of times: the player of the video left
// must never hold up the one that comes next. A watchdog ends the program with a message if the
// window stops answering, instead of letting a hang eat the suite's time.
#include "pane/video_page.h"
#include "pane/video_player.h"

#include "support/watchdog.h"

#include <QCoreApplication>
#include <QFile>
#include <QSlider>
#include <QTest>
#include <QToolButton>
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

// The controls worked at every moment of a video's life, most of all while it still loads: a seek
// that meets the decoder linking its outputs once locked both threads for good.
TEST(VideoSwitching, NeverHangsWhateverTheControlsDoWhileVideosComeAndGo)
{
    const QString codecs = QStringLiteral(ORVIK_FIXTURES "/codecs/");
    const QString clips[] = {QStringLiteral(ORVIK_FIXTURES "/video/clip.avi"),
                             codecs + "mjpeg-pcm.avi", codecs + "mpeg4-mp3.avi",
                             codecs + "h264.avi"};
    VideoPage page;
    page.resize(320, 240);
    page.show();
    auto *slider = page.findChild<QSlider *>("positionSlider");
    auto *button = page.findChild<QToolButton *>("playButton");
    ASSERT_TRUE(slider && button);
    std::minstd_rand random(20270104);
    Watchdog watchdog("the video controls", std::chrono::seconds(20));
    for (int step = 0; step < 400; ++step) {
        watchdog.alive(step);
        switch (random() % 7) {
        case 0:
            play(page, clips[random() % std::size(clips)]);
            break;
        case 1:
            button->click();
            break;
        case 2: // a drag of the handle, or a key on the slider
            slider->setSliderPosition(static_cast<int>(random() % 5000));
            break;
        case 3:
            slider->triggerAction(random() % 2 ? QAbstractSlider::SliderPageStepAdd
                                               : QAbstractSlider::SliderToMinimum);
            break;
        case 4:
            slider->triggerAction(QAbstractSlider::SliderToMaximum); // to its end
            break;
        case 5: // what the slider cannot do while the length is not known yet
            if (VideoPlayer *player = page.player())
                player->seek(static_cast<qint64>(random() % 5000));
            break;
        default:
            if (random() % 8 == 0)
                page.stop();
        }
        QTest::qWait(std::array{0, 0, 1, 3, 10, 40}[random() % 6]);
    }
    watchdog.alive(400);
    page.stop();
}

} // namespace
