/*
 * Computes the extent of a course and paints it from back to front. GetCourseExtent adds the
 * borders, the score sheet footer and a margin to the course rectangle, measuring the footer only
 * when its cached height is 0. Draw asks for the extent first, which also fills that cache, then
 * paints the ground, frames, footer, grid, overlay, shapes, labels and handles in that order. The
 * grid helpers count lines from the display origin in 64-bit arithmetic.
 */
#include <deque>
#include <string>
#include <utility>

#include "core/graphics.h"
#include "model/coord_label.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/spec_list.h"

namespace {

constexpr int32_t kUkcSpecList = 5;
constexpr int32_t kMargin = 10;
const CColor kBlack(0, 0, 0);
const CColor kWhite(255, 255, 255);

// The flag alone is not enough: the course must also have a spec list, and its id must be 5.
bool ShowsUkcFooter(const CCourse& course) {
  return course.ShowUKCFooter && course.specList != nullptr &&
         course.specList->GetId() == kUkcSpecList;
}

// The index range of grid lines within [lo, hi] axis units, lines lying
// i * num / den from the origin. 64-bit: spacings come unchecked from files.
void GridIndexRange(int64_t lo, int64_t hi, int64_t num, int64_t den, int64_t& first,
                    int64_t& last) {
  first = (lo * den - 10 * num) / num + 10;
  last = (hi * den + 10 * num) / num - 10;
}

// The offset of line i from the origin, rounded half up like every scaled
// division, so lines either side of a centred origin lie symmetrically.
int32_t GridOffset(int64_t i, int64_t num, int64_t den) { return RoundDiv(i * num, den); }

void SortPair(int64_t& a, int64_t& b) {
  if (b < a) std::swap(a, b);
}

void DrawGrid(const CCourse& course, CGraphics& g, const CCoordAxes& axes) {
  const int32_t width = course.CourseWidth;
  const int32_t height = course.CourseHeight;
  const int64_t spacing = course.Metric ? course.MetricGridSpacing : course.UsGridSpacing;
  // num / den is the spacing in course units: 10 feet give 2400 / 2 = 1200, 10 metres give 2000000
  // / 508, about 3937.
  const int64_t num = course.Metric ? spacing * 200000 : spacing * 240;
  const int64_t den = course.Metric ? 508 : 2;
  // A zero or negative spacing has no lines.
  if (num <= 0) return;

  // Turns the course edges, drawn in by 390 at the sides and 350 at top and bottom, into distances
  // along the axes. Multiplying by dx both here and on the way back relies on it being 1 or -1.
  int64_t uLo = int64_t{390 - axes.x0} * axes.dx, uHi = int64_t{width - axes.x0 - 390} * axes.dx;
  int64_t vLo = int64_t{350 - axes.y0} * axes.dy, vHi = int64_t{height - axes.y0 - 350} * axes.dy;
  // An axis that runs backwards swaps its ends: width 10000, x0 = 5000 and dx = -1 give 4610 and
  // -4610.
  SortPair(uLo, uHi);
  SortPair(vLo, vHi);
  int64_t uFirst, uLast, vFirst, vLast;
  GridIndexRange(uLo, uHi, num, den, uFirst, uLast);
  GridIndexRange(vLo, vHi, num, den, vFirst, vLast);

  g.SetPlacement(CPlacement());
  g.penColor = kBlack;
  g.dashStyle = 0;
  g.SetPenWidth(10);
  g.BeginStrokePath();
  for (int64_t i = uFirst; i <= uLast; ++i) {
    const int32_t x = axes.x0 + axes.dx * GridOffset(i, num, den);
    g.MoveTo(x, 0);
    g.LineTo(x, height);
  }
  for (int64_t i = vFirst; i <= vLast; ++i) {
    const int32_t y = axes.y0 + axes.dy * GridOffset(i, num, den);
    g.MoveTo(0, y);
    g.LineTo(width, y);
  }
  g.EndPath();

  g.SetPenWidth(30);
  g.BeginStrokePath();
  // An axis gets its thick line only when its display origin setting is 1.
  if (course.DisplayOriginX == 1) {
    g.MoveTo(axes.x0, 0);
    g.LineTo(axes.x0, height);
  }
  if (course.DisplayOriginY == 1) {
    g.MoveTo(0, axes.y0);
    g.LineTo(width, axes.y0);
  }
  g.EndPath();

  if (course.Background != 3) return;
  g.font = CTextFont(240, false);
  g.textColor = kBlack;
  // Spares the text when neither strip that holds it is being painted.
  if (g.IsRectVisible(CRect(0, 0, width, 500)) ||
      g.IsRectVisible(CRect(0, height - 500, width, height))) {
    g.textAlignH = 2;
    for (int64_t i = uFirst; i <= uLast; ++i) {
      const int32_t x = axes.x0 + axes.dx * GridOffset(i, num, den);
      // The number is the distance from the origin in metres or feet, so line -2 at a spacing of
      // 10 reads -20.
      const std::wstring text = std::to_wstring(i * spacing);
      g.textAlignV = 1;
      g.DrawText(text, x - 80, 80);
      g.textAlignV = 5;
      g.DrawText(text, x - 80, height - 80);
    }
  }
  if (g.IsRectVisible(CRect(0, 0, 700, height)) ||
      g.IsRectVisible(CRect(width - 700, 0, width, height))) {
    g.textAlignV = 1;
    for (int64_t i = vFirst; i <= vLast; ++i) {
      const int32_t y = axes.y0 + axes.dy * GridOffset(i, num, den);
      const std::wstring text = std::to_wstring(i * spacing);
      g.textAlignH = 0;
      g.DrawText(text, 80, y + 80);
      g.textAlignH = 2;
      g.DrawText(text, width - 80, y + 80);
    }
  }
}

}  // namespace

CRect CCourse::GetCourseExtent(bool withBorders, bool withMargin) {
  CRect extent(0, 0, CourseWidth, CourseHeight);
  const bool borders = withBorders || ShowBorders;
  if (borders)
    extent = CRect(-LeftBorder, -TopBorder, CourseWidth + RightBorder, CourseHeight + BottomBorder);
  if (ShowsUkcFooter(*this)) {
    // Called without graphics, the score sheet only stores its height in the slot for these
    // borders.
    if (footerHeight[borders ? 1 : 0] == 0) DrawUkcScoreSheet(withBorders, nullptr);
    // The footer hangs below the bottom border. Height 8000, border 200 and footer 1000 put the
    // bottom at 9200, or 9210 with the margin.
    extent.bottom += footerHeight[borders ? 1 : 0];
  }
  if (withMargin)
    extent = CRect(extent.left - kMargin, extent.top - kMargin, extent.right + kMargin,
                   extent.bottom + kMargin);
  return extent;
}

// Both slots go back to "not computed", so the next extent that includes the footer measures it
// again.
void CCourse::ClearFooterHeight() { footerHeight[0] = footerHeight[1] = 0; }

void CCourse::Draw(CGraphics& graphics, bool withHandles, bool selectionOnly, bool withBorders) {
  const CRect extent = GetCourseExtent(withBorders, false);
  const CRect margin = GetCourseExtent(withBorders, true);
  const CRect course(0, 0, CourseWidth, CourseHeight);
  CGraphics& g = graphics;

  g.SetPlacement(CPlacement());
  g.penColor = kBlack;
  g.dashStyle = 0;
  g.fillMode = 0;
  g.fillColor = kWhite;
  g.BeginPath(false, true);
  g.AddRectangle(margin);
  g.EndPath();

  if (Background != 0) {
    g.SetPenWidth(20);
    g.BeginPath(true, false);
    g.AddRectangle(course);
    // Skipped when the extent is the course itself, so the same frame is not drawn twice.
    if (extent != course) g.AddRectangle(extent);
    g.EndPath();
  }

  if (ShowsUkcFooter(*this)) {
    const int32_t height = footerHeight[withBorders || ShowBorders ? 1 : 0];
    // Starts ten units above the footer: with the margin's bottom at 9210 and a height of 1000 the
    // test begins at 8190, the footer at 8200.
    if (g.IsRectVisible(CRect(margin.left, margin.bottom - height - 20, margin.right, margin.bottom)))
      DrawUkcScoreSheet(withBorders, &g);
  }

  CCoordAxes axes;
  axes.Set(CourseWidth, CourseHeight, DisplayOriginX, DisplayOriginY);
  if (Background == 2 || Background == 3) DrawGrid(*this, g, axes);

  // The overlay goes beneath the course's own shapes and ignores selectionOnly.
  for (CShape* shape : overlayShapes) shape->DrawIfVisible(g);
  for (CShape* shape : shapes)
    if (!selectionOnly || shape->selected) shape->DrawIfVisible(g);

  if (coordLabels != nullptr && !coordLabels->empty()) {
    // Labels are in course units, so a placement left by the shapes must not apply to them.
    g.SetPlacement(CPlacement());
    // All leaders first, so that no leader crosses a label.
    for (const CCoordLabel* label : *coordLabels) label->DrawLeader(g);
    for (const CCoordLabel* label : *coordLabels) label->DrawText(g, *this);
  }

  // Handles come last, so that no shape or label covers them. HitTestHandles does the drawing
  // here, and is told whether more than one shape is selected.
  if (withHandles) {
    const bool several = CountSelected() > 1;
    for (CShape* shape : shapes)
      if (shape->selected) shape->HitTestHandles(g, several);
  }
}
