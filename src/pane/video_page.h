#pragma once
// The video player inside the document pane: the picture, play/pause, a position slider and the
// time. Every video gets a player of its own (video_player.h), so no late news of an earlier one
// reaches it; the one before has stopped by the time the next begins.

#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QSlider;
class QToolButton;
class VideoPlayer;
class VideoScreen;

class VideoPage : public QWidget {
    Q_OBJECT
  public:
    explicit VideoPage(QWidget *parent = nullptr);
    ~VideoPage() override;

    // Plays the video open at handle, which it takes over; path names it for the notice. It begins
    // once the event loop turns, so that plays in quick succession (a button navigates twice) make
    // one player, for the last.
    void play(const QString &path, int handle);
    // Ends the current video, if any, at once; a play not yet begun is dropped.
    void stop();
    // The player of the current video; null when none plays or it has not begun yet.
    VideoPlayer *player() const { return m_player; }
    // The controls' names as the language table's column for lang has them.
    void applyLanguage(std::uint8_t lang);

  signals:
    // From the event loop: the video at path cannot be played.
    void failed(const QString &path);

  private:
    void begin();
    void onFailed(VideoPlayer *player);
    void updatePlayButton();
    void updateTime();

    VideoScreen *m_screen;
    QToolButton *m_playButton;
    QSlider *m_slider;
    QLabel *m_time;
    VideoPlayer *m_player = nullptr;
    QString m_path;
    std::uint8_t m_column = 0; // the language table's column the names are in
    int m_handle = -1;         // of the play waiting to begin
    bool m_pending = false;    // a play waits for the event loop
};
