#include "viewer_run.h"

#include "core/support_unit.h"
#include "viewer/navigation.h"

#include <QTest>

void ViewerRun::SetUp()
{
    ResetGlobals();
}

void ViewerRun::TearDown()
{
    master.reset();
    options.reset();
    main.reset();
    ResetGlobals();
}

void ViewerRun::start(std::vector<std::string> arguments)
{
    main = std::make_unique<TMain_Form>(arguments, QString::fromStdString(dir.path()));
    options = std::make_unique<TOptions_Form>(main.get());
    master = std::make_unique<TMaster_Form>(main.get());
    FormsReady = 1;
    RefreshForms();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
}

void ViewerRun::exit()
{
    master.reset();
    options.reset();
    main->FormDestroy();
    main.reset();
}
