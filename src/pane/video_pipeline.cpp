#include "pane/video_pipeline.h"

#include "pane/video_relay.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <QByteArray>

#include <cstring>

namespace {

// playbin's flags: video, audio and its software volume, the picture as decoded (converted in
// pictureSink()); no subtitles, no visualisation.
constexpr guint PlayVideoAndAudio = 0x1 | 0x2 | 0x10 | 0x40;

// The bytes of a QImage::Format_RGB32 pixel on this machine. Any pixel shape: some files give a
// nonsensical one, which no scaler takes, and the player makes the pixels square.
constexpr const char *FrameCaps =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "video/x-raw,format=BGRx" : "video/x-raw,format=xRGB";

// Videos are AVI files: no other container is ever taken apart. Some demuxers fetch what a file
// names (a playlist's segments over the network, a manifest's streams), which would read beyond
// the collection; one that the decoder never picks cannot.
void keepOnlyAviDemuxer()
{
    GList *factories = gst_registry_get_feature_list(gst_registry_get(), GST_TYPE_ELEMENT_FACTORY);
    for (GList *item = factories; item; item = item->next) {
        auto *factory = GST_ELEMENT_FACTORY(item->data);
        const gchar *klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
        if (klass && std::strstr(klass, "Demux") &&
            std::strcmp(GST_OBJECT_NAME(factory), "avidemux") != 0)
            gst_plugin_feature_set_rank(GST_PLUGIN_FEATURE(factory), GST_RANK_NONE);
    }
    gst_plugin_feature_list_free(factories);
}

using RelayRef = std::shared_ptr<VideoRelay>;

RelayRef &relayOf(gpointer data)
{
    return *static_cast<RelayRef *>(data);
}

void dropRelay(gpointer data)
{
    delete static_cast<RelayRef *>(data);
}

// On a streaming thread: the frame is handed over, nothing waits.
GstFlowReturn onPreroll(GstAppSink *sink, gpointer data)
{
    if (GstSample *sample = gst_app_sink_pull_preroll(sink))
        relayOf(data)->offerFrame(sample);
    return GST_FLOW_OK;
}

GstFlowReturn onSample(GstAppSink *sink, gpointer data)
{
    if (GstSample *sample = gst_app_sink_pull_sample(sink))
        relayOf(data)->offerFrame(sample);
    return GST_FLOW_OK;
}

// On whichever thread posts: the message stays on the bus, read from the GUI thread.
GstBusSyncReply onMessage(GstBus *, GstMessage *, gpointer data)
{
    relayOf(data)->busPosted();
    return GST_BUS_PASS;
}

// The frames as images: converted by a converter of our own, not playbin's, which also scales and
// refuses a picture whose pixel shape makes no sense.
GstElement *pictureSink()
{
    const QByteArray description = QByteArrayLiteral("videoconvert ! appsink name=frames caps=\"") +
                                   FrameCaps +
                                   "\" enable-last-sample=false max-buffers=2 drop=true";
    GError *error = nullptr;
    GstElement *bin = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    g_clear_error(&error);
    return bin;
}

// The desktop's sound output, or a sink that drops the sound when there is no device: a video
// plays without sound rather than not at all.
GstElement *soundSink()
{
    GstElement *sink = gst_element_factory_make("autoaudiosink", nullptr);
    if (sink && gst_element_set_state(sink, GST_STATE_READY) != GST_STATE_CHANGE_FAILURE)
        return sink;
    if (sink) {
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(gst_object_ref_sink(sink));
    }
    return SilentSink();
}

} // namespace

QString StartGStreamer()
{
    // Once: gst_init and the registry's ranks are the process's.
    static const QString problem = [] {
        GError *error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            const QString why =
                QString::fromUtf8(error ? error->message : "GStreamer did not start");
            g_clear_error(&error);
            return why;
        }
        keepOnlyAviDemuxer();
        return QString();
    }();
    return problem;
}

GstElement *SilentSink()
{
    GstElement *sink = gst_element_factory_make("fakesink", nullptr);
    if (sink)
        g_object_set(sink, "sync", TRUE, nullptr); // keeps the sound's pace, so the picture's
    return sink;
}

VideoPipeline MakeVideoPipeline(int handle, const std::shared_ptr<VideoRelay> &relay)
{
    VideoPipeline made;
    made.problem = StartGStreamer();
    if (!made.problem.isEmpty())
        return made;
    GstElement *pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement *video = pictureSink();
    GstElement *sound = soundSink();
    if (!pipeline || !video || !sound) {
        for (GstElement *element : {pipeline, video, sound})
            if (element)
                gst_object_unref(gst_object_ref_sink(element));
        made.problem =
            QStringLiteral("GStreamer lacks playbin, videoconvert, appsink or a sound sink");
        return made;
    }
    GstElement *frames = gst_bin_get_by_name(GST_BIN(video), "frames");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = &onPreroll;
    callbacks.new_sample = &onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(frames), &callbacks, new RelayRef(relay), &dropRelay);
    gst_object_unref(frames);

    // The decoder reads the file the collection opened, by the handle's own name: the name in
    // /proc is the open file itself, never looked up in the collection again, and lets it seek.
    const QByteArray uri = "file:///proc/self/fd/" + QByteArray::number(handle);
    g_object_set(pipeline, "uri", uri.constData(), "video-sink", video, "audio-sink", sound,
                 "flags", PlayVideoAndAudio, nullptr);
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, &onMessage, new RelayRef(relay), &dropRelay);
    gst_object_unref(bus);
    made.pipeline = pipeline;
    made.sound = sound;
    return made;
}
