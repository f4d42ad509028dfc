/*
 * Resets the globals on both sides of a test, with open windows dropped before the second reset.
 */
#include "support/viewer_windows_fixture.h"

#include "core/support_unit.h"

void ViewerWindowsTest::SetUp()
{
    ResetGlobals();
}

void ViewerWindowsTest::TearDown()
{
    dropWindows();
    ResetGlobals();
}

void ViewerWindowsTest::start(std::vector<std::string> arguments)
{
    ASSERT_TRUE(openWindows(arguments, dir.path()));
}
