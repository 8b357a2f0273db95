/*
 * Draws a row of planks and keeps the portals through which it is jumped. The length and plank
 * count come from Serialize or the dialog, and both ways pass through ClampSizes, whose lower
 * bound of one plank Draw's divisions rely on. The arrow setting decides both what is drawn and,
 * in UpdateGeometry, whether the back portal is enabled.
 */
#include "model/long_jump.h"

#include <algorithm>
#include <istream>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/fixed_obstacle.h"
#include "model/shape_type.h"

void CLongJump::RegisterType() { static CPlainShapeType<CLongJump> type(180, 2470, "LongJump", true); }

CLongJump::CLongJump() {
  // Narrower than the planks, which Draw makes 240 to either side.
  jumpFront.halfWidth = 180;
  jumpBack.halfWidth = 180;
}

int32_t CLongJump::GetHandleMode() { return kMoveAndRotate; }

int32_t CLongJump::GetCategory() { return 3; }

int32_t CLongJump::GetHandleCount() { return 2; }

// The handles sit at the middle of the two ends: a length of 480 puts index 0 at y = -240 and
// index 1 at 240.
CPoint CLongJump::GetHandle(int32_t index) {
  return CPoint(0, (2 * WrapHandleIndex(index, 2) - 1) * length / 2);
}

// Only the arrow is read here; the length and plank count keep their values.
void CLongJump::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  std::string token;
  line >> token;
  showArrow = token == "T";
}

void CLongJump::ClampSizes() {
  // The dialog's ranges: 6 to 72 inches long, 1 to 6 planks.
  length = std::clamp(length, 60, 720);
  plankCount = std::clamp(plankCount, 1, 6);
}

void CLongJump::Serialize(CSerial& serial) {
  serial.SerializeBool(&showArrow);
  serial.SerializeShort(&length);
  serial.SerializeByte(&plankCount);
  if (serial.IsReading()) ClampSizes();
}

void CLongJump::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{showArrow, length, plankCount});
}

void CLongJump::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  CDlgValues values{showArrow, length, plankCount};
  access.take(dialog, values);
  showArrow = values.showArrow;
  length = values.length;
  plankCount = values.plankCount;
  // A placing tool's values come from the settings store unchecked.
  ClampSizes();
}

void CLongJump::UpdateGeometry() {
  // 60 per whole foot of length, rounded half up, at least one foot.
  const int32_t depth = std::max(1, RoundDiv(length, 120)) * 60;
  jumpFront.depth = depth;
  jumpBack.depth = depth;
  EnablePortal(&jumpBack, !showArrow);
}

void CLongJump::Draw(CGraphics& graphics) {
  const int32_t a = length / 2;
  const int32_t w = graphics.GetPenWidth();
  const int32_t n = plankCount;
  graphics.fillColor = GetBackgroundColor();
  // Filled first, so the gaps between the planks show the background colour.
  FillRectangles(graphics, false, {{-240, -a, 240, a}});

  // Planks of equal depth with equal gaps between them, filling -a .. a.
  graphics.fillColor = GetFillColor();
  graphics.BeginPath(true, true);
  // With the pen's width counted in, a plank is twice as deep as a gap. Length 480, pen 10 and 4
  // planks give d = 870 / 11 = 79.
  const int32_t d = (2 * length - 3 * w * (n - 1)) / (3 * n - 1);
  for (int32_t i = 0; i < n; ++i) {
    // Multiplying by i before dividing keeps rounding errors from adding up: the same numbers give
    // offsets 0, 133, 267 and 400, and the last plank ends at 239 of 240.
    const int32_t y = i * 3 * (w + length) / (3 * n - 1) - a;
    graphics.AddRectangle(CRect(-240, y, 240, y + d));
  }
  graphics.EndPath();

  if (showArrow) {
    // The line stops 75 short of the arrowhead's tip at -200.
    StrokeLines(graphics, {{410, 200, 410, -125}});
    graphics.DrawArrowHead(410, -200, 0, -10000, 150);
  }
  graphics.fillColor = GetLineColor();
  FillCircles(graphics, false, 30, {{-310, a}, {310, a}, {-310, -a}, {310, -a}});
}
