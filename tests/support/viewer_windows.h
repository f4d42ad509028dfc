#pragma once
// The viewer's three long-lived windows over a program folder of a test's own, made and ended in
// the order and the way the program makes and ends them.

#include "windows/main_unit.h"
#include "windows/master_unit.h"
#include "windows/options_unit.h"

#include <memory>
#include <string>
#include <vector>

class ViewerWindows {
  protected:
    // Start-up as the program does it: the three windows, the first refresh, the main window
    // shown, then (unless told not to wait) the tree once the table of contents is loaded. False
    // when the main window never appeared on the screen.
    bool openWindows(const std::vector<std::string> &arguments, const std::string &programFolder,
                     bool waitForTree = true);
    // Shutdown as the program does it: the master and options windows go, the main window does its
    // destroy work (records freed, settings written), then goes too.
    void closeWindows();
    // The windows go without the destroy work, as after a test that has nothing more to check.
    void dropWindows();

    std::unique_ptr<TMain_Form> main;
    std::unique_ptr<TOptions_Form> options;
    std::unique_ptr<TMaster_Form> master;
};
