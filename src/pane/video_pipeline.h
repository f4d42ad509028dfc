#pragma once
// The GStreamer side of a video: GStreamer started once, and the pipeline that plays one file,
// whose threads only hand their frames and messages to a relay.

#include <QString>

#include <memory>

typedef struct _GstElement GstElement;
class VideoRelay;

// Why GStreamer cannot start, or an empty text; asked from the GUI thread.
QString StartGStreamer();

struct VideoPipeline {
    GstElement *pipeline = nullptr; // owned by the caller; null when problem says why not
    GstElement *sound = nullptr;    // its sound sink, owned by the pipeline
    QString problem;
};

// playbin reading the regular file open at handle (which stays the caller's), its frames as
// images of QImage::Format_RGB32 and its bus news handed to relay.
VideoPipeline MakeVideoPipeline(int handle, const std::shared_ptr<VideoRelay> &relay);

// A sink that drops the sound at the pace of the clock, so that the picture keeps its own.
GstElement *SilentSink();
