#pragma once
// The video player inside the document pane: the picture, play/pause, a position slider and the
// time. Every video gets a player of its own, so no late signal of an earlier one reaches it, and
// never while another is still there: two GStreamer pipelines, one going and one starting, can
// lock each other up (the new one's first seek waiting for a streaming thread of the two).

#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class VideoScreen;

class VideoPage : public QWidget {
    Q_OBJECT
  public:
    explicit VideoPage(QWidget *parent = nullptr);
    ~VideoPage() override;

    // Plays the video open at handle, which it takes over; path names it for the notice. It begins
    // once the event loop turns and the player of the video before is gone, so that plays in quick
    // succession (a button navigates twice) make one player, for the last.
    void play(const QString &path, int handle);
    // Ends the current video, if any, without waiting for it; a play not yet begun is dropped.
    void stop();
    // The player of the current video; null when none plays or it has not begun yet.
    QMediaPlayer *player() const { return m_player; }
    // The controls' accessible names in the current language.
    // The controls' names as the language table's column for lang has them.
    void applyLanguage(std::uint8_t lang);

  signals:
    // From the event loop: the video at path cannot be played.
    void failed(const QString &path);

  private:
    void begin();
    void onFailed(QMediaPlayer *player);
    void updatePlayButton();
    void updateTime();

    VideoScreen *m_screen;
    QToolButton *m_playButton;
    QSlider *m_slider;
    QLabel *m_time;
    QMediaPlayer *m_player = nullptr;
    QString m_path;
    std::uint8_t m_column = 0; // the language table's column the names are in
    int m_handle = -1;      // of the play waiting to begin
    bool m_pending = false; // a play waits for the event loop or for the old player to go
    int m_going = 0;        // players deleted but not yet gone
};
