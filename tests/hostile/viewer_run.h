#pragma once
// The viewer's three windows, made and ended as the program makes and ends them, over a program
// folder of the test's own: for input that no author of a collection would write.

#include "support/modal_watcher.h"
#include "support/viewer_windows_fixture.h"

#include <string>
#include <utility>

class ViewerRun : public ViewerWindowsTest {
  protected:
    // Every modal box is recorded and closed by handler; by default with Return, as a user would.
    explicit ViewerRun(ModalWatcher::Handler handler = ModalWatcher::pressKey(Qt::Key_Return))
        : boxes(std::move(handler))
    {
    }

    std::string titlePage() const { return dir.file("data/title.html"); }

    ModalWatcher boxes;
};
