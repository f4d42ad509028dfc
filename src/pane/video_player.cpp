/*
 * Plays one video by steering a playbin pipeline and turning its bus messages and samples into
 * signals. The relay's events arrive in customEvent, which either drains the bus or takes a frame.
 * Loading ends with the pipeline's first ASYNC_DONE; until then seeks are only remembered, and
 * position is not polled. The first error is final: once m_error is set, play, pause and seek do
 * nothing.
 */
#include "pane/video_player.h"

#include "pane/video_pipeline.h"
#include "pane/video_relay.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace {

QString messageText(GstMessage *message)
{
    GError *error = nullptr;
    gchar *debug = nullptr;
    gst_message_parse_error(message, &error, &debug);
    QString text = QString::fromUtf8(error ? error->message : "the video cannot be decoded");
    g_clear_error(&error);
    g_free(debug);
    return text;
}

} // namespace

VideoPlayer::VideoPlayer(int handle, QObject *parent)
    : QObject(parent), m_handle(handle), m_relay(std::make_shared<VideoRelay>(this))
{
    m_clock.setInterval(100);
    connect(&m_clock, &QTimer::timeout, this, &VideoPlayer::tick);
    // A pipeline that could not be made is only noted here, since nobody can be connected to the
    // signals yet; start() reports it.
    const VideoPipeline made = MakeVideoPipeline(handle, m_relay);
    m_pipeline = made.pipeline;
    m_sound = made.sound;
    m_error = made.problem;
}

VideoPlayer::~VideoPlayer()
{
    shutdown();
}

void VideoPlayer::start()
{
    if (!m_error.isEmpty()) {
        emit failed();
        return;
    }
    setPipelineState(GST_STATE_PLAYING);
    m_clock.start();
}

void VideoPlayer::shutdown()
{
    // The relay lets go of this player first, as the streaming threads may hand over frames and
    // messages until the NULL state has joined them.
    m_relay->detach();
    m_clock.stop();
    if (GstElement *pipeline = std::exchange(m_pipeline, nullptr)) {
        // NULL is reached at once and without the event loop: the streaming threads are joined,
        // and none of them waits for this thread.
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
    // Closed only after the pipeline is down, because playbin reads the file through this
    // descriptor's name in /proc.
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
}

VideoPlayer::State VideoPlayer::state() const
{
    // An error outranks the end, and the end outranks the wish to play. Playing tells what is
    // wanted, so it also holds while the video still loads.
    if (!m_error.isEmpty())
        return State::Failed;
    if (m_ended)
        return State::Ended;
    return m_wantPlaying ? State::Playing : State::Paused;
}

qint64 VideoPlayer::position() const
{
    return m_position;
}

bool VideoPlayer::hasAudio() const
{
    gint streams = 0;
    if (m_pipeline)
        g_object_get(m_pipeline, "n-audio", &streams, nullptr);
    return streams > 0;
}

void VideoPlayer::play()
{
    if (!m_pipeline || !m_error.isEmpty())
        return;
    // This clears m_ended and reports Paused for a moment, before the Playing below.
    if (m_ended)
        seek(0); // played again from the start
    m_wantPlaying = true;
    setPipelineState(GST_STATE_PLAYING);
    m_clock.start();
    emit stateChanged();
}

void VideoPlayer::pause()
{
    if (!m_pipeline || !m_error.isEmpty() || m_ended)
        return;
    m_wantPlaying = false;
    setPipelineState(GST_STATE_PAUSED);
    m_clock.stop();
    emit stateChanged();
}

void VideoPlayer::seek(qint64 ms)
{
    if (!m_pipeline || !m_error.isEmpty())
        return;
    ms = std::max<qint64>(ms, 0);
    // With a length of 60000, a seek to 75000 lands at 60000.
    if (m_length > 0) // unknown while it loads
        ms = std::min(ms, m_length);
    m_position = ms;
    if (std::exchange(m_ended, false))
        emit stateChanged(); // paused where it lands
    // One seek is under way at a time, and a newer wish replaces the waiting one: 1000, 2000 and
    // 3000 asked in quick succession are issued as 1000, then 3000.
    if (!m_loaded || m_seeking)
        m_wantedSeek = ms;
    else
        issueSeek(ms);
    emit positionChanged(ms);
}

void VideoPlayer::issueSeek(qint64 ms)
{
    m_wantedSeek.reset();
    // The pipeline counts in nanoseconds, so 1500 ms becomes 1500000000. A refused seek leaves
    // m_seeking false, since no ASYNC_DONE would come to clear it.
    m_seeking = gst_element_seek_simple(
        m_pipeline, GST_FORMAT_TIME,
        static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), ms * GST_MSECOND);
}

void VideoPlayer::setPipelineState(int state)
{
    if (gst_element_set_state(m_pipeline, static_cast<GstState>(state)) == GST_STATE_CHANGE_FAILURE)
        fail(QStringLiteral("the video cannot be started")); // the bus may tell more, later
}

void VideoPlayer::fail(const QString &why)
{
    if (!m_error.isEmpty())
        return;
    // Set before the signals, so that a listener asking state() already gets Failed.
    m_error = why;
    m_clock.stop();
    emit stateChanged();
    emit failed();
}

void VideoPlayer::customEvent(QEvent *event)
{
    if (event->type() == VideoRelay::BusEvent)
        drainBus();
    else if (event->type() == VideoRelay::FrameEvent)
        takeFrame();
}

void VideoPlayer::drainBus()
{
    m_relay->busRead();
    if (!m_pipeline)
        return;
    GstBus *bus = gst_element_get_bus(m_pipeline);
    // Both conditions are checked again each round, because handling a message can end in fail();
    // what is left on the bus is then not read. The bus has its own reference, released after the
    // loop.
    while (m_pipeline && m_error.isEmpty()) {
        GstMessage *message = gst_bus_pop(bus);
        if (!message)
            break;
        const bool own = GST_MESSAGE_SRC(message) == GST_OBJECT(m_pipeline);
        switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ERROR:
            // The failing element may sit inside the sound sink, as the real output does in
            // autoaudiosink, hence the ancestor test. The silent restart is tried once, and only
            // before the video has loaded; any other error is final.
            if (!m_loaded && !m_silent && m_sound &&
                gst_object_has_as_ancestor(GST_MESSAGE_SRC(message), GST_OBJECT(m_sound))) {
                silence(bus);
                break;
            }
            fail(messageText(message));
            break;
        case GST_MESSAGE_EOS:
            onEnd();
            break;
        case GST_MESSAGE_ASYNC_DONE:
            if (own)
                onPrerolled();
            break;
        case GST_MESSAGE_DURATION_CHANGED:
            queryLength();
            break;
        default:
            break;
        }
        gst_message_unref(message);
    }
    gst_object_unref(bus);
}

void VideoPlayer::silence(GstBus *bus)
{
    // The sound output would not open (a device taken, a server gone): the video starts again
    // without sound, its messages so far dropped.
    m_silent = true;
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    // Flushing empties the queue, and turning it off lets the bus accept messages again. An old
    // sound error left there would now reach fail(), as m_silent is set.
    gst_bus_set_flushing(bus, TRUE);
    gst_bus_set_flushing(bus, FALSE);
    GstElement *sink = SilentSink();
    m_sound = sink;
    g_object_set(m_pipeline, "audio-sink", sink, nullptr);
    setPipelineState(m_wantPlaying ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

void VideoPlayer::onPrerolled()
{
    // The first ASYNC_DONE means loaded, later ones mostly that a seek has landed. A file with
    // sound but no decodable picture fails here.
    if (!m_loaded) {
        m_loaded = true;
        gint pictures = 0;
        g_object_get(m_pipeline, "n-video", &pictures, nullptr);
        if (pictures == 0) {
            fail(QStringLiteral("the video has no picture this system can decode"));
            return;
        }
        queryLength();
        emit stateChanged();
    }
    m_seeking = false;
    // A seek asked for during loading or during the last seek goes out now; the position is not
    // read in between, so the slider does not jump back.
    if (m_wantedSeek) {
        issueSeek(*m_wantedSeek);
        return;
    }
    tick();
}

void VideoPlayer::onEnd()
{
    m_ended = true;
    m_wantPlaying = false;
    m_clock.stop();
    setPipelineState(GST_STATE_PAUSED); // the last picture stays
    queryLength();
    // The last tick may have read a little less, say 59900 of 60000; the end is shown as the full
    // length.
    m_position = m_length;
    emit positionChanged(m_position);
    emit stateChanged();
}

namespace {

// The pipeline's length or position in milliseconds; -1 when it cannot tell.
qint64 queriedMs(GstElement *pipeline, gboolean (*query)(GstElement *, GstFormat, gint64 *))
{
    gint64 ns = 0;
    // Division drops the part below a millisecond: 1999999 ns gives 1.
    return query(pipeline, GST_FORMAT_TIME, &ns) && ns >= 0 ? ns / GST_MSECOND : -1;
}

} // namespace

void VideoPlayer::queryLength()
{
    const qint64 ms = queriedMs(m_pipeline, gst_element_query_duration);
    // An unknown or zero length never replaces a known one, and an unchanged one is not announced
    // again.
    if (ms > 0 && ms != m_length) {
        m_length = ms;
        emit lengthChanged(ms);
    }
}

void VideoPlayer::tick()
{
    // While a seek is under way or waiting, m_position already holds its target, which a polled
    // value would overwrite.
    if (!m_pipeline || !m_loaded || m_seeking || m_wantedSeek || m_ended)
        return;
    const qint64 ms = queriedMs(m_pipeline, gst_element_query_position);
    if (ms >= 0 && ms != m_position) {
        m_position = ms;
        emit positionChanged(ms);
    }
}

void VideoPlayer::takeFrame()
{
    // The sample is this method's to release, whether or not it can be mapped below.
    GstSample *sample = m_relay->takeFrame();
    if (!sample)
        return;
    GstVideoInfo info;
    GstVideoFrame frame;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
        gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        // A copy: the buffer goes back to the pipeline at once.
        m_frame = QImage(static_cast<const uchar *>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                         GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                         GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32)
                      .copy();
        gst_video_frame_unmap(&frame);
        // Pixels wider or narrower than tall are shown as the picture was meant; a shape that
        // makes no sense (none, negative, absurd) counts as square.
        const int across = GST_VIDEO_INFO_PAR_N(&info), down = GST_VIDEO_INFO_PAR_D(&info);
        // The height stays and the width follows the pixel shape: 720 x 576 with pixels of 16:15
        // becomes 768 x 576. Shapes beyond 4:1 either way are ignored.
        if (across > 0 && down > 0 && across != down && across <= 4 * down && down <= 4 * across)
            m_frame = m_frame.scaled(m_frame.width() * across / down, m_frame.height(),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    gst_sample_unref(sample);
    if (!m_frame.isNull())
        emit frameChanged(m_frame);
}
