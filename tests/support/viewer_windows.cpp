/*
 * Opens and ends the three windows in a fixed order: the options and master windows are built on
 * the main one, so it is made first and goes last.
 */
#include "support/viewer_windows.h"

#include "core/support_unit.h"
#include "viewer/navigation.h"

#include <QString>
#include <QTest>

bool ViewerWindows::openWindows(const std::vector<std::string> &arguments,
                                const std::string &programFolder, bool waitForTree)
{
    main = std::make_unique<TMain_Form>(arguments, QString::fromStdString(programFolder));
    options = std::make_unique<TOptions_Form>(main.get());
    master = std::make_unique<TMaster_Form>(main.get());
    // Set only once all three windows exist, and before the first refresh.
    FormsReady = 1;
    RefreshForms();
    main->show();
    const bool exposed = QTest::qWaitForWindowExposed(main.get());
    if (waitForTree)
        main->finishTocLoad(); // the tree, as the program shows it once its load has ended
    return exposed;
}

void ViewerWindows::closeWindows()
{
    master.reset();
    options.reset();
    // Null when nothing is open; the resets do nothing on an empty pointer.
    if (main)
        main->FormDestroy();
    main.reset();
}

void ViewerWindows::dropWindows()
{
    master.reset();
    options.reset();
    main.reset();
}
