/*
 * Stores, edits and draws two annotation figures, a dog and a human with optional arms and a
 * label. Body measures are given for scale 100 and pass through Scaled, with the front towards -y.
 * Scales and arm poses are brought into range when they are read or taken from a dialog, so the
 * drawing code uses them unchecked. The human's arms are drawn in placements of their own, which
 * Draw switches to and leaves again before the body.
 */
#include "model/figure_shape.h"

#include <algorithm>
#include <cstdlib>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/shape_type.h"
#include "model/velloran_mode.h"

namespace {

constexpr int32_t kDefaultScale = 100;
constexpr int32_t kVelloranScale = 120;

// A stored 0, or any scale not above it, means the default; otherwise the
// dialog's range 50 to 1000. The drawing divides by differences of scaled
// values, which vanish at 0.
int32_t ClampScale(int32_t scale) {
  // So 0 gives 100, 30 gives 50 and 5000 gives 1000.
  return scale <= 0 ? kDefaultScale : std::clamp(scale, 50, 1000);
}

void SerializeScale(CSerial& serial, int32_t& scale) {
  // The stored value is read even in the mode that replaces it with 120, which keeps the stream in
  // step for whatever follows.
  serial.SerializeShort(&scale);
  if (!serial.IsReading()) return;
  scale = IsVelloranMode() ? kVelloranScale : ClampScale(scale);
}

int32_t ClampArm(int32_t pose) {
  return std::clamp(pose, int32_t{CHumanShape::kNoArm}, int32_t{CHumanShape::kArmTurnedOut});
}

// v x s / 100, truncated toward zero like every scaled value of the figures.
int32_t Scaled(int32_t v, int32_t s) { return v * s / 100; }

// One arm of the handler, laid out in a placement of its own that starts at
// the shoulder's inner edge and turns with the pose.
struct CArm {
  CArm(const CPlacement& figure, int32_t pose, int32_t shoulderX, int32_t s) {
    // At scale 100 the left shoulder edge is -120 and e is 20, so the arm's middle line starts at
    // x -100. That point is turned with the figure and moved to its origin, because the arm's
    // placement does not build on the figure's.
    const bool left = shoulderX <= 0;
    e = Scaled(20, s);
    f = pose == CHumanShape::kArmForward    ? -Scaled(78, s)
        : pose == CHumanShape::kArmTurnedOut ? -Scaled(156, s)
                                             : 0;
    h = f - Scaled(25, s);
    const int32_t turn = pose == CHumanShape::kArmTurnedOut ? (left ? -60 : 60) : 0;
    const CPoint shoulder =
        figure.angle.Rotate(left ? shoulderX + e : shoulderX - e, 0, 1) + CPoint(figure.x, figure.y);
    placement = CPlacement(shoulder.x, shoulder.y, CAngle());
    placement.angle.Set(figure.angle.degrees + turn);
  }
  // A pose without an arm leaves f at 0, and Draw then skips the arm.
  bool HasLength() const { return f != 0; }

  int32_t e;  // half-width
  int32_t f;  // length, towards -y
  int32_t h;  // the hand's end
  CPlacement placement;
};

}  // namespace

void CDogShape::RegisterType() { static CPlainShapeType<CDogShape> type(80, 2456, "", true, false); }

int32_t CDogShape::GetHandleMode() { return kMoveAndRotate; }

int32_t CDogShape::GetCategory() { return 7; }

bool CDogShape::IsAnnotation() { return true; }

int32_t CDogShape::GetHandleCount() { return 2; }

CPoint CDogShape::GetHandle(int32_t index) {
  // The arguments are swapped, but the product is the same: 225 before and behind the origin at
  // scale 100.
  return CPoint(0, (index == 0 ? -1 : 1) * Scaled(scale, 225));
}

void CDogShape::Serialize(CSerial& serial) { SerializeScale(serial, scale); }

void CDogShape::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{scale});
}

void CDogShape::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  CDlgValues values{scale};
  access.take(dialog, values);
  // A placing tool's scale comes from the settings store unchecked.
  scale = ClampScale(values.scale);
}

void CDogShape::Draw(CGraphics& graphics) {
  const int32_t s = scale;
  const int32_t W = Scaled(45, s);
  const int32_t T = Scaled(110, s);
  const int32_t A = Scaled(-100, s);
  const int32_t B = Scaled(-60, s);
  const int32_t C = Scaled(-110, s);
  const int32_t D = Scaled(40, s);
  const int32_t E = Scaled(80, s);
  const int32_t F = Scaled(15, s);
  const int32_t G = Scaled(-210, s);
  const int32_t H = F + Scaled(20, s) + G;
  // Where the line from (F, G) to (W, C) crosses height H.
  const int32_t X = RoundDiv(int64_t{F} * (H - C) + int64_t{G - H} * W, G - C);

  // Muzzle and collar.
  graphics.fillColor = GetBackgroundColor();
  graphics.SetPenWidth(0);
  // The head and body drawn later leave two parts of this pale fill showing: the muzzle between
  // nose and H, and the collar between A and B.
  graphics.BeginPath(true, true);
  graphics.MoveTo(F, G);
  graphics.LineTo(W, C);
  graphics.LineTo(-W, C);
  graphics.LineTo(-F, G);
  graphics.MoveTo(W, A);
  graphics.LineTo(W, B);
  graphics.LineTo(-W, B);
  graphics.LineTo(-W, A);
  graphics.EndPath();

  // Ears.
  graphics.fillColor = GetLineColor();
  graphics.BeginPath(true, true);
  graphics.MoveTo(W, C);
  graphics.LineTo(W + D, C - D);
  graphics.LineTo(-(W + D), C - D);
  graphics.LineTo(-W, C);
  graphics.EndPath();

  // Nose, head and body.
  graphics.BeginPath(true, true);
  graphics.AddCircle(0, G, F);
  graphics.MoveTo(X, H);
  graphics.LineTo(W, C);
  graphics.LineTo(W, A);
  graphics.LineTo(-W, A);
  graphics.LineTo(-W, C);
  graphics.LineTo(-X, H);
  graphics.MoveTo(W, B);
  graphics.LineTo(W, T - W);
  // A curve reaches three quarters of the way to its control points, so they are set 4/3 of W out.
  // At scale 100, W is 45 and rump is 125, and the curve's lowest point is at 110, which is T. The
  // tail's tip works the same way with F.
  const int32_t rump = (8 * W + 3) / 6 + T - W;
  graphics.CurveTo(W, rump, -W, rump, -W, T - W);
  graphics.LineTo(-W, B);
  graphics.EndPath();

  // Tail.
  graphics.BeginPath(false, true);
  graphics.MoveTo(F, T - 10);
  graphics.LineTo(F, E + T);
  const int32_t tip = T + E + (8 * F + 3) / 6;
  graphics.CurveTo(F, tip, -F, tip, -F, E + T);
  graphics.LineTo(-F, T - 10);
  graphics.EndPath();
}

void CHumanShape::RegisterType() {
  static CPlainShapeType<CHumanShape> type(130, 2464, "", true, true);
}

int32_t CHumanShape::GetHandleMode() { return kMoveAndRotate; }

int32_t CHumanShape::GetCategory() { return 8; }

bool CHumanShape::IsAnnotation() { return true; }

int32_t CHumanShape::GetHandleCount() { return 2; }

CPoint CHumanShape::GetHandle(int32_t index) {
  return CPoint((index == 0 ? -1 : 1) * Scaled(scale, 120), 0);
}

// The rest of the figure is symmetric, so only the arm poses change sides.
void CHumanShape::Mirror() { std::swap(leftArm, rightArm); }

void CHumanShape::Serialize(CSerial& serial) {
  serial.SerializeWideString(&label);
  serial.SerializeByte(&leftArm);
  serial.SerializeByte(&rightArm);
  // The order of these calls is the stored layout. SerializeScale corrects the scale itself; the
  // arms are corrected below, on reading only.
  SerializeScale(serial, scale);
  if (!serial.IsReading()) return;
  leftArm = ClampArm(leftArm);
  rightArm = ClampArm(rightArm);
}

void CHumanShape::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{label, leftArm, rightArm, scale});
}

void CHumanShape::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  // Starting from the current values means that whatever the dialog leaves alone stays as it was.
  CDlgValues values{label, leftArm, rightArm, scale};
  access.take(dialog, values);
  // A placing tool's values come from the settings store unchecked.
  label = values.label;
  leftArm = ClampArm(values.leftArm);
  rightArm = ClampArm(values.rightArm);
  scale = ClampScale(values.scale);
}

void CHumanShape::Draw(CGraphics& graphics) {
  const int32_t s = scale;
  const int32_t b = Scaled(120, s);
  const int32_t c = Scaled(40, s);
  // 65 out of 100 of the half sizes, here 78 and 26 at scale 100. An ellipse would need about 55,
  // so the body comes out slightly squarer.
  const int32_t b2 = Scaled(65, b);
  const int32_t c2 = Scaled(65, c);
  const int32_t w = Scaled(33, s);
  // Puts the back of the head 10 inside the back of the body: at scale 100, d is -14 and the head
  // reaches 44 further, to 30, where the body ends at 40.
  const int32_t d = c - Scaled(44, s) - Scaled(10, s);
  const int32_t k = 4 * Scaled(44, s) / 3;
  const CArm arms[2] = {CArm(placement, leftArm, -b, s), CArm(placement, rightArm, b, s)};
  const bool anyArm = arms[0].HasLength() || arms[1].HasLength();

  graphics.SetPenWidth(20);
  graphics.fillColor = GetBackgroundColor();

  // Drawn first, so that the body covers the upper part of the label's background.
  if (!label.empty()) {
    const int32_t l = c + LabelOffset(graphics);
    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(-b, 0, b, l));
    graphics.EndPath();
    graphics.textAlignH = 1;
    graphics.textAlignV = 4;
    graphics.DrawText(label, 0, l);
  }

  if (anyArm) {
    // The white area between the arms and the body, so a turned-out arm
    // reads as one piece with the shoulder.
    graphics.BeginPath(false, true);
    graphics.MoveTo(b, 0);
    graphics.LineTo(-b, 0);
    // One path takes its points from several placements: the figure's for the shoulders, then each
    // arm's own for the tip of its hand. A side without an arm adds the body's front corner
    // instead.
    for (int side = 0; side < 2; ++side) {
      const CArm& arm = arms[side];
      if (arm.HasLength()) {
        graphics.SetPlacement(arm.placement);
        graphics.LineTo(0, arm.h - arm.e);
      } else {
        graphics.SetPlacement(placement);
        graphics.LineTo(side == 0 ? -b : b, -c);
      }
    }
    graphics.EndPath();

    graphics.BeginPath(true, true);
    for (const CArm& arm : arms) {
      if (!arm.HasLength()) continue;
      graphics.SetPlacement(arm.placement);
      // At scale 100 a forward arm has h -103 and hand -129, so the curve peaks near -123. That is
      // h - e, the same tip the white area uses.
      const int32_t hand = arm.h - 4 * arm.e / 3;
      graphics.MoveTo(-arm.e, arm.f);
      graphics.LineTo(-arm.e, arm.h);
      graphics.CurveTo(-arm.e, hand, arm.e, hand, arm.e, arm.h);
      graphics.LineTo(arm.e, arm.f);
    }
    graphics.EndPath();

    graphics.fillColor = GetFillColor();
    graphics.BeginPath(true, true);
    for (const CArm& arm : arms) {
      if (!arm.HasLength()) continue;
      graphics.SetPlacement(arm.placement);
      graphics.AddRectangle(CRect(-arm.e, arm.f, arm.e, 0));
    }
    graphics.EndPath();
    // The loops above leave an arm's placement set, while the body and head are laid out in the
    // figure's.
    graphics.SetPlacement(placement);
  }

  // The body.
  graphics.fillColor = GetFillColor();
  graphics.BeginPath(true, true);
  graphics.MoveTo(-b, 0);
  graphics.CurveTo(-b, c2, -b2, c, 0, c);
  graphics.CurveTo(b2, c, b, c2, b, 0);
  graphics.CurveTo(b, -c2, b2, -c, 0, -c);
  graphics.CurveTo(-b2, -c, -b, -c2, -b, 0);
  graphics.EndPath();

  // The head.
  graphics.fillColor = GetLineColor();
  graphics.BeginPath(false, true);
  graphics.MoveTo(-w, d);
  graphics.CurveTo(-w, d - k, w, d - k, w, d);
  graphics.CurveTo(w, d + k, -w, d + k, -w, d);
  graphics.EndPath();
}

int32_t CHumanShape::LabelOffset(const CGraphics& graphics) const {
  // 64-bit: the label has no length limit, and its width scales S.
  const int64_t h = graphics.font.GetHeight();
  const int64_t w = graphics.font.GetTextWidth(label);
  // C and S are the sizes of the cosine and sine of the figure's angle times 10000. The absolute
  // values make the result the same whichever way the figure is turned.
  const CPoint turned = placement.angle.Rotate(10000, 0, 1);
  const int64_t C = std::abs(turned.x);
  const int64_t S = std::abs(turned.y);
  const int64_t g = Scaled(120, scale);
  // Half the label's box with its margins, measured along the figure's own y axis. Unturned this
  // is h / 2 + 20, and at a quarter turn w / 2 + 50.
  int64_t o = ((w / 2 + 50) * S + (h / 2 + 20) * C) / 10000;
  // Upright, the label box must clear the figure's length as well as its
  // width; a divisor of 0 means that side sets no limit.
  const int64_t a = S * g + (h / 2) * 10000 + 200000;
  // For example, at 45 degrees and scale 100 with w 400 and h 60, o starts at 212. Here a is
  // 1348520, less than 7071 x 212, so o drops to 190; the second test then leaves it alone.
  if (C != 0 && a < C * o) o = a / C;
  const int64_t c2 = C * g + (w / 2) * 10000 + 500000;
  if (S != 0 && c2 < S * o) o = c2 / S;
  return static_cast<int32_t>(o);
}
