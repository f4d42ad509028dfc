#pragma once
// A document pane over a collection of a test's own.

#include "pane/document_pane.h"
#include "support/page_script.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <string>

// A pane over a collection in a temporary program folder: AppPath is dir, the content folder
// dir + "data/".
class PaneTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Navigates and waits until the pane has finished showing something; false when the engine
    // stopped or never did.
    bool navigateAndLoad(const std::string &path);
    // Waits until a video screen shows the picture of the test clips: its middle is yellow, where an
    // empty screen is black.
    static bool showsPicture(QWidget *screen);
    std::string content(const std::string &name) const { return dir.file("data/" + name); }

    TempFolder dir;
    DocumentPane pane;
};
