#include "pane/video_page.h"

#include "core/support_unit.h"
#include "language/added_texts.h"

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
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace {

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

VideoPage::VideoPage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_screen = new VideoScreen(this);
    m_screen->setObjectName("videoScreen");
    column->addWidget(m_screen, 1);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 8, 4);
    bar->setSpacing(8);
    m_playButton = new QToolButton(this);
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

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName("positionSlider");
    m_slider->setRange(0, 0);
    m_slider->setSingleStep(1000); // milliseconds, like the range
    // Every way of moving the handle (drag, click on the groove, keys) seeks to where it lands,
    // once the video has loaded: a seek while the decoder's thread still links its outputs can
    // lock the two threads for good.
    connect(m_slider, &QSlider::actionTriggered, this, [this] {
        if (!m_player)
            return;
        const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia ||
            status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia)
            m_player->setPosition(m_slider->sliderPosition());
    });
    bar->addWidget(m_slider, 1);

    m_time = new QLabel(this);
    m_time->setObjectName("timeLabel");
    m_time->setMinimumWidth(
        m_time->fontMetrics().horizontalAdvance(QStringLiteral("00:00 / 00:00")));
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(m_time);
    column->addLayout(bar);

    applyLanguage(lang_CZ); // the initial names, until a language is applied
    updatePlayButton();
    updateTime();
}

VideoPage::~VideoPage()
{
    // A player still sends a last frame while it is destroyed; the screen is gone by then. The
    // players still going are children, deleted with the page: nothing is to begin after them.
    stop();
    for (QMediaPlayer *going : findChildren<QMediaPlayer *>(Qt::FindDirectChildrenOnly))
        for (QObject *marker : going->children())
            marker->disconnect(this);
}

void VideoPage::applyLanguage(std::uint8_t lang)
{
    m_column = TableColumn(lang);
    m_playButton->setAccessibleName(AddedTextIn(AddedText::VideoPlayPause, m_column));
    m_slider->setAccessibleName(AddedTextIn(AddedText::VideoPosition, m_column));
}

void VideoPage::play(const QString &path, int handle)
{
    stop();
    m_path = path;
    m_handle = handle;
    m_pending = true;
    m_screen->clear();
    m_slider->setRange(0, 0);
    applyLanguage(m_column);
    updatePlayButton();
    updateTime();
    QMetaObject::invokeMethod(this, &VideoPage::begin, Qt::QueuedConnection);
}

void VideoPage::begin()
{
    if (!m_pending || m_going > 0 || m_player)
        return; // the last player going begins it
    m_pending = false;
    const int handle = std::exchange(m_handle, -1);
    auto *player = new QMediaPlayer(this);
    m_player = player;
    // The player reads the file the collection opened, by the handle's own name in /proc: the
    // decoder reads it on its own threads, seeks in it, and never looks the collection's name up
    // again. The handle is the player's and closes after it.
    auto *opened = new QFile(player);
    const bool held = opened->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!held)
        ::close(handle);
    const QString source = QStringLiteral("/proc/self/fd/%1").arg(handle);
    player->setAudioOutput(new QAudioOutput(player));
    player->setVideoSink(new QVideoSink(player));
    // Frames arrive queued from the decoder's thread; one of a stopped video may still come.
    connect(player->videoSink(), &QVideoSink::videoFrameChanged, this,
            [this, current = QPointer<QMediaPlayer>(player)](const QVideoFrame &frame) {
                if (current && current == m_player)
                    m_screen->showFrame(frame);
            });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player] { onFailed(player); });
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, player](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia)
                    onFailed(player);
            });
    connect(player, &QMediaPlayer::playbackStateChanged, this, &VideoPage::updatePlayButton);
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

    if (!held || !QFileInfo(source).isFile()) {
        onFailed(player);
        return;
    }
    player->setSource(QUrl::fromLocalFile(source));
    player->play();
    updatePlayButton();
}

void VideoPage::onFailed(QMediaPlayer *player)
{
    // Reported from the event loop, not inside the signal: what follows discards the player.
    QTimer::singleShot(0, this, [this, current = QPointer<QMediaPlayer>(player)] {
        if (current && current == m_player)
            emit failed(m_path);
    });
}

void VideoPage::stop()
{
    m_pending = false;
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
    QMediaPlayer *old = std::exchange(m_player, nullptr);
    if (!old)
        return;
    old->disconnect(this);
    old->videoSink()->disconnect(this);
    // No stop(): GStreamer would wait up to a second for a video still starting, which needs this
    // very thread, so every switch froze the window. Deleting the player ends it without waiting;
    // it is deleted later, as its backend may still have a signal of it under way, and the next
    // video begins only once it is gone. The player drops every connection of its own as it goes,
    // so a child of it tells; the next video begins from the event loop, not inside the teardown.
    ++m_going;
    connect(new QObject(old), &QObject::destroyed, this, [this] {
        --m_going;
        QMetaObject::invokeMethod(this, &VideoPage::begin, Qt::QueuedConnection);
    });
    m_screen->clear();
    old->deleteLater();
    updatePlayButton();
}

void VideoPage::updatePlayButton()
{
    const bool playing = m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
    m_playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void VideoPage::updateTime()
{
    const qint64 position = m_player ? m_player->position() : 0;
    const qint64 duration = m_player ? m_player->duration() : 0;
    m_time->setText(clockText(position) + QStringLiteral(" / ") + clockText(duration));
}
