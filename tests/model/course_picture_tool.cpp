// Whole-course pictures for course_picture_peer_test.py.
//   course_picture_tool make jumps|akc|fci OUT
//     builds one of the kept fixture courses and writes it as a course text
//     file (the fixtures in tests/model/pictures were made this way once);
//   course_picture_tool draw COURSE EPS LIST
//     reads a course text file, draws it through CEPSGraphics at 720 course
//     units per inch and writes its equipment list as UTF-16LE. Prints
//     "extent l t r b" (the extent with borders and margin) and one
//     "shape TYPE X Y DEGREES L T R B" line per shape in drawing order (its
//     placement and bounds).
// Exit status 0 on success.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/eps_graphics.h"
#include "model/collapsed_tunnel.h"
#include "model/contact_obstacle.h"
#include "model/course.h"
#include "model/editable_jump.h"
#include "model/obs_num.h"
#include "model/obs_num_style.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/straight_line.h"
#include "model/tunnel.h"
#include "model/weave_poles.h"

namespace {

constexpr int32_t kUkc = 5;
constexpr int32_t kAkc = 1;
constexpr int32_t kFci = 6;

void SetUpCourse(CCourse& course, int32_t specId, int32_t width, int32_t height) {
  course.CourseWidth = width;
  course.CourseHeight = height;
  course.TopBorder = course.BottomBorder = course.LeftBorder = course.RightBorder = 600;
  course.specList = &GetSpecList(specId);
  course.UKCClass = 1;
  course.ShowUKCFooter = false;
  course.ShowBorders = true;
  course.ShowObsCoords = false;
  course.Background = 2;
  course.UsGridSpacing = 10;
  course.MetricGridSpacing = 3;
  course.DisplayOriginX = 0;
  course.DisplayOriginY = 0;
  course.Metric = false;
}

// As the placing tool leaves it: made by its kind with the defaults a tool
// dialog would hand out, dragged from (x, y) to `to`, then measured.
CShape* Place(CCourse& course, int32_t typeId, int32_t x, int32_t y, int32_t degrees = 0,
              CPoint to = CPoint(), bool drag = false) {
  CShapeType* type = FindShapeTypeById(typeId);
  if (type == nullptr) return nullptr;
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = type->NewShape(&course, CPlacement(x, y, angle), nullptr);
  const CSpecList& rules = *course.specList;
  if (auto* jump = dynamic_cast<CEditableJump*>(shape)) {
    jump->postWidth = jump->GetJumpType()->GetDefaultPostWidth(rules);
  } else if (auto* contact = dynamic_cast<CContactObstacle*>(shape)) {
    CContactDlgValues values = contact->GetDialogValues();
    if (typeId == 10) rules.GetAFrameSize(0, values.plankLength, values.height);
    if (typeId == 100) rules.GetDogWalkSize(0, values.plankLength, values.height);
    if (typeId == 70) {
      rules.GetCrossoverSize(0, values.plankLength, values.height);
      values.platformWidth = rules.GetCrossoverPlatformWidth();
    }
    if (typeId == 250) values.plankLength = 1440;
    contact->StoreValues(values);
  } else if (auto* tunnel = dynamic_cast<CTunnel*>(shape)) {
    tunnel->length = rules.GetDefaultTunnelLength();
    tunnel->MakeStandardShape(90, 0);
  } else if (auto* chute = dynamic_cast<CCollapsedTunnel*>(shape)) {
    rules.GetChuteLength(0, chute->length);
  } else if (auto* weave = dynamic_cast<CWeavePoles*>(shape)) {
    weave->poleCount = rules.GetDefaultWeavePoleCount();
    weave->spacing = rules.GetDefaultWeaveSpacing();
  } else if (auto* line = dynamic_cast<CStraightLine*>(shape)) {
    line->showLength = true;
    line->arrowHeads = 3;
  }
  if (!drag) to = CPoint(x, y);
  shape->TrackCreate(to.x, to.y);
  shape->EndCreate();
  course.InsertShape(shape);
  shape->UpdateBounds();
  return shape;
}

void Number(CCourse& course, const wchar_t* label, int32_t x, int32_t y) {
  auto* number = static_cast<CObsNum*>(Place(course, CObsNum::kTypeId, x, y));
  number->style = &GetObsNumStyle(course.specList->GetDefaultObsNumStyle());
  number->label = label;
  number->JoinSequence(true);
}

constexpr int32_t kJumpKinds[10] = {200, 260, 150, 20, 160, 330, 210, 170, 40, 230};

// A UKC course with borders, grid and edge numbers, the score-sheet footer
// and one of each jump kind, numbered 1 to 10: the top row square to the
// course and black, the bottom row turned and in colour.
void MakeJumpsCourse(CCourse& course) {
  SetUpCourse(course, kUkc, 14400, 12000);
  course.UKCClass = 2;
  course.ShowUKCFooter = true;
  course.Background = 3;
  constexpr int32_t kColors[5] = {100, 4, 10, 0, 100};
  for (int i = 0; i < 10; ++i) {
    const int32_t x = 1800 + 2700 * (i % 5);
    const int32_t y = i < 5 ? 3000 : 8400;
    CShape* jump = Place(course, kJumpKinds[i], x, y, i < 5 ? 0 : 45);
    if (i >= 5) jump->colorIndex = kColors[i - 5];
    Number(course, std::to_wstring(i + 1).c_str(), x, y + (i < 5 ? -1200 : 1500));
  }
}

// One of each kind the model has, in a 6 x 6 table of cells 5000 x 4000,
// with the sizes of the rule set.
void MakeAllKindsCourse(CCourse& course, int32_t specId) {
  SetUpCourse(course, specId, 30000, 24000);
  course.Metric = specId == kFci;
  constexpr int32_t kKinds[35] = {200, 260, 150, 20,  160, 330, 210, 170, 40,  230, 320, 180,
                                  10,  100, 250, 70,  370, 340, 50,  30,  60,  120, 280, 290,
                                  220, 300, 240, 360, 380, 390, 110, 270, 80,  130, 350};
  for (int i = 0; i < 35; ++i) {
    const int32_t x = 2500 + 5000 * (i % 6);
    const int32_t y = 2000 + 4000 * (i / 6);
    switch (kKinds[i]) {
      case 110:  // start and finish line
        Place(course, 110, x - 1000, y, 0, CPoint(x + 1000, y), true);
        break;
      case 270:  // measuring line
        Place(course, 270, x - 1500, y - 600, 0, CPoint(x + 1500, y + 600), true);
        break;
      case 350:  // unusable area
        Place(course, 350, x - 1500, y - 1200, 0, CPoint(x + 1500, y + 1200), true);
        break;
      default:
        Place(course, kKinds[i], x, y);
    }
  }
  Number(course, L"1", 2500 + 5000 * 5, 2000 + 4000 * 5);
}

bool WriteFile(const char* path, const std::string& bytes) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

int Make(const std::string& which, const char* path) {
  CCourse course(L"Pictures", L"");
  if (which == "jumps")
    MakeJumpsCourse(course);
  else if (which == "akc")
    MakeAllKindsCourse(course, kAkc);
  else if (which == "fci")
    MakeAllKindsCourse(course, kFci);
  else
    return 1;
  course.RemoveShapesIf(&CShape::OnShapesAdded);
  std::ostringstream text;
  course.WriteCourseText(text, false);
  return WriteFile(path, text.str()) ? 0 : 1;
}

int Draw(const char* coursePath, const char* epsPath, const char* listPath) {
  std::ifstream in(coursePath, std::ios::binary);
  CCourse course(L"Pictures", L"");
  if (!in || !course.ReadCourseText(in, false)) return 1;

  const CRect m = course.GetCourseExtent(true, true);
  std::string eps;
  CEPSGraphics graphics(eps, m.left, m.top, m.right, m.bottom, 720, 20);
  course.Draw(graphics, false, false, true);
  graphics.WriteTrailer();
  std::printf("extent %d %d %d %d\n", m.left, m.top, m.right, m.bottom);
  for (CShape* shape : course.shapes)
    std::printf("shape %d %d %d %d %d %d %d %d\n",
                shape->type != nullptr ? shape->type->typeId : -1, shape->placement.x,
                shape->placement.y, shape->placement.angle.degrees, shape->bounds.left,
                shape->bounds.top, shape->bounds.right, shape->bounds.bottom);

  std::wostringstream list;
  course.WriteEquipmentList(list, false);
  std::string units;
  for (wchar_t c : list.str()) {
    units += static_cast<char>(static_cast<uint32_t>(c) & 0xFF);
    units += static_cast<char>((static_cast<uint32_t>(c) >> 8) & 0xFF);
  }
  return WriteFile(epsPath, eps) && WriteFile(listPath, units) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "draw") == 0) return Draw(argv[2], argv[3], argv[4]);
  return 1;
}
