#pragma once
// The program's windows over the small test collection, read through the master window's labels
// as a test finds them: by their names.

#include "main_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

#include <string>

class MasterWindowTest : public MainWindowTest {
  protected:
    // The command line, with an access code unless it is empty.
    static std::vector<std::string> commandLine(const char *code)
    {
        return *code ? std::vector<std::string>{"orvik", code} : std::vector<std::string>{"orvik"};
    }

    // Texts as UTF-8, so that a failing comparison prints them readably.
    std::string label(const char *name) const
    {
        const auto *found = master->findChild<QLabel *>(name);
        return found ? found->text().toStdString() : std::string("<no ") + name + ">";
    }

    // The six node labels: "caption CZ | caption EN | index name | docsD docsI docsV".
    std::string nodeLabels() const
    {
        return label("LCaptionCZ") + " | " + label("LCaptionEN") + " | " + label("LIndexName") +
               " | " + label("LdocsD") + " " + label("LdocsI") + " " + label("LdocsV");
    }

    std::string statusText() const { return label("StatusPanel"); }
    std::string url(const char *file) const { return "url: " + dir.file(file); }

    // Opens the master window by its shortcut and waits until it is the active window.
    void openMaster()
    {
        QTest::keyClick(main.get(), Qt::Key_F7);
        waitActive(master.get());
    }

    // A tool window counts as active while its parent is, so this waits for the activation itself.
    static void waitActive(QWidget *window)
    {
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    static constexpr const char *Unfilled =
        "LCaptionCZ | LCaptionEN | LIndexName | LdocsD LdocsI LdocsV";
};
