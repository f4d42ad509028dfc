// The pane's video player on its own: what it reads, what it cannot play, and seeks asked for at
// any moment, which land where the last one asked and never while the pipeline still loads.

#include "pane/video_player.h"

#include "support/temp_folder.h"

#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int Timeout = 15000;
const char *const Clip = ORVIK_FIXTURES "/video/clip.avi";

int openForReading(const std::string &path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

TEST(VideoPlayer, PlaysTheFileItWasHandedNotWhatItsNameLaterStandsFor)
{
    TempFolder dir;
    dir.copyIn(QStringLiteral(ORVIK_FIXTURES "/video"), "data");
    VideoPlayer player(openForReading(dir.file("data/clip.avi")));
    // The name now stands for something else entirely.
    ASSERT_EQ(::unlink(dir.file("data/clip.avi").c_str()), 0);
    dir.write("data/clip.avi", "this is text, not a video\n");
    player.start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return player.length() > 0 || !player.error().isEmpty(); }, Timeout));
    EXPECT_EQ(player.error().toStdString(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.frame().isNull(); }, Timeout));
    EXPECT_EQ(player.state(), VideoPlayer::State::Playing);
}

struct Unplayable {
    const char *label;
    const char *bytes; // of the file handed over; null for a folder
};

class UnplayableTest : public testing::TestWithParam<Unplayable> {};

TEST_P(UnplayableTest, FailsOnceAndStaysFailed)
{
    TempFolder dir;
    int handle = -1;
    if (GetParam().bytes) {
        dir.write("file", GetParam().bytes);
        handle = openForReading(dir.file("file"));
    } else {
        dir.mkdir("folder");
        handle = openForReading(dir.file("folder"));
    }
    ASSERT_GE(handle, 0);
    VideoPlayer player(handle);
    QSignalSpy failed(&player, &VideoPlayer::failed);
    player.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, Timeout));
    EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
    EXPECT_NE(player.error().toStdString(), "");
    // Nothing it is asked afterwards plays it or reports again.
    player.play();
    player.seek(500);
    player.pause();
    QTest::qWait(200);
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(player.state(), VideoPlayer::State::Failed);
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableTest,
                         testing::Values(Unplayable{"Text", "this is text, not a video\n"},
                                         Unplayable{"Empty", ""},
                                         Unplayable{"RiffHeaderOnly", "RIFF\x04\0\0\0AVI "},
                                         Unplayable{"Folder", nullptr}),
                         [](const auto &info) { return std::string(info.param.label); });

// When the seeks come: while the video loads, one after another while the first has not landed,
// or once it has played to its end.
enum class Moment { Loading, SeekUnderWay, Ended };

struct SeekCase {
    const char *label;
    Moment moment;
    qint64 first, last; // milliseconds into the clip
};

class SeekTest : public testing::TestWithParam<SeekCase> {};

TEST_P(SeekTest, PlaysOnFromWhereTheLastSeekLanded)
{
    const SeekCase &c = GetParam();
    VideoPlayer player(openForReading(Clip));
    player.start();
    if (c.moment != Moment::Loading) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, Timeout));
        ASSERT_GT(player.length(), c.last + 1000);
    }
    if (c.moment == Moment::Ended) {
        player.seek(player.length() - 200);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return player.state() == VideoPlayer::State::Ended; }, Timeout));
    } else {
        player.pause();
    }
    player.seek(c.first);
    player.seek(c.last);
    EXPECT_EQ(player.state(), VideoPlayer::State::Paused);
    EXPECT_EQ(player.position(), c.last);

    // Played on, the first position the pipeline reports is just after the last seek's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isLoaded(); }, Timeout));
    QTest::qWait(300); // the seeks land
    QSignalSpy moved(&player, &VideoPlayer::positionChanged);
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moved.isEmpty(); }, Timeout));
    const qint64 reported = moved.first().first().toLongLong();
    EXPECT_GE(reported, c.last);
    EXPECT_LT(reported, c.last + 1000);
    EXPECT_EQ(player.error().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Moments, SeekTest,
                         testing::Values(SeekCase{"WhileItLoads", Moment::Loading, 1000, 2500},
                                         SeekCase{"WhileTheSeekBeforeIsUnderWay",
                                                  Moment::SeekUnderWay, 500, 3000},
                                         SeekCase{"AfterItEnded", Moment::Ended, 3000, 1500}),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace

namespace {

struct Fetching {
    const char *label;
    const char *text; // %1 stands for the address of a listening server
};

class FetchingTest : public testing::TestWithParam<Fetching> {};

// A "video" that is a playlist or a manifest naming streams elsewhere: the player fails, and
// nothing it names is ever fetched.
TEST_P(FetchingTest, FailsWithoutFetchingWhatTheFileNames)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    TempFolder dir;
    dir.write("data/abcV0.avi", QString::fromUtf8(GetParam().text).arg(address).toStdString());
    VideoPlayer player(openForReading(dir.file("data/abcV0.avi")));
    QSignalSpy failed(&player, &VideoPlayer::failed);
    player.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !failed.isEmpty(); }, Timeout));
    EXPECT_FALSE(server.waitForNewConnection(1000))
        << "the player fetched " << address.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FetchingTest,
    testing::Values(Fetching{"HlsPlaylist", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n"
                                            "#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:4.0,\n%1a.ts\n"
                                            "#EXTINF:4.0,\n%1b.ts\n#EXT-X-ENDLIST\n"},
                    Fetching{"HlsVariants", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=100000\n"
                                            "%1low.m3u8\n"},
                    Fetching{
                        "DashManifest",
                        "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" "
                        "type=\"static\" mediaPresentationDuration=\"PT4S\" "
                        "minBufferTime=\"PT1S\" profiles=\"urn:mpeg:dash:profile:isoff-on-"
                        "demand:2011\"><BaseURL>%1</BaseURL><Period><AdaptationSet "
                        "mimeType=\"video/mp4\"><Representation id=\"1\" bandwidth=\"100000\" "
                        "width=\"32\" height=\"24\" codecs=\"avc1.42c00d\"><BaseURL>v.mp4"
                        "</BaseURL></Representation></AdaptationSet></Period></MPD>\n"}),
    [](const auto &info) { return std::string(info.param.label); });

} // namespace
