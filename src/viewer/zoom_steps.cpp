/*
 * Finds the neighbouring step by binary search, so the table must stay in ascending order.
 */
#include "viewer/zoom_steps.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<std::int32_t, 17> Steps = {25,  33,  50,  67,  75,  80,  90,  100, 110,
                                                125, 150, 175, 200, 250, 300, 400, 500};
} // namespace

std::int32_t ClampZoom(std::int32_t percent)
{
    return std::clamp(percent, MinZoomPercent, MaxZoomPercent);
}

std::int32_t ZoomIn(std::int32_t percent)
{
    // Skips an equal step: 100 and 105 both give 110.
    const auto next = std::upper_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.end() ? MaxZoomPercent : *next;
}

std::int32_t ZoomOut(std::int32_t percent)
{
    // Stops at an equal step, so the one before is smaller: 100 gives 90, 105 gives 100.
    const auto next = std::lower_bound(Steps.begin(), Steps.end(), percent);
    return next == Steps.begin() ? MinZoomPercent : *(next - 1);
}
