#pragma once
// The three long-lived windows over a small collection in a temporary program folder, made in
// the order the program makes them.

#include "core/support_unit.h"
#include "support/modal_watcher.h"
#include "support/temp_folder.h"
#include "support/viewer_windows.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public testing::Test, protected ViewerWindows {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the collection, then makes the windows as start-up does.
    void start(std::vector<std::string> arguments = {"orvik"});

    void clickNode(const char *caption);
    QModelIndex indexOf(const char *caption) const;
    void press(QPushButton *button);
    std::string shownFile() const; // file name of the document pane's last path
    QString buttonStates() const;  // "D I < > 1 2" with '-' for a disabled button

    TempFolder dir;
};
