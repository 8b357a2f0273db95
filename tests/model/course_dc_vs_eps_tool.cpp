// Draws one course of real obstacles through the window device surface into
// a bitmap and through the PostScript surface into an EPS file, for the
// screen-against-paper judge (tests/core/dc_vs_eps_peer_test.py). Windows
// only.   course_dc_vs_eps_tool OUT.ppm OUT.eps
// Prints the resolution at which the EPS matches the bitmap and the least
// ink the course has: "dpi N", "ink N".
// The course is 7200 by 4800 course units with its outline; at 5 course
// units per pixel the bitmap matches Ghostscript at 240 dots per inch of an
// EPS of 1200 course units per inch. Its only text is the table's letter,
// so the shapes decide.
#include <cstdio>
#include <string>

#include "core/dc_graphics.h"
#include "core/eps_graphics.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/support/dib_picture_win32.h"

namespace {

constexpr int32_t kUnitsPerInch = 1200;
constexpr int32_t kUnitsPerPixel = 5;

struct CPlaced {
  int32_t typeId;
  int32_t x;
  int32_t y;
  int32_t angle;
};

// Jumps, a tunnel, contact and fixed obstacles, turned to several angles.
const CPlaced kShapes[] = {
    {260, 900, 900, 0},      {150, 2400, 900, 30},   {330, 4000, 1000, -45},
    {40, 5600, 900, 90},     {340, 2200, 2800, 0},   {10, 4200, 2600, 20},
    {300, 6300, 2400, 0},    {370, 1800, 4100, 0},   {320, 4300, 4000, -30},
    {120, 6200, 3900, 60},
};

void DrawCourse(CCourse& course, CGraphics& g) { course.Draw(g, false, false, true); }

bool SaveBytes(const char* path, const std::string& data) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && written;
}

bool DrawBitmap(CCourse& course, const CRect& area, const char* path) {
  const int32_t width = (area.right - area.left) / kUnitsPerPixel;
  const int32_t height = (area.bottom - area.top) / kUnitsPerPixel;
  CDibPicture picture(width, height);
  if (!picture.IsValid()) return false;
  {
    CDCGraphics g(picture.Dc(), false);
    g.SetDeviceBounds(CRect(0, 0, width, height));
    g.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(area.left, area.top), 1, kUnitsPerPixel));
    DrawCourse(course, g);
    g.Flush();
  }
  const std::vector<uint32_t> pixels = picture.Pixels();
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (const uint32_t p : pixels) {
    ppm += static_cast<char>(p >> 16 & 0xFF);
    ppm += static_cast<char>(p >> 8 & 0xFF);
    ppm += static_cast<char>(p & 0xFF);
  }
  return SaveBytes(path, ppm);
}

bool DrawEps(CCourse& course, const CRect& area, const char* path) {
  std::string eps;
  CEPSGraphics g(eps, area.left, area.top, area.right, area.bottom, kUnitsPerInch, 2);
  DrawCourse(course, g);
  g.WriteTrailer();
  return SaveBytes(path, eps);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: course_dc_vs_eps_tool OUT.ppm OUT.eps\n");
    return 1;
  }
  CCourse course(L"Screen and paper", L"");
  course.CourseWidth = 7200;
  course.CourseHeight = 4800;
  course.specList = &GetSpecList(1);
  course.Background = 1;
  course.ShowBorders = false;
  course.ShowUKCFooter = false;
  course.ShowObsCoords = false;
  for (const CPlaced& placed : kShapes) {
    CShapeType* type = FindShapeTypeById(placed.typeId);
    if (type == nullptr) return 1;
    CAngle angle;
    angle.Set(placed.angle);
    CShape* shape = type->NewShape(&course, CPlacement(placed.x, placed.y, angle), nullptr);
    course.InsertShape(shape);
    shape->UpdateBounds();
  }
  // The picture is the course with its margin, grown to whole multiples of
  // 100 course units: 5 pixels and exactly 6 points of the EPS bounding box.
  const CRect extent = course.GetCourseExtent(false, true);
  const auto grown = [](int32_t low, int32_t high) { return low + (high - low + 99) / 100 * 100; };
  const CRect area(extent.left, extent.top, grown(extent.left, extent.right),
                   grown(extent.top, extent.bottom));
  if (!DrawBitmap(course, area, argv[1]) || !DrawEps(course, area, argv[2])) return 1;
  // The obstacles cover a few percent of the picture.
  const int32_t pixels = (area.right - area.left) / kUnitsPerPixel * ((area.bottom - area.top) / kUnitsPerPixel);
  std::printf("dpi %d\nink %d\n", kUnitsPerInch / kUnitsPerPixel, pixels / 50);
  return 0;
}
