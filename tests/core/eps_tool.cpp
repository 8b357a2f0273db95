// Draws a fixed test scene through CEPSGraphics so that Ghostscript can judge
// the file (see eps_peer_test.py). Exit status 0 on success, 1 on failure.
//   scene OUT   the scene below; prints where its texts lie
//   grey OUT    a drawing in black, white and greys only
// The area is 3000 by 2000 course units at 720 units per inch, so a
// rendering at 72 dots per inch has one pixel per 10 course units.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/eps_graphics.h"

namespace {

constexpr int32_t kUnitsPerInch = 720;
constexpr int32_t kHatchUnit = 20;
const CRect kArea(0, 0, 3000, 2000);

void DrawFilledRectangle(CEPSGraphics& graphics, const CRect& rect, bool stroke) {
  graphics.BeginPath(stroke, true);
  graphics.AddRectangle(rect);
  graphics.EndPath();
}

// Draws the text and prints, for the judge, its line box, baseline and the
// character cells as the metrics give them:
//   NAME left top right bottom baseline cell0 cell1 ... cellN
void DrawReportedText(CEPSGraphics& graphics, const char* name, const std::wstring& text,
                      int32_t left, int32_t top) {
  graphics.DrawText(text, left, top);
  const CTextFont& font = graphics.font;
  std::printf("%s %d %d %d %d %d", name, left, top, left + font.GetTextWidth(text),
              top + font.GetHeight(), top + font.GetAscent());
  int32_t x = left;
  for (wchar_t unit : text) {
    std::printf(" %d", x);
    x += font.GetCharWidth(static_cast<uint16_t>(unit));
  }
  std::printf(" %d\n", x);
}

void DrawScene(CEPSGraphics& graphics) {
  // Grey fill with a black outline 40 units wide.
  graphics.fillColor = CColor(128, 128, 128);
  graphics.penColor = CColor(0, 0, 0);
  graphics.SetPenWidth(40);
  DrawFilledRectangle(graphics, CRect(100, 100, 900, 700), true);

  // Red diagonal cross-hatch on white.
  graphics.fillColor = CColor(255, 0, 0);
  graphics.fillMode = 1;
  DrawFilledRectangle(graphics, CRect(1200, 120, 2880, 920), false);
  graphics.fillMode = 0;

  // A blue curve in short dashes, 30 units wide: dash unit 180.
  graphics.penColor = CColor(0, 0, 255);
  graphics.SetPenWidth(30);
  graphics.dashStyle = 1;
  graphics.BeginStrokePath();
  graphics.MoveTo(200, 1900);
  graphics.CurveTo(900, 1100, 1700, 2300, 2800, 1300);
  graphics.EndPath();
  graphics.dashStyle = 0;

  // A filled and stroked pentagram: even-odd leaves its centre empty.
  graphics.fillColor = CColor(0, 192, 0);
  graphics.penColor = CColor(0, 0, 0);
  graphics.SetPenWidth(10);
  graphics.BeginPath(true, true);
  graphics.MoveTo(2450, 970);
  graphics.LineTo(2585, 1386);
  graphics.LineTo(2231, 1129);
  graphics.LineTo(2669, 1129);
  graphics.LineTo(2315, 1386);
  graphics.EndPath();

  // Black text on opaque yellow boxes. The ideograph is written as a blank,
  // narrower than the em the metrics give it, so its line shows the stretch.
  graphics.font = CTextFont(200, false);
  graphics.fillColor = CColor(255, 255, 0);
  graphics.textColor = CColor(0, 0, 0);
  DrawReportedText(graphics, "text", L"Z\u00e9\u20ac(1)", 300, 1000);
  DrawReportedText(graphics, "stretched", L"H\u4e2dH", 1300, 1000);
}

void DrawGreys(CEPSGraphics& graphics) {
  const uint8_t levels[] = {0, 96, 255};
  int32_t x = 100;
  for (uint8_t level : levels) {
    graphics.fillColor = CColor(level, level, level);
    graphics.penColor = CColor(255 - level, 255 - level, 255 - level);
    DrawFilledRectangle(graphics, CRect(x, 100, x + 500, 600), true);
    x += 600;
  }
  graphics.font = CTextFont(120, true);
  graphics.fillColor = CColor(255, 255, 255);
  graphics.DrawText(L"Grey", 100, 800);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: eps_tool scene|grey OUT\n");
    return 1;
  }
  const bool scene = std::strcmp(argv[1], "scene") == 0;
  if (!scene && std::strcmp(argv[1], "grey") != 0) return 1;

  std::string eps;
  CEPSGraphics graphics(eps, kArea.left, kArea.top, kArea.right, kArea.bottom, kUnitsPerInch,
                        kHatchUnit);
  if (scene)
    DrawScene(graphics);
  else
    DrawGreys(graphics);
  graphics.WriteTrailer();

  std::FILE* f = std::fopen(argv[2], "wb");
  if (!f) return 1;
  const bool written = std::fwrite(eps.data(), 1, eps.size(), f) == eps.size();
  return std::fclose(f) == 0 && written ? 0 : 1;
}
