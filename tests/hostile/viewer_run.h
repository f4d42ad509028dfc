#pragma once
// The viewer's three windows, made and ended as the program makes and ends them, over a program
// folder of the test's own: for input that no author of a collection would write.

#include "support/modal_watcher.h"
#include "support/temp_folder.h"
#include "support/viewer_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ViewerRun : public testing::Test, protected ViewerWindows {
  protected:
    // Every modal box is recorded and closed by handler; by default with Return, as a user would.
    explicit ViewerRun(ModalWatcher::Handler handler = ModalWatcher::pressKey(Qt::Key_Return))
        : boxes(std::move(handler))
    {
    }

    void SetUp() override;
    void TearDown() override;

    // Start-up as the program does it, then the main window shown.
    void start(std::vector<std::string> arguments = {"orvik"});
    // Shutdown as the program does it (see ViewerWindows::closeWindows).
    void exit() { closeWindows(); }

    std::string titlePage() const { return dir.file("data/title.html"); }

    TempFolder dir;
    ModalWatcher boxes;
};
