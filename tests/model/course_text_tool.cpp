// Writes and reads course text files so that an outside implementation can
// judge them (see course_text_peer_test.py). Exit status 0 on success.
//   write COUNT TEXT SERIAL  a sample course with COUNT shapes: its text file
//                            and its serial bytes
//   read TEXT SERIAL         the serial bytes of the course the text holds
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "core/serial.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

// A kind with a text of its own, so the sample courses can be of any size.
class CSampleShape final : public CShape {
 public:
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics&) override {}
  void Serialize(CSerial& serial) override { serial.SerializeString(&label); }

  std::string label;
};

class CSampleShapeType final : public CShapeType {
 public:
  CSampleShapeType() : CShapeType(400, 2506, 2506) {}
  CShape* CreateShape() override { return new CSampleShape; }
};

CSampleShapeType& SampleType() {
  static CSampleShapeType type;
  return type;
}

bool ReadFile(const char* path, std::string& data) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  data.clear();
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.append(chunk, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFile(const char* path, const std::string& data) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// Shapes with labels of varied lengths and bytes, framing bytes included.
void FillSample(CCourse& course, int count) {
  course.TopBorder = 7711;
  course.ShowObsCoords = true;  // else the points are not read back
  course.coordPoints = {CPoint(100, 200), CPoint(-300, 400)};
  for (int i = 0; i < count; ++i) {
    CShape* shape = SampleType().CreateShape();
    CAngle angle;
    angle.Set(i * 37);
    shape->Setup(&course, &SampleType(), CPlacement(i * 131 % 14000, i * 97 % 12000, angle),
                 kOrdinary);
    shape->colorIndex = i % 121;
    std::string& label = static_cast<CSampleShape*>(shape)->label;
    for (int j = 0; j < i % 40; ++j) label.push_back(char((i * 7 + j * 13) % 256));
    course.InsertShape(shape);
  }
}

}  // namespace

int main(int argc, char** argv) {
  SampleType();
  CCourse course(L"Sample", L"");
  if (argc == 5 && std::strcmp(argv[1], "write") == 0) {
    FillSample(course, std::atoi(argv[2]));
    std::ostringstream text;
    course.WriteCourseText(text, false);
    return WriteFile(argv[3], text.str()) && WriteFile(argv[4], course.Serialize(false)) ? 0 : 1;
  }
  if (argc == 4 && std::strcmp(argv[1], "read") == 0) {
    std::string text;
    if (!ReadFile(argv[2], text)) return 1;
    std::istringstream in(text);
    if (!course.ReadCourseText(in, false)) return 1;
    return WriteFile(argv[3], course.Serialize(false)) ? 0 : 1;
  }
  std::fprintf(stderr, "usage: course_text_tool write COUNT TEXT SERIAL | read TEXT SERIAL\n");
  return 2;
}
