/*
 * Checks the width arithmetic through a static function, so no window is made. With 8 available,
 * five on each side cannot fit, and 200 collapses to 0.
 */
#include "windows/panel_splitter.h"

#include <gtest/gtest.h>

TEST(PanelSplitter, KeepsFiveOnEachSideAndCollapsesBelow)
{
    struct Case {
        int requested, available, width;
    } cases[] = {
        {300, 1000, 300}, {995, 1000, 995}, {996, 1000, 995}, {6, 1000, 6},
        {5, 1000, 0},     {1, 1000, 0},     {-40, 1000, 0},   {200, 8, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PanelSplitter::constrainedWidth(c.requested, c.available), c.width)
            << c.requested << " of " << c.available;
}
