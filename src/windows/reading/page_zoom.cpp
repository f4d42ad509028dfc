/*
 * Ties the pane's zoom to the window's keys and to the settings. settingsRead() gives the pane the
 * stored percentage, the pane's zoomChanged sets m_changed, and storeSettings() writes the pane's
 * current percentage only when that flag is set.
 */
#include "windows/reading/page_zoom.h"

#include "core/settings.h"
#include "pane/document_pane.h"
#include "windows/reading/page_keys.h"

PageZoom::PageZoom(QWidget *window, DocumentPane *pane) : m_pane(pane)
{
    AddPaneKeys(this, window, pane,
                {{"zoomIn",
                  {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                  &DocumentPane::zoomIn},
                 {"zoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &DocumentPane::zoomOut},
                 {"zoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &DocumentPane::resetZoom}});
    connect(pane, &DocumentPane::zoomChanged, this, [this] { m_changed = true; });
}

void PageZoom::settingsRead(const ViewerSettings &settings)
{
    m_pane->setZoomPercent(settings.zoomPercent);
}

void PageZoom::storeSettings(const std::string &settingsFile)
{
    if (m_changed)
        WriteZoomSetting(settingsFile, m_pane->zoomPercent());
}
