// Writes the fuzz seeds that follow the registered kinds, so that a kind
// added later is fuzzed from its first build:
//   course_seeds FOLDER
// kind-ID.bin      the serial bytes of a course holding one new shape of the kind
// all-kinds.bin    every kind, stored points and a comparison overlay
// all-kinds.vuv    the same as a course text file
// quoted.vuv       that file as a mail quotes it ("> " and '*' continuations)
// empty.vuv        the shell's empty course
#include <cstdio>
#include <sstream>
#include <string>

#include "model/course.h"
#include "model/course_text.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

// Type ids are stored as shorts.
constexpr int32_t kLastTypeId = 32767;

bool WriteFile(const std::string& path, const std::string& data) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

void AddShape(CCourse& course, CShapeType& type, int32_t x, int32_t y, int32_t degrees) {
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = type.NewShape(&course, CPlacement(x, y, angle), nullptr);
  course.InsertShape(shape);
  shape->UpdateBounds();
}

// One shape of every kind, spread over the course and turned.
void AddEveryKind(CCourse& course, int32_t shift) {
  int32_t i = 0;
  for (int32_t id = 0; id <= kLastTypeId; ++id) {
    CShapeType* type = FindShapeTypeById(id);
    if (!type) continue;
    AddShape(course, *type, 1500 + 2000 * (i % 6) + shift, 1500 + 1800 * (i / 6), 30 * i);
    ++i;
  }
}

std::string Text(CCourse& course) {
  std::ostringstream out;
  course.WriteCourseText(out, false);
  return out.str();
}

// Every line quoted, long ones wrapped with a '*' at each break.
std::string MailQuoted(const std::string& text) {
  constexpr size_t kWrapAt = 40;
  std::string quoted;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (; line.size() > kWrapAt; line.erase(0, kWrapAt))
      quoted += "> " + line.substr(0, kWrapAt) + "*\r\n";
    quoted += "> " + line + "\r\n";
  }
  return quoted;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: course_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  bool ok = true;
  for (int32_t id = 0; id <= kLastTypeId; ++id) {
    CShapeType* type = FindShapeTypeById(id);
    if (!type) continue;
    CCourse course(L"Seed", L"");
    AddShape(course, *type, 5000, 4000, 30);
    ok = WriteFile(folder + "kind-" + std::to_string(id) + ".bin", course.Serialize(false)) && ok;
  }

  CCourse original(L"Original", L"");
  AddEveryKind(original, 0);
  CCourse course(L"Seed", L"");
  AddEveryKind(course, 300);
  course.ShowObsCoords = true;
  course.coordPoints = {CPoint(100, 200), CPoint(-300, 400), CPoint(7000, 7000)};
  course.SetDiffOverlay(original, true, true);
  ok = WriteFile(folder + "all-kinds.bin", course.Serialize(false)) && ok;
  const std::string text = Text(course);
  ok = WriteFile(folder + "all-kinds.vuv", text) && ok;
  ok = WriteFile(folder + "quoted.vuv", MailQuoted(text)) && ok;
  ok = WriteFile(folder + "empty.vuv", kEmptyCourseText) && ok;
  if (!ok) std::fprintf(stderr, "course_seeds: cannot write to %s\n", argv[1]);
  return ok ? 0 : 1;
}
