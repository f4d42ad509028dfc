#pragma once
// The zoom of the document pane: the steps readers know from web browsers, 25 % to 500 %.

#include <cstdint>

inline constexpr std::int32_t DefaultZoomPercent = 100;
inline constexpr std::int32_t MinZoomPercent = 25;
inline constexpr std::int32_t MaxZoomPercent = 500;

// The next step up or down from percent (which need not be a step itself); the limits stay
// where they are.
std::int32_t ZoomIn(std::int32_t percent);
std::int32_t ZoomOut(std::int32_t percent);
// percent within the limits.
std::int32_t ClampZoom(std::int32_t percent);
