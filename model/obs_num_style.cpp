/*
 * Draws an obstacle number as one of three stateless markers and, for the one that shows points,
 * works out that text from the obstacle's score group and the course's class. Callers fetch a
 * shared marker by id and draw through it with colours already set. Each drawing sizes itself
 * around the measured label, strokes its outlines last so no fill covers them, and returns its
 * half-width. The points text is stored on the number, so it has to be updated before a drawing
 * can show it.
 */
#include "model/obs_num_style.h"

#include <algorithm>
#include <string>

#include "core/graphics.h"
#include "model/course.h"
#include "model/obs_num.h"
#include "model/portal.h"
#include "model/shape.h"

namespace {

// A class the course file cannot hold counts as class 1, as the footer does.
int32_t UkcClassOf(const CObsNum& number) {
  const int32_t ukcClass = number.course != nullptr ? number.course->UKCClass : 1;
  // Staying within 1 to 3 keeps the number of squares drawn, 4 minus the class, between 1 and 3.
  return ukcClass >= 1 && ukcClass <= 3 ? ukcClass : 1;
}

void AddCircleCurves(CGraphics& graphics, int32_t r) {
  // Each cubic curve reaches only three quarters of r sideways, so r is larger than the half-width
  // it produces.
  graphics.MoveTo(0, 200);
  graphics.CurveTo(r, 200, r, -200, 0, -200);
  graphics.CurveTo(-r, -200, -r, 200, 0, 200);
}

class CObsNumStyleUKC final : public CObsNumStyle {
 public:
  int32_t GetId() const override { return kUkcStyle; }
  CLS::Id GetNameId() const override { return 2299; }
  CLS::Id GetPlainTextId() const override { return 2348; }
  CLS::Id GetFilledTextId() const override { return 2349; }

  int32_t DrawNumber(CGraphics& graphics, CObsNum& number) const override {
    const int32_t squares = 4 - UkcClassOf(number);
    graphics.font = CTextFont(180, false);
    const int32_t width = graphics.font.GetTextWidth(number.label);
    const int32_t l = std::max((width + 30) / 2, 120);
    const int32_t d = l + 150 + 90 * squares;
    // The label box is 2 * l wide and starts at -d. A short label in class 1 gives l = 120, d =
    // 540 and middle = -300, leaving 840 units for three 180-unit square steps and 300 more.
    const int32_t middle = 2 * l - d;

    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(-d, -120, middle, 120));
    graphics.EndPath();
    graphics.DrawText(number.label, l - d, 0);

    // The label had to be drawn before this, while the caller's colours were still set.
    graphics.fillColor = number.GetBackgroundColor();
    graphics.BeginPath(false, true);
    graphics.AddRectangle(CRect(middle, -120, d, 120));
    graphics.EndPath();

    graphics.textColor = number.GetLineColor();
    graphics.textAlignV = 5;
    graphics.font = CTextFont(128, false);
    graphics.DrawText(number.pointsText, d - 120, 8);
    graphics.font = CTextFont(90, false);
    graphics.DrawText(GetUiText(2546), d - 120, 90);

    graphics.BeginPath(true, false);
    for (int32_t i = 0; i < squares; ++i) {
      const int32_t x = middle + 60 + 180 * i;
      graphics.AddRectangle(CRect(x, -60, x + 120, 60));
    }
    graphics.AddRectangle(CRect(-d, -120, d, 120));
    // Its sides are the two dividers; with d = 540 the right one is at 300, 60 past the last
    // square.
    graphics.AddRectangle(CRect(middle, -120, d - 240, 120));
    graphics.EndPath();
    return d;
  }

  void UpdateText(CObsNum& number) const override {
    const CPortal* portal = number.FindEntryPortal();
    const int32_t group = portal != nullptr ? portal->owner->GetScoreGroup() : 3;
    const bool classOne = UkcClassOf(number) == 1;
    std::wstring text;
    switch (group) {
      case 0:
        text = classOne ? L"20" : L"15";
        break;
      case 1:
        text = classOne ? L"15" : L"10";
        break;
      case 2:
        text = L"15";
        break;
      default:
        text = L"?";
        break;
    }
    // Measuring is needed only when the text, and so the drawing, changes.
    if (text == number.pointsText) return;
    number.pointsText = text;
    number.UpdateBounds();
  }
};

class CObsNumStyleCircle final : public CObsNumStyle {
 public:
  int32_t GetId() const override { return kCircleStyle; }
  CLS::Id GetNameId() const override { return 2297; }
  CLS::Id GetPlainTextId() const override { return 2344; }
  CLS::Id GetFilledTextId() const override { return 2345; }

  int32_t DrawNumber(CGraphics& graphics, CObsNum& number) const override {
    // The minimum 266 gives a half-width of 199, nearly round against the height of 200; a label
    // 400 wide gives r = 333 and 249.
    const int32_t r = std::max(graphics.font.GetTextWidth(number.label) * 5 / 6, 266);
    graphics.BeginPath(false, true);
    AddCircleCurves(graphics, r);
    graphics.EndPath();
    graphics.DrawText(number.label, 0, 0);
    graphics.BeginPath(true, false);
    AddCircleCurves(graphics, r);
    graphics.EndPath();
    return r * 3 / 4;
  }
};

class CObsNumStyleSquare final : public CObsNumStyle {
 public:
  int32_t GetId() const override { return kSquareStyle; }
  CLS::Id GetNameId() const override { return 2298; }
  CLS::Id GetPlainTextId() const override { return 2346; }
  CLS::Id GetFilledTextId() const override { return 2347; }

  int32_t DrawNumber(CGraphics& graphics, CObsNum& number) const override {
    // Labels up to 290 wide keep the marker square; longer ones widen it, with 15 units spare on
    // each side.
    const int32_t h = std::max((graphics.font.GetTextWidth(number.label) + 30) / 2, 160);
    const CRect box(-h, -160, h, 160);
    graphics.BeginPath(false, true);
    graphics.AddRectangle(box);
    graphics.EndPath();
    graphics.DrawText(number.label, 0, 0);
    graphics.BeginPath(true, false);
    graphics.AddRectangle(box);
    graphics.EndPath();
    return h;
  }
};

}  // namespace

void CObsNumStyle::UpdateText(CObsNum& number) const { (void)number; }

const CObsNumStyle& GetObsNumStyle(int32_t id) {
  static const CObsNumStyleUKC ukc;
  static const CObsNumStyleCircle circle;
  static const CObsNumStyleSquare square;
  switch (id) {
    case kUkcStyle:
      return ukc;
    case kSquareStyle:
      return square;
    default:
      return circle;
  }
}
