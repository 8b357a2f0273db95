// Draws a hand-built course with borders, grid, UKC footer and two filled
// boxes through CEPSGraphics for course_eps_peer_test.py, and prints where
// things lie:  extent l t r b  (the course extent with borders and margin).
// Usage: course_eps_tool OUT. Exit status 0 on success.
#include <cstdio>
#include <string>

#include "core/eps_graphics.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/spec_list.h"

namespace {

class CRedBox final : public CShape {
 public:
  int32_t GetHandleMode() override { return kMoveOnly; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.fillColor = CColor(255, 0, 0);
    graphics.BeginPath(true, true);
    graphics.AddRectangle(CRect(-300, -200, 300, 200));
    graphics.EndPath();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  CCourse course(L"Peer", L"");
  course.CourseWidth = 14400;
  course.CourseHeight = 12000;
  course.TopBorder = course.BottomBorder = course.LeftBorder = course.RightBorder = 600;
  course.specList = &GetSpecList(5);
  course.UKCClass = 2;
  course.ShowUKCFooter = true;
  course.ShowBorders = true;
  course.ShowObsCoords = false;
  course.Background = 2;
  course.UsGridSpacing = 10;
  course.MetricGridSpacing = 3;
  course.DisplayOriginX = 0;
  course.DisplayOriginY = 0;
  course.Metric = false;
  for (const CPoint& p : {CPoint(3000, 3000), CPoint(9000, 7800)}) {
    CShape* box = new CRedBox;
    box->Setup(&course, nullptr, CPlacement(p.x, p.y, CAngle()), kOrdinary);
    course.InsertShape(box);
    box->UpdateBounds();
  }

  const CRect m = course.GetCourseExtent(true, true);
  std::string eps;
  CEPSGraphics graphics(eps, m.left, m.top, m.right, m.bottom, 720, 20);
  course.Draw(graphics, false, false, true);
  graphics.WriteTrailer();
  std::printf("extent %d %d %d %d\n", m.left, m.top, m.right, m.bottom);

  FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) return 1;
  const bool written = std::fwrite(eps.data(), 1, eps.size(), out) == eps.size();
  return std::fclose(out) == 0 && written ? 0 : 1;
}
