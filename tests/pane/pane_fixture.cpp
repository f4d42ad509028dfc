#include "pane_fixture.h"

#include "core/support_unit.h"

#include <QSignalSpy>
#include <QTest>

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
    QSignalSpy loaded(&pane, &DocumentPane::pageLoaded);
    pane.Navigate(path);
    if (!QTest::qWaitFor([&] { return !loaded.isEmpty(); }, EngineTimeout))
        return false;
    return loaded.takeFirst().at(0).toBool();
}
