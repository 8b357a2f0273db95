// Draws one test scene through the window device surface into a bitmap and
// through the PostScript surface into an EPS file, so that the two can be
// compared pixel by pixel (see dc_vs_eps_peer_test.py). Windows only.
//   dc_vs_eps_tool OUT.ppm OUT.eps
// The area is 3000 by 1800 course units at 720 units per inch. The bitmap
// has 3 course units per pixel, as Ghostscript gives at 240 dots per inch;
// there the PostScript hatch cell of 12 x 2 units is the screen's 8 pixels.
// Prints the matching resolution and the least ink of the scene, then the
// hatched rectangle and the text line boxes in whole pixels:
//   dpi N, ink N, hatch|text LEFT TOP RIGHT BOTTOM
// Exit status 0 on success, 1 on failure.
#include <cstdio>
#include <string>

#include "core/dc_graphics.h"
#include "core/eps_graphics.h"
#include "tests/support/dib_picture_win32.h"

namespace {

constexpr int32_t kUnitsPerInch = 720;
constexpr int32_t kUnitsPerPixel = 3;
constexpr int32_t kHatchUnit = 2;
const CRect kArea(0, 0, 3000, 1800);
const CRect kHatched(1200, 120, 2880, 900);

// The line box's top left at (x, y).
struct CSceneText {
  const wchar_t* text;
  CTextFont font;
  int32_t x;
  int32_t y;
};
const CSceneText kTexts[] = {
    {L"Zandrel 3", CTextFont(200, false), 1000, 950},
    {L"Start (12)", CTextFont(150, true), 1000, 1250},
};

void PrintPixelBox(const char* name, const CRect& box) {
  // Whole pixels that the box reaches.
  std::printf("%s %d %d %d %d\n", name, box.left / kUnitsPerPixel, box.top / kUnitsPerPixel,
              (box.right + kUnitsPerPixel - 1) / kUnitsPerPixel,
              (box.bottom + kUnitsPerPixel - 1) / kUnitsPerPixel);
}

void DrawRectangle(CGraphics& g, const CRect& rect, bool stroke, bool fill) {
  g.BeginPath(stroke, fill);
  g.AddRectangle(rect);
  g.EndPath();
}

void DrawScene(CGraphics& g) {
  // Grey fill with a black outline 30 units wide.
  g.fillColor = CColor(128, 128, 128);
  g.penColor = CColor(0, 0, 0);
  g.SetPenWidth(30);
  DrawRectangle(g, CRect(100, 100, 900, 700), true, true);

  // Red diagonal cross-hatch on white.
  g.fillColor = CColor(255, 0, 0);
  g.fillMode = 1;
  DrawRectangle(g, kHatched, false, true);
  g.fillMode = 0;

  // Circles: a filled and outlined one, a thin outline, a filled disc.
  g.fillColor = CColor(0, 128, 255);
  g.penColor = CColor(0, 0, 128);
  g.SetPenWidth(24);
  g.BeginPath(true, true);
  g.AddCircle(500, 1200, 300);
  g.EndPath();
  g.SetPenWidth(3);
  g.BeginPath(true, false);
  g.AddCircle(500, 1200, 400);
  g.EndPath();
  g.fillColor = CColor(200, 0, 160);
  g.BeginPath(false, true);
  g.AddCircle(1100, 1600, 120);
  g.EndPath();

  // A blue curve in short dashes and a green one in long dashes.
  g.penColor = CColor(0, 0, 255);
  g.SetPenWidth(30);
  g.dashStyle = 1;
  g.BeginStrokePath();
  g.MoveTo(200, 1750);
  g.CurveTo(900, 1000, 1700, 2100, 2800, 1200);
  g.EndPath();
  g.penColor = CColor(0, 150, 0);
  g.SetPenWidth(15);
  g.dashStyle = 2;
  g.BeginStrokePath();
  g.MoveTo(1300, 1000);
  g.CurveTo(1800, 1500, 2300, 700, 2900, 1100);
  g.EndPath();
  g.dashStyle = 0;

  // A filled and stroked pentagram: even-odd leaves its centre empty.
  g.fillColor = CColor(0, 192, 0);
  g.penColor = CColor(0, 0, 0);
  g.SetPenWidth(10);
  g.BeginPath(true, true);
  g.MoveTo(2450, 1270);
  g.LineTo(2585, 1686);
  g.LineTo(2231, 1429);
  g.LineTo(2669, 1429);
  g.LineTo(2315, 1686);
  g.EndPath();

  // Black text on opaque yellow, regular and bold.
  g.fillColor = CColor(255, 255, 0);
  g.textColor = CColor(0, 0, 0);
  for (const CSceneText& text : kTexts) {
    g.font = text.font;
    g.DrawText(text.text, text.x, text.y);
  }
}

bool SaveBytes(const char* path, const void* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool written = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && written;
}

// The scene through GDI into a 32-bit DIB, as a binary PPM.
bool DrawBitmap(const char* path) {
  const int32_t width = kArea.right / kUnitsPerPixel;
  const int32_t height = kArea.bottom / kUnitsPerPixel;
  CDibPicture picture(width, height);
  if (!picture.IsValid()) return false;
  {
    CDCGraphics g(picture.Dc(), false);
    g.SetDeviceBounds(CRect(0, 0, width, height));
    g.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(0, 0), 1, kUnitsPerPixel));
    DrawScene(g);
    g.Flush();
  }
  const std::vector<uint32_t> pixels = picture.Pixels();
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int32_t i = 0; i < width * height; ++i) {
    const uint32_t p = pixels[i];
    ppm += static_cast<char>(p >> 16 & 0xFF);
    ppm += static_cast<char>(p >> 8 & 0xFF);
    ppm += static_cast<char>(p & 0xFF);
  }
  return SaveBytes(path, ppm.data(), ppm.size());
}

bool DrawEps(const char* path) {
  std::string eps;
  CEPSGraphics g(eps, kArea.left, kArea.top, kArea.right, kArea.bottom, kUnitsPerInch, kHatchUnit);
  DrawScene(g);
  g.WriteTrailer();
  return SaveBytes(path, eps.data(), eps.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: dc_vs_eps_tool OUT.ppm OUT.eps\n");
    return 1;
  }
  if (!DrawBitmap(argv[1]) || !DrawEps(argv[2])) return 1;
  std::printf("dpi %d\nink 50000\n", kUnitsPerInch / kUnitsPerPixel);
  PrintPixelBox("hatch", kHatched);
  for (const CSceneText& text : kTexts)
    PrintPixelBox("text", CRect(text.x, text.y, text.x + text.font.GetTextWidth(text.text),
                                text.y + text.font.GetHeight()));
  return 0;
}
