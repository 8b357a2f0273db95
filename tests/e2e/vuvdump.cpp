// vuvdump FILE [--ppm OUT.ppm [UNITS_PER_PIXEL]]: reads a course file with
// the program's own model code and prints what it holds, one fact a line,
// so that the end-to-end tests can check what the program saved:
//   format: 3                 the version word of the file ("2000": older)
//   name: ...                 size: W H      borders: T B L R
//   extent: L T R B           the course with borders and margin, as shown
//   rules: INDEX NAME         properties: Name=value ...
//   sequences: N              coordpoints: N         shapes: N
//   shape TYPE X Y ANGLE colour=C [label="L"] name="KIND NAME" fields=v v ...
// "fields" are the shape's own stored values in their stored order
// (i16 a short, i8 a byte, i32 an int, b a flag, p(x,y) a point, s"text").
// With --ppm it also draws the course, with its borders, into a picture.
// A file the reader refuses: its message on stderr, exit 1.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/dc_graphics.h"
#include "core/serial.h"
#include "core/view_transform.h"
#include "model/course.h"
#include "model/course_serial.h"
#include "model/obs_num.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/support/dib_picture_win32.h"
#include "tests/support/message_box_watcher_win32.h"

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &bytes[0], size, nullptr, nullptr);
  return bytes;
}

// Quoted, with the characters that would break a line escaped.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out + "\"";
}

// A writer that writes words instead of bytes: each value a shape's
// serialise routine hands it, in order.
class CListingSerial final : public CSerial {
 public:
  CListingSerial() {
    SetVersion(kCourseFormatVersion);
    SetRevision(kCourseFormatRevision);
  }
  bool IsReading() override { return false; }
  void EndRecord() override { Add("end"); }
  void SerializePoint(CPoint* point) override {
    Add("p(" + std::to_string(point->x) + "," + std::to_string(point->y) + ")");
  }
  void SerializeString(std::string* text) override { Add("s" + Quoted(*text)); }
  void SerializeWideString(std::wstring* text) override { Add("s" + Quoted(Utf8(*text))); }
  void SerializeWideChar(uint16_t* unit) override { Add("c" + std::to_string(*unit)); }
  void SerializeBool(bool* value) override { Add(*value ? "b1" : "b0"); }
  void SerializeByte(int32_t* value) override { Add("i8:" + std::to_string(*value)); }
  void SerializeShort(int32_t* value) override { Add("i16:" + std::to_string(*value)); }
  void SerializeInt(int32_t* value) override { Add("i32:" + std::to_string(*value)); }

  std::string words;

 private:
  void Add(const std::string& word) { words += (words.empty() ? "" : " ") + word; }
};

void Line(const std::string& text) { std::printf("%s\n", text.c_str()); }

std::string Flag(bool value) { return value ? "1" : "0"; }

// The version word of the file's "Version" line, or "?" without one.
std::string FormatOf(const std::string& bytes) {
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word, value;
    while (words >> word)
      if ((word == "Version" || word == "ZandrelVersion") && words >> value) return value;
  }
  return "?";
}

void DumpShape(CCourse& course, CShape* shape) {
  CListingSerial listing;
  shape->Serialize(listing);
  std::string line = "shape " + std::to_string(shape->type ? shape->type->typeId : -1) + " " +
                     std::to_string(shape->placement.x) + " " + std::to_string(shape->placement.y) + " " +
                     std::to_string(shape->placement.angle.degrees) + " colour=" + std::to_string(shape->colorIndex);
  if (shape->type && shape->type->typeId == CObsNum::kTypeId)
    line += " label=" + Quoted(Utf8(static_cast<CObsNum*>(shape)->GetLabel()));
  if (shape->type && course.specList) line += " name=" + Quoted(Utf8(shape->type->GetName(*course.specList)));
  line += " fields=" + listing.words;
  Line(line);
}

void Dump(CCourse& course, const std::string& format) {
  Line("format: " + format);
  Line("name: " + Utf8(course.GetName()));
  Line("size: " + std::to_string(course.CourseWidth) + " " + std::to_string(course.CourseHeight));
  Line("borders: " + std::to_string(course.TopBorder) + " " + std::to_string(course.BottomBorder) + " " +
       std::to_string(course.LeftBorder) + " " + std::to_string(course.RightBorder));
  auto rect = [](const CRect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
  };
  // What the view shows: the course with its borders and margin.
  Line("extent: " + rect(course.GetCourseExtent(true, true)));
  if (course.specList)
    Line("rules: " + std::to_string(course.specList->GetId()) + " " + Utf8(course.specList->GetName()));
  Line("properties: UKCClass=" + std::to_string(course.UKCClass) + " ShowUKCFooter=" + Flag(course.ShowUKCFooter) +
       " ShowBorders=" + Flag(course.ShowBorders) + " ShowPaths=" + Flag(course.ShowPaths) +
       " ShowObsCoords=" + Flag(course.ShowObsCoords) + " ShowNumbers=" + Flag(course.ShowNumbers) +
       " ShowHidableTexts=" + Flag(course.ShowHidableTexts) + " Background=" + std::to_string(course.Background) +
       " MetricGridSpacing=" + std::to_string(course.MetricGridSpacing) +
       " UsGridSpacing=" + std::to_string(course.UsGridSpacing) +
       " DisplayOriginX=" + std::to_string(course.DisplayOriginX) +
       " DisplayOriginY=" + std::to_string(course.DisplayOriginY) + " Metric=" + Flag(course.Metric) +
       " BaselineCoordFirst=" + Flag(course.BaselineCoordFirst) +
       " USCoordUnitsX=" + std::to_string(course.USCoordUnitsX) +
       " USCoordUnitsY=" + std::to_string(course.USCoordUnitsY) + " OldColored=" + Flag(course.OldColored) +
       " OldColor=" + std::to_string(course.OldColor));
  Line("sequences: " + std::to_string(course.numberSequences.size()));
  Line("coordpoints: " + std::to_string(course.coordPoints.size()));
  Line("shapes: " + std::to_string(course.shapes.size()));
  for (CShape* shape : course.shapes) DumpShape(course, shape);
}

bool DrawPicture(CCourse& course, const std::wstring& path, int32_t unitsPerPixel) {
  const CRect area = course.GetCourseExtent(true, true);
  const int32_t width = (area.right - area.left) / unitsPerPixel;
  const int32_t height = (area.bottom - area.top) / unitsPerPixel;
  if (width <= 0 || height <= 0) return false;
  CDibPicture picture(width, height);
  if (!picture.IsValid()) return false;
  {
    CDCGraphics graphics(picture.Dc(), false);
    graphics.SetDeviceBounds(CRect(0, 0, width, height));
    graphics.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(area.left, area.top), 1, unitsPerPixel));
    course.Draw(graphics, false, false, true);
    graphics.Flush();
  }
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (const uint32_t pixel : picture.Pixels()) {
    ppm += static_cast<char>(pixel >> 16 & 0xFF);
    ppm += static_cast<char>(pixel >> 8 & 0xFF);
    ppm += static_cast<char>(pixel & 0xFF);
  }
  FILE* out = _wfopen(path.c_str(), L"wb");
  if (!out) return false;
  const bool written = std::fwrite(ppm.data(), 1, ppm.size(), out) == ppm.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: vuvdump FILE [--ppm OUT.ppm [UNITS_PER_PIXEL]]\n");
    return 2;
  }
  FILE* file = _wfopen(argv[1], L"rb");
  if (!file) {
    std::fprintf(stderr, "vuvdump: cannot open %s\n", Utf8(argv[1]).c_str());
    return 1;
  }
  std::string bytes;
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  std::fclose(file);

  // A course is named after its file, as the program names it.
  std::wstring stem = argv[1];
  stem = stem.substr(stem.find_last_of(L"\\/:") == std::wstring::npos ? 0 : stem.find_last_of(L"\\/:") + 1);
  stem = stem.substr(0, stem.rfind(L'.'));
  CCourse course(stem, argv[1]);
  bool read = false;
  std::vector<std::wstring> messages;
  {
    // The reader tells the user through message boxes: they are answered
    // and their texts become the dump's errors.
    CMessageBoxWatcher watcher;
    std::istringstream in(bytes, std::ios::binary);
    read = course.ReadCourseText(in, false);
    messages = watcher.Texts();
  }
  for (const std::wstring& message : messages) std::fprintf(stderr, "message: %s\n", Utf8(message).c_str());
  if (!read) {
    std::fprintf(stderr, "vuvdump: the course could not be read\n");
    return 1;
  }
  Dump(course, FormatOf(bytes));
  if (argc >= 4) {
    if (std::wcscmp(argv[2], L"--ppm") != 0) return 2;
    const int32_t unitsPerPixel = argc == 5 ? std::max(1, _wtoi(argv[4])) : 10;
    if (!DrawPicture(course, argv[3], unitsPerPixel)) {
      std::fprintf(stderr, "vuvdump: cannot draw the picture\n");
      return 1;
    }
  }
  // A warning (an older file with lines it skipped) is not a failure, but
  // the caller learns of it.
  return messages.empty() ? 0 : 4;
}
