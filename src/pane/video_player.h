#pragma once
// One video played by a GStreamer pipeline of our own: playbin decodes the file, an appsink hands
// its frames over as images, the sound goes to the desktop's output (or nowhere, when there is
// none). Everything the pipeline's threads tell arrives on the GUI thread as events; they never
// wait for this thread, and this thread seeks only once the pipeline has prerolled, so no thread
// of the two ever waits for the other.

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

typedef struct _GstBus GstBus;
typedef struct _GstElement GstElement;
class VideoRelay;

class VideoPlayer : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Playing, // or about to, while it loads
        Paused,
        Ended,  // played to its end, which stays on screen; play() starts it again
        Failed, // error() says why; nothing plays
    };

    // Plays the regular file open at handle, which it takes over, once start() is called.
    explicit VideoPlayer(int handle, QObject *parent = nullptr);
    // Ends the video at once (shutdown()).
    ~VideoPlayer() override;

    // Begins loading and playing; failed() may come at once.
    void start();
    // Stops the pipeline and waits for its threads, none of which waits for this one; nothing is
    // signalled after it.
    void shutdown();

    State state() const;
    bool isPlaying() const { return state() == State::Playing; }
    // The file has been read far enough to show its first picture and to seek.
    bool isLoaded() const { return m_loaded; }
    qint64 position() const; // milliseconds
    qint64 length() const { return m_length; }
    QString error() const { return m_error; }
    bool hasAudio() const;
    QImage frame() const { return m_frame; }

    void play();
    void pause();
    // Moves to ms, at once when loaded and no other seek is under way, otherwise as soon as it
    // is; the last of several requests wins.
    void seek(qint64 ms);

  signals:
    void stateChanged();
    void positionChanged(qint64 ms);
    void lengthChanged(qint64 ms);
    void frameChanged(const QImage &frame);
    void failed();

  protected:
    void customEvent(QEvent *event) override;

  private:
    void drainBus();
    void onPrerolled();
    void onEnd();
    void silence(GstBus *bus);
    void takeFrame();
    void fail(const QString &why);
    void setPipelineState(int state);
    void issueSeek(qint64 ms);
    void queryLength();
    void tick();

    int m_handle;
    GstElement *m_pipeline = nullptr;
    GstElement *m_sound = nullptr; // the pipeline's sound sink
    std::shared_ptr<VideoRelay> m_relay;
    QTimer m_clock; // the position, while it plays
    QImage m_frame;
    QString m_error;
    qint64 m_length = 0;
    qint64 m_position = 0;
    std::optional<qint64> m_wantedSeek; // waits for the load or for the seek before it
    bool m_wantPlaying = true;
    bool m_loaded = false;
    bool m_seeking = false; // a flushing seek not yet prerolled again
    bool m_ended = false;
    bool m_silent = false; // plays without sound: the output would not open
};
