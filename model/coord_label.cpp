/*
 * Places, words and draws the labels that show a point's coordinates, and works out the axes they
 * are measured along. A label starts on its target; MoveTo then shifts it and records how far its
 * distance has changed, while DrawLeader and DrawText use the resulting position. The text is made
 * afresh from the course's origin and unit settings on each call, so it follows a change of those
 * without being stored.
 */
#include "model/coord_label.h"

#include "core/graphics.h"
#include "core/length_units.h"
#include "core/regional_settings.h"
#include "model/course.h"

namespace {

constexpr int32_t kBoundsGrowth = 1200;
// Also the shortest distance for which a leader is drawn at all.
constexpr int32_t kLeaderGap = 80;
constexpr int32_t kArrowLength = 150;
constexpr int32_t kFontSize = 240;

}  // namespace

// Subtracting x0 or y0 and multiplying by dx or dy gives the displayed value. With height 12000
// and the origin at the bottom, y = 9000 reads (9000 - 12000) * -1 = 3000.
void CCoordAxes::Set(int32_t width, int32_t height, int32_t originX, int32_t originY) {
  switch (originX) {
    case 1:
      x0 = width / 2;
      dx = 1;
      break;
    case 2:
      x0 = width;
      dx = -1;
      break;
    default:
      x0 = 0;
      dx = 1;
      break;
  }
  switch (originY) {
    case 0:
      y0 = 0;
      dy = 1;
      break;
    case 1:
      y0 = height / 2;
      dy = -1;
      break;
    default:
      y0 = height;
      dy = -1;
      break;
  }
}

// A decimal comma would run into a comma between the numbers, so (1,5|2,5) is used there.
std::wstring GetCoordSeparator() { return GetDecimalSeparator() == L',' ? L"|" : L", "; }

CCoordLabel::CCoordLabel(int32_t x, int32_t y) : target(x, y), position(x, y) {}

// The first pass fixes the base distance to the target, and later passes compare with that base,
// not with the previous position. Circling the target at the same distance therefore counts as no
// change. The first pass does not reset moved.
void CCoordLabel::MoveTo(int32_t x, int32_t y, bool firstPass) {
  position = CPoint(x, y);
  const int32_t d = CPoint::Length(x - target.x - 3, y - target.y - 3);
  if (firstPass) {
    lastChange = 0;
    smoothedChange = -1;
    baseDistance = d;
    return;
  }
  const int64_t change = int64_t{d} - baseDistance;
  lastChange = change * change;
  if (lastChange > 0) moved = true;
  // The first value is taken whole, later ones count for a quarter. The + 3 rounds up: 100
  // followed by no change gives 303 / 4 = 75, and a run of zeros settles at 3, not at 0.
  smoothedChange = smoothedChange == -1 ? lastChange : (lastChange + 3 * smoothedChange + 3) / 4;
}

CRect CCoordLabel::GetBounds() const {
  CRect rect(position.x, position.y, position.x, position.y);
  rect.Extend(target.x, target.y);
  return CRect(rect.left - kBoundsGrowth, rect.top - kBoundsGrowth, rect.right + kBoundsGrowth,
               rect.bottom + kBoundsGrowth);
}

void CCoordLabel::DrawLeader(CGraphics& graphics) const {
  if (!graphics.IsRectVisible(GetBounds())) return;
  const CPoint v = target - position;
  const int32_t c = v.Length();
  // Besides hiding very short leaders, this keeps c from being zero in the divisions below.
  if (c <= kLeaderGap) return;
  graphics.penColor = CColor(0, 0, 0);
  graphics.dashStyle = 0;
  graphics.SetPenWidth(30);
  graphics.BeginStrokePath();
  graphics.MoveTo(position.x, position.y);
  // The line ends 80 short of the target, and the arrow head covers the rest. For v = (300, 400),
  // c is 500 and the end lies (48, 64) before the target.
  graphics.LineTo(static_cast<int32_t>(target.x - int64_t{v.x} * kLeaderGap / c),
                  static_cast<int32_t>(target.y - int64_t{v.y} * kLeaderGap / c));
  graphics.EndPath();
  graphics.DrawArrowHead(target.x, target.y, v.x, v.y, kArrowLength);
}

std::wstring CCoordLabel::GetText(const CCourse& course) const {
  CCoordAxes axes;
  axes.Set(course.CourseWidth, course.CourseHeight, course.DisplayOriginX, course.DisplayOriginY);
  const int32_t u = (target.x - axes.x0) * axes.dx;
  const int32_t v = (target.y - axes.y0) * axes.dy;
  const LengthUnit uUnit = course.Metric ? kUnitMetres : static_cast<LengthUnit>(course.USCoordUnitsX);
  const LengthUnit vUnit = course.Metric ? kUnitMetres : static_cast<LengthUnit>(course.USCoordUnitsY);
  // Formatted before a possible swap, so each number keeps the unit of its own axis.
  std::wstring first = FormatLength(u, uUnit, false);
  std::wstring second = FormatLength(v, vUnit, false);
  // Measured from the middle of a baseline, the distance along it reads first.
  if (course.BaselineCoordFirst && course.DisplayOriginX == 1 && course.DisplayOriginY != 1)
    std::swap(first, second);
  // Built in one string with its room taken once: every label's text is
  // built to measure it whenever the labels are placed.
  const std::wstring separator = GetCoordSeparator();
  std::wstring text;
  text.reserve(first.size() + separator.size() + second.size() + 2);
  text += L'(';
  text += first;
  text += separator;
  text += second;
  text += L')';
  return text;
}

void CCoordLabel::DrawText(CGraphics& graphics, const CCourse& course) const {
  if (!graphics.IsRectVisible(GetBounds())) return;
  const std::wstring text = GetText(course);
  // The font has to be set before the width is measured.
  graphics.font = CTextFont(kFontSize, false);
  const int32_t w = graphics.font.GetTextWidth(text);
  graphics.fillMode = 0;
  graphics.fillColor = CColor(255, 255, 255);
  // The white box is painted first so that the text stays readable over the drawing. It leaves 60
  // on each side: a text 600 wide gets a box of 720.
  graphics.BeginPath(false, true);
  graphics.AddRectangle(CRect(position.x - w / 2 - 60, position.y - 180, position.x + w / 2 + 60,
                              position.y + 180));
  graphics.EndPath();
  graphics.textColor = CColor(0, 0, 0);
  graphics.textAlignH = 1;
  graphics.textAlignV = 3;
  graphics.DrawText(text, position.x, position.y);
}
