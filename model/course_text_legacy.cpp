// The older line-per-obstacle text format, version word "2000".
#include <algorithm>
#include <cstdint>
#include <sstream>

#include "core/message_box.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/course_text_lines.h"
#include "model/obs_num_sequence.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"

namespace {

// What a missing size number counts as.
constexpr int32_t kMissingNumber = -999;
// Positions the serial form can store without wrapping.
constexpr int64_t kMaxPosition = 32766;
// The current end line "End Zandrel" less its last two characters.
constexpr char kEndLinePrefix[] = "End Zandr";

// A decimal integer, saturated to the 32-bit range so that no arithmetic on
// it can overflow; false for anything else.
bool ParseInteger(const std::string& text, int32_t& value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) i = 1;
  if (i >= text.size()) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
  }
  value = int32_t(std::clamp<int64_t>(negative ? -magnitude : magnitude, INT32_MIN, INT32_MAX));
  return true;
}

bool NextInteger(const std::string& line, size_t& pos, int32_t& value) {
  std::string item;
  return NextCourseTextItem(line, pos, item) && ParseInteger(item, value);
}

int32_t NextIntegerOr(const std::string& line, size_t& pos, int32_t missing) {
  int32_t value = missing;
  return NextInteger(line, pos, value) ? value : missing;
}

// One line of the format: its words, and the inches of an optional
// "(inches inches)" at its end, which is cut off.
struct CLegacyLine {
  std::string text;
  int32_t inchesX = 0;
  int32_t inchesY = 0;
};

// A line that ends with ')' but has no '(' before it is read as lengths
// without an inch part: only the stray ')' is dropped.
void SplitInches(const std::string& line, CLegacyLine& out) {
  out.text = line;
  if (line.empty() || line.back() != ')') return;
  const size_t open = line.rfind('(');
  if (open == std::string::npos) {
    out.text.pop_back();
    return;
  }
  const std::string inches = line.substr(open + 1, line.size() - open - 2);
  size_t pos = 0;
  out.inchesX = NextIntegerOr(inches, pos, 0);
  out.inchesY = NextIntegerOr(inches, pos, 0);
  out.text = line.substr(0, open);
}

// Feet and inches in course units, in 64 bits: both come saturated.
int64_t FeetAndInches(int32_t feet, int32_t inches) {
  return (int64_t(feet) * 12 + inches) * 10;
}

int32_t LegacyCourseSide(int32_t feet, int32_t inches) {
  return int32_t(std::clamp<int64_t>(int64_t(feet) * 12 + inches, 120, 3000) * 10);
}

// One shape line: the kind it names, where it stands and the words the
// kind reads itself.
struct CLegacyShapeLine {
  CShapeType* type = nullptr;
  std::string name;
  CPlacement placement;
  std::string rest;
};

// False for a line to be skipped: no angle, a position that is not a
// number or lies beyond what the serial form stores, or an unknown name.
bool ParseShapeLine(const std::string& line, int32_t courseHeight, CLegacyShapeLine& out) {
  CLegacyLine parsed;
  size_t pos = 0;
  int32_t xFeet = 0, yFeet = 0, angle = kMissingNumber;
  SplitInches(line, parsed);
  if (!NextCourseTextItem(parsed.text, pos, out.name) ||
      !NextInteger(parsed.text, pos, xFeet) || !NextInteger(parsed.text, pos, yFeet) ||
      !NextInteger(parsed.text, pos, angle) || angle <= kMissingNumber)
    return false;
  // y is measured upwards from the bottom edge.
  const int64_t x = FeetAndInches(xFeet, parsed.inchesX);
  const int64_t y = courseHeight - FeetAndInches(yFeet, parsed.inchesY);
  if (x < -kMaxPosition || x > kMaxPosition || y < -kMaxPosition || y > kMaxPosition) return false;
  out.type = FindShapeTypeByName(out.name);
  if (out.type == nullptr) return false;
  out.placement = CPlacement(int32_t(x), int32_t(y), CAngle());
  out.placement.angle.Set(angle);
  out.rest = parsed.text.substr(pos);
  return true;
}

}  // namespace

void CCourse::ReadCourseText2000(std::istream& in, const std::string& line, bool merge) {
  bool failed = false;
  // A merge keeps the course's own size and settings.
  if (!merge) {
    TopBorder = BottomBorder = LeftBorder = RightBorder = 0;
    ClearFooterHeight();
    ShowBorders = true;
    ShowObsCoords = false;
    specList = &GetSpecList(GetDefaultSpecListIndex());
    DisplayOriginX = 0;
    DisplayOriginY = 2;
    ApplyVelloranModeOrigin();

    CLegacyLine parsed;
    SplitInches(line, parsed);
    size_t pos = 0;
    std::string word;
    NextCourseTextItem(parsed.text, pos, word);
    const int32_t widthFeet = NextIntegerOr(parsed.text, pos, kMissingNumber);
    const int32_t heightFeet = NextIntegerOr(parsed.text, pos, kMissingNumber);
    CourseWidth = LegacyCourseSide(widthFeet, parsed.inchesX);
    CourseHeight = LegacyCourseSide(heightFeet, parsed.inchesY);
  }

  bool ended = false;
  std::string current;
  while (!ended && ReadCourseTextLine(in, current)) {
    if (current.compare(0, sizeof kEndLinePrefix - 1, kEndLinePrefix) == 0) {
      ended = true;
      continue;
    }
    CLegacyShapeLine shapeLine;
    if (!ParseShapeLine(current, CourseHeight, shapeLine)) {
      failed = true;
      continue;
    }
    std::istringstream words(shapeLine.rest);
    CShape* shape = shapeLine.type->LoadLegacyShape(
        this, shapeLine.placement, std::wstring(shapeLine.name.begin(), shapeLine.name.end()),
        words);
    shapes.insert(shape);
    shape->UpdateBounds();
    if (merge) shape->SetSelected(true);
  }

  // Older files had no automatic numbering; gap-free numbers get it.
  for (CObsNumSequence* sequence : numberSequences)
    if (sequence->IsConsecutive(false)) sequence->SetAutomatic(true);
  if (!merge) {
    relabelHeld = true;
    RemoveShapesOutside(false);
    relabelHeld = false;
  }
  RemoveShapesIf(&CShape::OnShapesAdded);
  UpdateCoordLabels();
  if (failed || !ended) ShowMessage(GetUiText(2576), MessageKind::Warning);
}
