#pragma once
// The video player inside the document pane: the picture, play/pause, a position slider and the
// time. Every video gets a player of its own, so no late signal of an earlier one reaches it.

#include <QString>
#include <QWidget>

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

    // Plays the video open at handle, which it takes over; path names it for the notice.
    void play(const QString &path, int handle);
    // Ends the current video, if any, without waiting for it.
    void stop();
    // The player of the current video; null when none plays.
    QMediaPlayer *player() const { return m_player; }
    // The controls' accessible names in the current language.
    void applyLanguage();

  signals:
    // From the event loop: the video at path cannot be played.
    void failed(const QString &path);

  private:
    void onFailed(QMediaPlayer *player);
    void updatePlayButton();
    void updateTime();

    VideoScreen *m_screen;
    QToolButton *m_playButton;
    QSlider *m_slider;
    QLabel *m_time;
    QMediaPlayer *m_player = nullptr;
    QString m_path;
};
