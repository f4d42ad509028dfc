#pragma once
// What a video pipeline's threads hand the GUI thread: the newest frame and the news that its bus
// holds messages, each as one event at a time. The threads only take a small lock of its own and
// post; once the player detaches, they post nothing more.

#include <QEvent>

#include <mutex>

class QObject;
typedef struct _GstSample GstSample;

class VideoRelay {
  public:
    static const QEvent::Type FrameEvent; // a frame waits in takeFrame()
    static const QEvent::Type BusEvent;   // the bus holds messages

    explicit VideoRelay(QObject *receiver) : m_receiver(receiver) {}
    ~VideoRelay();
    VideoRelay(const VideoRelay &) = delete;
    VideoRelay &operator=(const VideoRelay &) = delete;

    // From the GUI thread: no event is posted from now on.
    void detach();
    // The newest frame, or null; the caller unrefs it.
    GstSample *takeFrame();
    // Called before the bus is read, so that a message after the reading posts again.
    void busRead();

    // From the pipeline's threads: keeps sample (taken over) in place of the frame before.
    void offerFrame(GstSample *sample);
    void busPosted();

  private:
    std::mutex m_lock;
    QObject *m_receiver;
    GstSample *m_sample = nullptr;
    bool m_framePosted = false;
    bool m_busPosted = false;
};
