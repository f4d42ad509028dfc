#include "viewer/zoom_steps.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomSteps, TheUsualStepsWithinTheLimits)
{
    struct Case {
        int from, in, out;
    } cases[] = {
        {100, 110, 90},
        {90, 100, 80},
        {25, 33, 25},
        {500, 500, 400},
        {400, 500, 300},
        // A hand-edited setting between two steps moves to the next step either way.
        {137, 150, 125},
        {26, 33, 25},
        {499, 500, 400},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(ZoomOut(c.from), c.out) << c.from;
    }
    EXPECT_EQ(ClampZoom(10), 25);
    EXPECT_EQ(ClampZoom(-5), 25);
    EXPECT_EQ(ClampZoom(9000), 500);
    EXPECT_EQ(ClampZoom(137), 137);
}

} // namespace
