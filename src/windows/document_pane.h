#pragma once
// The document pane: HTML pages in an embedded browser, read afresh at every navigation; AVI
// videos in a player inside the same pane; a short notice in place of a missing or unplayable file.

#include <QString>
#include <QWidget>
#include <string>

class QLabel;
class QMediaPlayer;
class QSlider;
class QStackedLayout;
class QToolButton;
class VideoScreen;
class QWebEngineView;

class DocumentPane : public QWidget {
    Q_OBJECT
  public:
    // What the pane shows: nothing before the first navigation, a document page, a video, or the
    // notice that stands in for a document that cannot be shown.
    enum class Showing { Nothing, Page, Video, Notice };

    explicit DocumentPane(QWidget *parent = nullptr);
    ~DocumentPane() override;

    // Returns once the request is made; the pane loads the document by itself.
    void Navigate(const std::string &path);
    // Starts the browser engine on the page that will be shown first, so its processes come up
    // while the program does other start-up work; the first navigation then asks for it as usual.
    void StartEngine(const std::string &firstPage);
    // Shows the missing-document notice for path without looking at the file at all.
    void ShowMissing(const std::string &path);

    QWebEngineView *webView() const { return m_web; }
    // The player of the current video; every video navigation starts a new one. Null before the
    // first video.
    QMediaPlayer *player() const { return m_player; }
    const std::string &lastPath() const { return m_lastPath; }
    Showing showing() const { return m_showing; }

  signals:
    // The web view finished loading a page or a notice; ok is false when the engine failed.
    void pageLoaded(bool ok);

  private:
    enum class Notice { NotFound, CannotPlay };

    QWidget *makeVideoPage();
    void showPage(const QString &path);
    void showVideo(const QString &path);
    void showNotice(Notice notice, const QString &path);
    void stopVideo();
    void onVideoFailed(QMediaPlayer *player);
    void updatePlayButton();
    void updateTime();

    QStackedLayout *m_stack;
    QWebEngineView *m_web;
    QWidget *m_videoPage;
    VideoScreen *m_screen;
    QToolButton *m_playButton;
    QSlider *m_slider;
    QLabel *m_time;
    QMediaPlayer *m_player = nullptr;
    QString m_videoPath;
    std::string m_lastPath;
    Showing m_showing = Showing::Nothing;
};
