#pragma once
#include <cstdint>

#include "core/geometry.h"

// The frame's rectangle in screen coordinates from the stored (or default)
// left, top, width and height: the size first at most the work area and at
// least 250 x 100, then the position kept on the work area. A work area
// smaller than the minimum still gives the minimum.
CRect ClampFrameRect(const CRect& workArea, int32_t left, int32_t top, int32_t width, int32_t height);

// The restored rectangle of a window placement, which is relative to the
// work area, in screen coordinates.
CRect PlacementToScreen(const CRect& restored, const CRect& workArea);
