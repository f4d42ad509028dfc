/*
 * Passes samples and bus news from the pipeline's threads to one receiver, with the state they
 * share guarded by m_lock. A posted flag stays set until takeFrame() or busRead() clears it, so
 * further offers in between post nothing. A sample is owned here until it is taken, replaced or
 * dropped.
 */
#include "pane/video_relay.h"

#include <QCoreApplication>

#include <gst/gst.h>

#include <utility>

const QEvent::Type VideoRelay::FrameEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type VideoRelay::BusEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

VideoRelay::~VideoRelay()
{
    if (m_sample)
        gst_sample_unref(m_sample);
}

void VideoRelay::detach()
{
    GstSample *dropped = nullptr;
    {
        // Events are posted under this same lock, so once it is released no thread can still post
        // to the old receiver.
        const std::lock_guard hold(m_lock);
        m_receiver = nullptr;
        dropped = std::exchange(m_sample, nullptr);
    }
    if (dropped)
        gst_sample_unref(dropped);
}

GstSample *VideoRelay::takeFrame()
{
    const std::lock_guard hold(m_lock);
    m_framePosted = false;
    return std::exchange(m_sample, nullptr);
}

void VideoRelay::busRead()
{
    const std::lock_guard hold(m_lock);
    m_busPosted = false;
}

void VideoRelay::offerFrame(GstSample *sample)
{
    GstSample *older = nullptr;
    {
        const std::lock_guard hold(m_lock);
        if (!m_receiver) {
            older = sample;
        } else {
            older = std::exchange(m_sample, sample);
            // Three frames before one takeFrame() post one event; the later two only replace
            // m_sample.
            if (!std::exchange(m_framePosted, true))
                QCoreApplication::postEvent(m_receiver, new QEvent(FrameEvent));
        }
    }
    if (older)
        gst_sample_unref(older);
}

void VideoRelay::busPosted()
{
    const std::lock_guard hold(m_lock);
    if (m_receiver && !std::exchange(m_busPosted, true))
        QCoreApplication::postEvent(m_receiver, new QEvent(BusEvent));
}
