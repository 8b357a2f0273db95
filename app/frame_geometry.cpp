/*
 * Plain rectangle arithmetic, without window calls, for placing the frame at start-up and storing
 * its place at the end.
 */
#include "app/frame_geometry.h"

#include <algorithm>

namespace {
constexpr int32_t kMinimumWidth = 250;
constexpr int32_t kMinimumHeight = 100;
}  // namespace

// For a work area 1000 wide from 0, left 900 and width 300 give x = min(900, 700) = 700. The max
// comes last, so a frame wider than the area starts at its left edge.
CRect ClampFrameRect(const CRect& workArea, int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t w = std::max(std::min(width, workArea.right - workArea.left), kMinimumWidth);
  const int32_t h = std::max(std::min(height, workArea.bottom - workArea.top), kMinimumHeight);
  const int32_t x = std::max(std::min(left, workArea.right - w), workArea.left);
  const int32_t y = std::max(std::min(top, workArea.bottom - h), workArea.top);
  return CRect(x, y, x + w, y + h);
}

CRect PlacementToScreen(const CRect& restored, const CRect& workArea) {
  return CRect(restored.left + workArea.left, restored.top + workArea.top, restored.right + workArea.left,
               restored.bottom + workArea.top);
}
