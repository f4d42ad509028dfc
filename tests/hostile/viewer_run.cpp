/*
 * Clears the globals before and after each test, dropping the windows before the last reset.
 */
#include "viewer_run.h"

#include "core/support_unit.h"

void ViewerRun::SetUp()
{
    ResetGlobals();
}

void ViewerRun::TearDown()
{
    dropWindows();
    ResetGlobals();
}

void ViewerRun::start(std::vector<std::string> arguments)
{
    ASSERT_TRUE(openWindows(arguments, dir.path()));
}
