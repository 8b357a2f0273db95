// make_examples FOLDER: writes the sample courses of examples/ with the
// program's own model code, placing every shape through the course's placing
// tool as a click or drag of the mouse does, and writing the files with the
// course writer. Each file is read back, and must read without a message.
// The tools take their values from the program's own property dialogs, as
// proposed (each kind's standard sizes under the course's rule set), without
// showing them.
//   wine build/win32/tests/e2e/make_examples.exe Z:\path\to\examples
// Lengths are course units, tenths of an inch; kFoot is one foot.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/shape_dlg.h"
#include "model/course.h"
#include "model/dog_path.h"
#include "model/dog_path_mode.h"
#include "model/end_line.h"
#include "model/obs_num.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/e2e/course_files.h"

namespace {

constexpr int32_t kFoot = 120;
constexpr int32_t kMetre = 394;  // 39.37 inches, near enough for a layout

// Palette commands.
constexpr int32_t kSingleJump = 2476;
constexpr int32_t kWingedSingleJump = 2526;
constexpr int32_t kWingedSpreadJump = 2530;
constexpr int32_t kWingedDoubleJump = 2528;
constexpr int32_t kTunnel = 2512;
constexpr int32_t kAFrame = 2444;
constexpr int32_t kDogWalk = 2460;
constexpr int32_t kSeeSaw = 2496;
constexpr int32_t kWeavePoles = 2520;
constexpr int32_t kTable = 2506;
constexpr int32_t kTyre = 2510;
constexpr int32_t kEndLine = 2498;
constexpr int32_t kDogPath = 2458;

// One obstacle: its tool, where it stands (feet or metres by the course),
// the direction the dog runs through it (degrees, 0 along +x, clockwise on
// the screen) and the number beside it (0: none).
struct CStation {
  int32_t command;
  int32_t x;
  int32_t y;
  int32_t direction;
  int32_t number;
};

// A jump's bars, a tyre's frame and a table lie along the shape's x axis,
// so the dog crosses them at right angles; the long obstacles (tunnels,
// contacts, poles) lie along it, entered at their -x end.
int32_t AngleFor(int32_t command, int32_t direction) {
  switch (command) {
    case kTunnel:
    case kAFrame:
    case kDogWalk:
    case kSeeSaw:
    case kWeavePoles:
      return direction;
    default:
      return direction + 90;
  }
}

// Where the number of an obstacle at (x, y) stands. The path built from the
// numbers enters each obstacle by the opening nearest its number, so a
// tunnel and the poles, which can be entered at either end, have theirs
// beside the end the dog runs into; the rest have it above and left of
// their middle.
CPoint NumberPlace(const CStation& station, int32_t x, int32_t y) {
  if (station.command != kTunnel && station.command != kWeavePoles) return CPoint(x - 5 * kFoot, y - 4 * kFoot);
  const double radians = station.direction * 3.14159265358979 / 180;
  const double along = -6 * kFoot, aside = 4 * kFoot;
  return CPoint(x + int32_t(std::lround(along * std::cos(radians) + aside * std::sin(radians))),
                y + int32_t(std::lround(along * std::sin(radians) - aside * std::cos(radians))));
}

// The mouse's way along the polyline: a point every foot.
void AddStroke(std::vector<CPoint>& points, CPoint to) {
  if (points.empty()) {
    points.push_back(to);
    return;
  }
  const CPoint from = points.back();
  const int32_t dx = to.x - from.x, dy = to.y - from.y;
  const int32_t steps = std::max<int32_t>(1, int32_t(std::sqrt(double(dx) * dx + double(dy) * dy)) / kFoot);
  for (int32_t i = 1; i <= steps; ++i) points.push_back(CPoint(from.x + dx * i / steps, from.y + dy * i / steps));
}

// The shape the tool left selected, deselected.
CShape* TakeNewShape(CCourse& course) {
  CShape* placed = nullptr;
  for (CShape* shape : course.shapes)
    if (shape->selected) placed = shape;
  if (placed) placed->SetSelected(false);
  return placed;
}

// A click of an armed tool at (x, y), then the shape turned as the user
// turns it.
CShape* Place(CCourse& course, int32_t command, int32_t x, int32_t y, int32_t degrees) {
  if (!course.SelectTool(command)) return nullptr;
  course.StartNewShape(x, y);
  course.FinishNewShape(x, y);
  CShape* shape = TakeNewShape(course);
  if (shape && degrees) {
    CAngle angle;
    angle.Set(degrees);
    shape->SetPlacement(CPlacement(shape->placement.x, shape->placement.y, angle));
    shape->UpdateBounds();
  }
  return shape;
}

// A drag of an armed tool through the points.
CShape* Drag(CCourse& course, int32_t command, const std::vector<CPoint>& points) {
  if (points.size() < 2 || !course.SelectTool(command)) return nullptr;
  course.StartNewShape(points.front().x, points.front().y);
  for (size_t i = 1; i + 1 < points.size(); ++i) course.DragNewShape(points[i].x, points[i].y);
  course.FinishNewShape(points.back().x, points.back().y);
  return TakeNewShape(course);
}

CObsNum* Number(CCourse& course, int32_t label, int32_t x, int32_t y) {
  auto* number = static_cast<CObsNum*>(
      FindShapeTypeById(CObsNum::kTypeId)->NewShape(&course, CPlacement(x, y, CAngle()), nullptr));
  number->label = std::to_wstring(label);
  course.InsertShape(number);
  number->JoinSequence(false);
  number->UpdateBounds();
  return number;
}

void EndLine(CCourse& course, int32_t kind, CPoint a, CPoint b) {
  if (auto* line = static_cast<CEndLine*>(Drag(course, kEndLine, {a, b}))) line->lineKind = kind;
}

// A course of the stations, numbered, with the dog's path from the start
// line through every numbered obstacle to the finish line. unit is kFoot or
// kMetre; the number stands beside its obstacle, offset by (dx, dy) units.
std::unique_ptr<CCourse> Build(const std::wstring& name, int32_t specList, bool metric, int32_t width,
                               int32_t height, int32_t unit, const std::vector<CStation>& stations,
                               CPoint start, CPoint finish, bool withPath) {
  auto course = std::make_unique<CCourse>(name, L"");
  course->Metric = metric;
  course->CourseWidth = width;
  course->CourseHeight = height;
  course->specList = &GetSpecList(specList);
  std::vector<CPoint> path;
  EndLine(*course, CEndLine::kStartLine, CPoint(start.x * unit - 4 * kFoot, start.y * unit),
          CPoint(start.x * unit + 4 * kFoot, start.y * unit));
  AddStroke(path, CPoint(start.x * unit, start.y * unit));
  for (const CStation& station : stations) {
    const int32_t x = station.x * unit;
    const int32_t y = station.y * unit;
    Place(*course, station.command, x, y, AngleFor(station.command, station.direction));
    if (station.number) {
      const CPoint at = NumberPlace(station, x, y);
      Number(*course, station.number, at.x, at.y);
    }
    AddStroke(path, CPoint(x, y));
  }
  EndLine(*course, CEndLine::kFinishLine, CPoint(finish.x * unit - 4 * kFoot, finish.y * unit),
          CPoint(finish.x * unit + 4 * kFoot, finish.y * unit));
  AddStroke(path, CPoint(finish.x * unit, finish.y * unit));
  // The path follows the numbers: built from their sequence through each
  // numbered obstacle's openings, as the dog path dialog's "from the
  // numbers" choice builds it.
  if (withPath) {
    auto* dogPath = static_cast<CDogPath*>(Drag(*course, kDogPath, path));
    if (dogPath != nullptr && !course->numberSequences.empty()) {
      const int32_t previousKind = dogPath->connection->GetKind();
      dogPath->connection = &GetConnectionType(2);
      dogPath->sequence = *course->numberSequences.begin();
      dogPath->connection->Reconnect(*dogPath, previousKind);
      dogPath->UpdateBounds();
    }
  }
  course->ResetChangeCount(true);
  return course;
}

bool Save(const std::wstring& folder, const wchar_t* file, CCourse& course) {
  std::ostringstream out(std::ios::binary);
  course.WriteCourseText(out, false);
  const int read = ReadBack(out.str());
  if (read != int(course.shapes.size())) {
    std::fprintf(stderr, "make_examples: %ls reads back with %d shapes, not %d\n", file, read,
                 int(course.shapes.size()));
    return false;
  }
  std::printf("%ls: %d shapes\n", file, read);
  return WriteText(folder + L"\\" + file, out.str());
}

// A standard course of 20 numbered obstacles: every kind of equipment.
std::unique_ptr<CCourse> Standard() {
  const std::vector<CStation> stations = {
      {kWingedSingleJump, 14, 78, -90, 1},  {kWingedSingleJump, 14, 58, -90, 2},
      {kTunnel, 26, 30, -60, 3},            {kWingedSingleJump, 44, 12, -20, 4},
      {kWingedSpreadJump, 60, 10, 0, 5},    {kAFrame, 82, 10, 0, 6},
      {kWingedSingleJump, 106, 22, 90, 7},  {kTyre, 106, 40, 90, 8},
      {kDogWalk, 106, 64, 90, 9},           {kWingedSingleJump, 94, 88, 180, 10},
      {kWeavePoles, 72, 88, 180, 11},       {kWingedSingleJump, 48, 86, 180, 12},
      {kWingedDoubleJump, 38, 68, -90, 13}, {kSeeSaw, 48, 48, -45, 14},
      {kWingedSingleJump, 62, 32, 0, 15},   {kTable, 78, 32, 0, 16},
      {kWingedSingleJump, 90, 48, 90, 17},  {kTunnel, 76, 64, 180, 18},
      {kWingedSingleJump, 52, 66, 180, 19}, {kWingedSingleJump, 30, 56, 160, 20},
  };
  return Build(L"Standard", 1, false, 120 * kFoot, 100 * kFoot, kFoot, stations, CPoint(14, 92), CPoint(22, 48),
               true);
}

// A jumpers course: jumps, two tunnels and the weave poles, no contacts.
std::unique_ptr<CCourse> Jumpers() {
  const std::vector<CStation> stations = {
      {kWingedSingleJump, 20, 80, -45, 1}, {kWingedSingleJump, 40, 84, 0, 2},
      {kWingedSpreadJump, 60, 84, 0, 3},   {kTunnel, 86, 72, -60, 4},
      {kWeavePoles, 96, 40, -90, 5},       {kWingedSingleJump, 86, 20, 180, 6},
      {kWingedSingleJump, 64, 18, 180, 7}, {kWingedDoubleJump, 44, 24, 150, 8},
      {kTunnel, 28, 46, 90, 9},            {kWingedSingleJump, 44, 62, -20, 10},
      {kWingedSingleJump, 64, 56, -20, 11}, {kSingleJump, 62, 40, -90, 12},
  };
  return Build(L"Jumpers", 1, false, 110 * kFoot, 100 * kFoot, kFoot, stations, CPoint(10, 90), CPoint(62, 30),
               true);
}

// A UKC course with its score sheet under it.
std::unique_ptr<CCourse> Ukc() {
  const std::vector<CStation> stations = {
      {kWingedSingleJump, 20, 70, -45, 1}, {kAFrame, 42, 66, 0, 2},  {kTunnel, 70, 66, 0, 3},
      {kWingedSingleJump, 90, 48, -90, 4}, {kTyre, 72, 30, 180, 5},  {kWeavePoles, 48, 28, 180, 6},
      {kWingedSingleJump, 24, 40, 90, 7},  {kTable, 46, 48, 0, 8},
  };
  auto course = Build(L"UKC", 5, false, 100 * kFoot, 90 * kFoot, kFoot, stations, CPoint(10, 80), CPoint(70, 48),
                      false);
  course->UKCClass = 2;
  course->ShowUKCFooter = true;
  course->ResetChangeCount(true);
  return course;
}

// An FCI course in metres on a 40 by 30 metre ring.
std::unique_ptr<CCourse> Fci() {
  const std::vector<CStation> stations = {
      {kWingedSingleJump, 6, 24, -60, 1}, {kWingedSingleJump, 12, 22, 0, 2}, {kTunnel, 20, 23, 0, 3},
      {kDogWalk, 31, 24, 0, 4},           {kWingedSpreadJump, 36, 17, -90, 5}, {kWeavePoles, 28, 10, 180, 6},
      {kWingedSingleJump, 19, 6, 180, 7}, {kSeeSaw, 12, 10, 135, 8},          {kTyre, 9, 16, 90, 9},
      {kWingedSingleJump, 20, 15, 0, 10},
  };
  return Build(L"FCI", 6, true, 40 * kMetre, 30 * kMetre, kMetre, stations, CPoint(3, 27), CPoint(28, 16),
               true);
}

// The older line-per-obstacle format: feet from the bottom left corner,
// angle, then each kind's own words.
const char kOlderCourse[] =
    "Begin Zandrel\r\n"
    "Version 2000\r\n"
    "Dimensions 100 80\r\n"
    "WingedJump 15 60 90\r\n"
    "ObstacleNumber 11 63 0 x F 1\r\n"
    "TireJump 35 62 90\r\n"
    "ObstacleNumber 31 65 0 x F 2\r\n"
    "Tunnel 55 60 90 2 2 180\r\n"
    "ObstacleNumber 51 64 0 x F 3\r\n"
    "AFrame 80 45 0\r\n"
    "ObstacleNumber 74 48 0 x F 4\r\n"
    "WeavePoles 60 20 90 12 24\r\n"
    "ObstacleNumber 56 24 0 x F 5\r\n"
    "Table 35 20 0\r\n"
    "ObstacleNumber 31 24 0 x F 6\r\n"
    "SeeSaw 18 38 0 F 144\r\n"
    "ObstacleNumber 12 40 0 x F 7\r\n"
    "WingedJump 45 40 90 (6 0)\r\n"
    "ObstacleNumber 41 43 0 x F 8\r\n"
    "End Zandrel\r\n";

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples FOLDER\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  InstallShapeDialogs();
  // Every dialog a tool would show is answered with OK at once.
  SetShapeDlgRunner([](CShapeDlg&) { return 1; });
  bool ok = Save(folder, L"standard.vuv", *Standard());
  ok = Save(folder, L"jumpers.vuv", *Jumpers()) && ok;
  ok = Save(folder, L"ukc.vuv", *Ukc()) && ok;
  ok = Save(folder, L"fci-metric.vuv", *Fci()) && ok;
  const int older = ReadBack(kOlderCourse);
  if (older != 16) {
    std::fprintf(stderr, "make_examples: the older course reads back with %d shapes, not 16\n", older);
    ok = false;
  } else {
    std::printf("older-2000.vuv: %d shapes\n", older);
    ok = WriteText(folder + L"\\older-2000.vuv", kOlderCourse) && ok;
  }
  return ok ? 0 : 1;
}
