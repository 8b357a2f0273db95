#include "toolkit/layout.h"

void CSizeConstraint::SetWidths(int32_t minimum, int32_t preferred, int32_t maximum) {
  minWidth = minimum, prefWidth = preferred, maxWidth = maximum, widthStretch = preferred == 0;
}

void CSizeConstraint::SetHeights(int32_t minimum, int32_t preferred, int32_t maximum) {
  minHeight = minimum, prefHeight = preferred, maxHeight = maximum, heightStretch = preferred == 0;
}

namespace {
int32_t ClampSide(int32_t available, int32_t minimum, int32_t preferred, int32_t maximum, bool grow) {
  if (available <= minimum) return minimum;
  if (maximum > 0 && available >= maximum) return maximum;
  if (grow) return available;
  return preferred < available ? preferred : available;
}
}  // namespace

CPoint CSizeConstraint::Clamp(int32_t width, int32_t height, bool grow) const {
  return CPoint(ClampSide(width, minWidth, prefWidth, maxWidth, grow),
                ClampSide(height, minHeight, prefHeight, maxHeight, grow));
}

void CControl::SetRect(const CRect& rect) {
  m_rect = rect;
  const int32_t extra = (rect.bottom - rect.top) - prefHeight;
  if (heightStretch == 0 && extra > 0) {
    m_rect.top += extra / 2;
    m_rect.bottom = m_rect.top + prefHeight;
  }
  ApplyRect();
}

void CControl::ApplyRect() {
  if (m_window)
    MoveWindow(m_window, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
               m_rect.bottom - m_rect.top, TRUE);
}
