#pragma once
// The three long-lived windows over a small collection in a temporary program folder, made in
// the order the program makes them.

#include "core/support_unit.h"
#include "support/modal_watcher.h"
#include "support/viewer_windows_fixture.h"

#include <QPushButton>

#include <string>
#include <vector>

class MainWindowTest : public ViewerWindowsTest {
protected:
    // Writes the collection into dir.
    void SetUp() override;

    // Makes the windows as start-up does, with every branch of the tree open.
    void start(std::vector<std::string> arguments = {"orvik"});

    void clickNode(const char *caption);
    QModelIndex indexOf(const char *caption) const;
    void press(QPushButton *button);
    std::string shownFile() const; // file name of the document pane's last path
    QString buttonStates() const;  // "D I < > 1 2" with '-' for a disabled button
    // The width and height of the frame around a shown window.
    static QSize frameExtent(const QWidget *window);
};
