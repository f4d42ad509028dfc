#include "pane/video_page.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "pane/video_player.h"

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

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

// Paints the frames of the current video, scaled to fit on black, its shape kept. Frames arrive as
// images, not through a native video window, which stalls or crashes once the browser beside it
// has composed a page on the GPU.
class VideoScreen : public QWidget {
  public:
    explicit VideoScreen(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(32, 24);
    }

    void showFrame(const QImage &frame)
    {
        m_frame = frame;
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
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
    });
    bar->addWidget(m_playButton);

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName("positionSlider");
    m_slider->setRange(0, 0);
    m_slider->setSingleStep(1000); // milliseconds, like the range
    // Every way of moving the handle (drag, click on the groove, keys) seeks to where it lands;
    // the player seeks once the video has loaded.
    connect(m_slider, &QSlider::actionTriggered, this, [this] {
        if (m_player)
            m_player->seek(m_slider->sliderPosition());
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
    stop();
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
    if (!m_pending || m_player)
        return;
    m_pending = false;
    // A regular file of the collection (OpenCollectionFile), or -1; the player takes it over.
    const int handle = std::exchange(m_handle, -1);
    auto *player = new VideoPlayer(handle, this);
    m_player = player;
    connect(player, &VideoPlayer::frameChanged, m_screen, &VideoScreen::showFrame);
    connect(player, &VideoPlayer::failed, this, [this, player] { onFailed(player); });
    connect(player, &VideoPlayer::stateChanged, this, &VideoPage::updatePlayButton);
    connect(player, &VideoPlayer::lengthChanged, this, [this](qint64 length) {
        m_slider->setRange(0, static_cast<int>(length));
        m_slider->setPageStep(std::max(1000, static_cast<int>(length / 10)));
        updateTime();
    });
    connect(player, &VideoPlayer::positionChanged, this, [this](qint64 position) {
        if (!m_slider->isSliderDown())
            m_slider->setValue(static_cast<int>(position));
        updateTime();
    });
    if (handle < 0) {
        onFailed(player);
        return;
    }
    player->start();
    updatePlayButton();
}

void VideoPage::onFailed(VideoPlayer *player)
{
    // Reported from the event loop, not inside the signal: what follows discards the player.
    QTimer::singleShot(0, this, [this, current = QPointer<VideoPlayer>(player)] {
        if (current && current == m_player)
            emit failed(m_path);
    });
}

void VideoPage::stop()
{
    m_pending = false;
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
    VideoPlayer *old = std::exchange(m_player, nullptr);
    if (!old)
        return;
    // Its pipeline stops before the next can start, so two never compete for the sound output;
    // no signal of the player is under way here, every one reaches this page from the event loop.
    old->disconnect(this);
    delete old;
    m_screen->clear();
    updatePlayButton();
}

void VideoPage::updatePlayButton()
{
    const bool playing = m_player && m_player->isPlaying();
    m_playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
}

void VideoPage::updateTime()
{
    const qint64 position = m_player ? m_player->position() : 0;
    const qint64 duration = m_player ? m_player->length() : 0;
    m_time->setText(clockText(position) + QStringLiteral(" / ") + clockText(duration));
}
