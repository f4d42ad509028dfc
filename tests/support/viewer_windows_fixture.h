#pragma once
// A test over the viewer's three windows in a program folder of its own: every test starts from
// the program's initial globals, and windows a test leaves open go without the destroy work.

#include "support/temp_folder.h"
#include "support/viewer_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ViewerWindowsTest : public testing::Test, protected ViewerWindows {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up as the program does it over dir, then the main window shown.
    void start(std::vector<std::string> arguments = {"orvik"});
    // A fresh start within one test, for a loop over cases that each need their own windows.
    void restart()
    {
        TearDown();
        SetUp();
    }

    TempFolder dir;
};
