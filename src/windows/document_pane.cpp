#include "windows/document_pane.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "windows/shown_text.h"

#include <QAudioOutput>
#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <utility>

namespace {

// The sentence is followed by the file name on a line of its own.
QString noticeHtml(bool missing, const QString &path)
{
    const QString heading =
        AddedTextNow(missing ? AddedText::NoticeMissingHeading : AddedText::NoticeVideoHeading);
    const QString sentence =
        AddedTextNow(missing ? AddedText::NoticeMissingSentence : AddedText::NoticeVideoSentence);
    return QStringLiteral(
               "<!doctype html><html lang=\"%1\"><head><meta charset=\"utf-8\"><title>%2</title>"
               "<style>"
               "body{margin:0;padding:16vh 2em 2em;background:#f3f5f8;"
               "font:15px/1.5 'DejaVu Sans',Tahoma,sans-serif;color:#333}"
               "main{max-width:34em;margin:0 auto;padding:1.4em 1.8em;background:#fff;"
               "border:1px solid #d5dae3;border-left:5px solid #000080;border-radius:4px;"
               "box-shadow:0 1px 3px rgba(0,0,40,.08)}"
               "h1{margin:0 0 .6em;font-size:1.3em;color:#000080}"
               "p{margin:0 0 .4em}"
               "code{display:block;font:.9em/1.4 'DejaVu Sans Mono',monospace;background:#eef1f6;"
               "padding:.5em .7em;border-radius:3px;word-break:break-all}"
               "</style></head>"
               "<body><main><h1>%2</h1><p>%3</p><code>%4</code></main></body></html>")
        .arg(Language == lang_CZ ? QStringLiteral("cs") : QStringLiteral("en"), heading, sentence,
             ShownText(path).toHtmlEscaped());
}

// The viewer names its videos with ".avi"; a file renamed by hand to ".AVI" is a video too.
bool isVideoPath(const QString &path)
{
    return path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive);
}

QString clockText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Paints the frames of the current video, scaled to fit on black. Frames arrive as images, not
// through a native video window, which in Qt 6.4 stalls or crashes once the browser beside it
// has composed a page on the GPU.
class VideoScreen : public QWidget {
  public:
    explicit VideoScreen(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(32, 24);
    }

    void showFrame(const QVideoFrame &frame)
    {
        m_frame = frame.toImage();
        update();
    }
    void clear()
    {
        m_frame = QImage();
        update();
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_frame.isNull())
            return;
        QRect target(QPoint(), m_frame.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }

  private:
    QImage m_frame;
};

DocumentPane::DocumentPane(QWidget *parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_web = new QWebEngineView(this);
    // Authors edit pages while the viewer runs: never serve a page from a cache.
    m_web->page()->profile()->setHttpCacheType(QWebEngineProfile::NoCache);
    connect(m_web, &QWebEngineView::loadFinished, this, &DocumentPane::pageLoaded);
    m_stack->addWidget(m_web);
    m_videoPage = makeVideoPage();
    m_stack->addWidget(m_videoPage);
}

DocumentPane::~DocumentPane()
{
    // A player still sends a last frame while it is destroyed; the screen is gone by then.
    stopVideo();
}

QWidget *DocumentPane::makeVideoPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_screen = new VideoScreen(page);
    m_screen->setObjectName("videoScreen");
    column->addWidget(m_screen, 1);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 8, 4);
    bar->setSpacing(8);
    m_playButton = new QToolButton(page);
    m_playButton->setObjectName("playButton");
    m_playButton->setAutoRaise(true);
    m_playButton->setIconSize(QSize(20, 20));
    connect(m_playButton, &QToolButton::clicked, this, [this] {
        if (!m_player)
            return;
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            m_player->pause();
        else
            m_player->play();
    });
    bar->addWidget(m_playButton);

    m_slider = new QSlider(Qt::Horizontal, page);
    m_slider->setObjectName("positionSlider");
    m_slider->setRange(0, 0);
    m_slider->setSingleStep(1000); // milliseconds, like the range
    // Every way of moving the handle (drag, click on the groove, keys) seeks to where it lands.
    connect(m_slider, &QSlider::actionTriggered, this, [this] {
        if (m_player)
            m_player->setPosition(m_slider->sliderPosition());
    });
    bar->addWidget(m_slider, 1);

    m_time = new QLabel(page);
    m_time->setObjectName("timeLabel");
    m_time->setMinimumWidth(
        m_time->fontMetrics().horizontalAdvance(QStringLiteral("00:00 / 00:00")));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(m_time);
    column->addLayout(bar);

    updatePlayButton();
    updateTime();
    return page;
}

void DocumentPane::Navigate(const std::string &path)
{
    m_lastPath = path;
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    // A folder is no document: without this test the browser would list its contents.
    if (!QFileInfo(name).isFile())
        showNotice(Notice::NotFound, name);
    else if (isVideoPath(name))
        showVideo(name);
    else
        showPage(name);
}

void DocumentPane::StartEngine(const std::string &firstPage)
{
    m_web->setUrl(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(firstPage))));
}

void DocumentPane::ShowMissing(const std::string &path)
{
    m_lastPath = path;
    showNotice(Notice::NotFound, QFile::decodeName(QByteArray::fromStdString(path)));
}

void DocumentPane::showPage(const QString &path)
{
    stopVideo();
    m_showing = Showing::Page;
    m_stack->setCurrentWidget(m_web);
    // A new request each time, even for the page already shown, so edits on disk show at once.
    m_web->load(QUrl::fromLocalFile(path));
}

void DocumentPane::showNotice(Notice notice, const QString &path)
{
    stopVideo();
    m_showing = Showing::Notice;
    m_stack->setCurrentWidget(m_web);
    m_web->setHtml(noticeHtml(notice == Notice::NotFound, path));
}

void DocumentPane::showVideo(const QString &path)
{
    // A fresh player per request reads the file anew, and no late signal of an earlier video can
    // reach the pane once it shows something else.
    stopVideo();
    m_showing = Showing::Video;
    m_videoPath = path;

    m_screen->clear();
    m_stack->setCurrentWidget(m_videoPage);

    auto *player = new QMediaPlayer(this);
    m_player = player;
    player->setAudioOutput(new QAudioOutput(player));
    player->setVideoSink(new QVideoSink(player));
    // Frames arrive queued from the decoder's thread; one of a stopped video may still come.
    connect(player->videoSink(), &QVideoSink::videoFrameChanged, this,
            [this, current = QPointer<QMediaPlayer>(player)](const QVideoFrame &frame) {
                if (current && current == m_player)
                    m_screen->showFrame(frame);
            });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player] { onVideoFailed(player); });
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, player](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia)
                    onVideoFailed(player);
            });
    connect(player, &QMediaPlayer::playbackStateChanged, this, &DocumentPane::updatePlayButton);
    connect(player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        m_slider->setRange(0, static_cast<int>(duration));
        m_slider->setPageStep(std::max(1000, static_cast<int>(duration / 10)));
        updateTime();
    });
    connect(player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (!m_slider->isSliderDown())
            m_slider->setValue(static_cast<int>(position));
        updateTime();
    });

    m_slider->setRange(0, 0);
    m_playButton->setAccessibleName(AddedTextNow(AddedText::VideoPlayPause));
    m_slider->setAccessibleName(AddedTextNow(AddedText::VideoPosition));
    updatePlayButton();
    updateTime();

    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}

void DocumentPane::onVideoFailed(QMediaPlayer *player)
{
    // Shown from the event loop, not inside the signal: showing the notice discards the player.
    QTimer::singleShot(0, this, [this, current = QPointer<QMediaPlayer>(player)] {
        if (current && current == m_player)
            showNotice(Notice::CannotPlay, m_videoPath);
    });
}

void DocumentPane::stopVideo()
{
    QMediaPlayer *old = std::exchange(m_player, nullptr);
    if (!old)
        return;
    old->disconnect(this);
    old->videoSink()->disconnect(this);
    // No stop(): GStreamer would wait up to a second for a video still starting, which needs this
    // very thread, so every switch froze the window. Deleting the player ends it without waiting;
    // it is deleted later, as its backend may still have a signal of it under way.
    m_screen->clear();
    old->deleteLater();
}

void DocumentPane::updatePlayButton()
{
    const bool playing = m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
    m_playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void DocumentPane::updateTime()
{
    const qint64 position = m_player ? m_player->position() : 0;
    const qint64 duration = m_player ? m_player->duration() : 0;
    m_time->setText(clockText(position) + QStringLiteral(" / ") + clockText(duration));
}
