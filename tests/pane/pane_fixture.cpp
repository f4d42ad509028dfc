/*
 * Gives each pane test a shown pane, clean globals and a temporary folder as AppPath, with helpers
 * that poll until the engine delivers or EngineTimeout passes.
 */
#include "pane_fixture.h"

#include "core/support_unit.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

void PaneTest::SetUp()
{
    ResetGlobals();
    AppPath = dir.path();
    dir.mkdir("data");
    pane.resize(640, 480);
    pane.show();
}

void PaneTest::TearDown()
{
    ResetGlobals();
}

bool PaneTest::navigateAndLoad(const std::string &path)
{
    // Listens before Navigate, so that a signal sent during the call still counts.
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    pane.Navigate(path);
    if (!QTest::qWaitFor([&] { return !loaded.isEmpty(); }, EngineTimeout))
        return false;
    return loaded.takeFirst().at(0).toBool();
}

bool PaneTest::showsPicture(QWidget *screen)
{
    return QTest::qWaitFor(
        [&] {
            const QImage shot = screen->grab().toImage();
            return shot.pixelColor(shot.rect().center()).lightness() > 100;
        },
        EngineTimeout);
}
