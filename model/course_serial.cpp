/*
 * Turns a course into the binary string that undo steps and, compressed, the text file carry, and
 * reads it back. The stream is a chain of records: size and properties, a reserved one, then
 * optional sections and shapes, told apart by a leading short. Writer and reader must handle
 * fields in the same order, so the size and property blocks go through functions that work in both
 * directions. Deserialize appends to the shape and point lists, so a caller that wants to replace
 * a course empties it first, as the undo code does.
 */
#include "model/course_serial.h"

#include <algorithm>

#include "core/serial.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/velloran_mode.h"

namespace {

// First shorts that mark a section rather than a shape record.
constexpr int32_t kPointsSection = 1000;
// Deserialize compares the leading short with these tags before it looks for a shape type, so a
// type id equal to one of them could not be read back as a shape.
constexpr int32_t kOverlayStart = 1010;
constexpr int32_t kOverlayEnd = 1011;

constexpr int32_t kLastColor = 120;

// What the course size, border and background dialogs accept, in course
// units or whole metres and feet: a damaged file must neither make every
// shape lie outside nor overflow the grid.
constexpr int32_t kMinCourseSide = 1200;
constexpr int32_t kMaxCourseSide = 30000;
constexpr int32_t kMaxBorder = 24000;
constexpr int32_t kMinMetricGrid = 1;
constexpr int32_t kMaxMetricGrid = 60;
constexpr int32_t kMinUsGrid = 3;
constexpr int32_t kMaxUsGrid = 200;

void WriteSectionTag(COutSerial& out, int32_t tag) {
  out.SerializeShort(&tag);
}

// Files of the first revisions had seven colours of their own.
int32_t MapOlderColor(int32_t stored) {
  static const int32_t kOlderColors[] = {0, 100, 20, 4, 55, 112, 120};
  return stored >= 0 && stored < 7 ? kOlderColors[stored] : 0;
}

bool IsCoordUnit(int32_t unit) { return unit == 2 || unit == 3 || unit == 5; }

}  // namespace

// The field order is the one the reader expects: Deserialize takes the type id as the record's
// tag, then ReadShapeRecord reads colour, angle and position before the shape's own fields.
void WriteShapeRecord(COutSerial& out, CShape* shape) {
  int32_t typeId = shape->type->typeId;
  int32_t colour = shape->colorIndex;
  int32_t angle = shape->placement.angle.degrees;
  CPoint position(shape->placement.x, shape->placement.y);
  out.SerializeShort(&typeId);
  out.SerializeByte(&colour);
  out.SerializeShort(&angle);
  out.SerializePoint(&position);
  shape->Serialize(out);
  out.EndRecord();
}

void SerializeCourseSize(CSerial& serial, int32_t& width, int32_t& height, int32_t& top,
                         int32_t& bottom, int32_t& left, int32_t& right) {
  serial.SerializeShort(&width);
  serial.SerializeShort(&height);
  serial.SerializeShort(&top);
  serial.SerializeShort(&bottom);
  serial.SerializeShort(&left);
  serial.SerializeShort(&right);
}

// The sequence of calls is the file layout, so a changed order or width shifts the fields after
// it. Reading stores raw values, several of which Deserialize then brings into range.
void CCourse::SerializeProperties(CSerial& serial) {
  serial.SerializeByte(&UKCClass);
  serial.SerializeBool(&ShowUKCFooter);
  serial.SerializeBool(&ShowBorders);
  serial.SerializeBool(&ShowPaths);
  serial.SerializeBool(&ShowObsCoords);
  serial.SerializeBool(&ShowNumbers);
  serial.SerializeBool(&ShowHidableTexts);
  serial.SerializeByte(&Background);
  serial.SerializeShort(&MetricGridSpacing);
  serial.SerializeShort(&UsGridSpacing);
  serial.SerializeByte(&DisplayOriginX);
  serial.SerializeByte(&DisplayOriginY);
  serial.SerializeBool(&Metric);
  serial.SerializeBool(&BaselineCoordFirst);
  serial.SerializeByte(&USCoordUnitsX);
  serial.SerializeByte(&USCoordUnitsY);
  serial.SerializeBool(&OldColored);
  serial.SerializeByte(&OldColor);
}

// With selectionOnly the overlay and the unselected shapes are left out, while size, properties
// and points are still written.
std::string CCourse::Serialize(bool selectionOnly) {
  COutSerial out(size_t(serialSizeHint) + 100);
  out.SetVersion(kCourseFormatVersion);
  out.SetRevision(kCourseFormatRevision);

  int32_t version = kCourseFormatVersion;
  int32_t specId = specList->GetId();
  int32_t revision = kCourseFormatRevision;
  out.SerializeByte(&version);
  out.SerializeByte(&specId);
  out.SerializeByte(&revision);
  SerializeCourseSize(out, CourseWidth, CourseHeight, TopBorder, BottomBorder, LeftBorder,
                      RightBorder);
  SerializeProperties(out);
  out.EndRecord();
  out.EndRecord();  // the reserved record

  if (!coordPoints.empty()) {
    WriteSectionTag(out, kPointsSection);
    int32_t count = int32_t(coordPoints.size());
    out.SerializeShort(&count);
    for (CPoint& point : coordPoints) out.SerializePoint(&point);
    out.EndRecord();
  }

  // The two tags are records of their own around the overlay shapes; without them the reader would
  // add those shapes to the course proper.
  if (!overlayShapes.empty() && !selectionOnly) {
    WriteSectionTag(out, kOverlayStart);
    out.EndRecord();
    for (CShape* shape : overlayShapes) WriteShapeRecord(out, shape);
    WriteSectionTag(out, kOverlayEnd);
    out.EndRecord();
  }

  for (CShape* shape : shapes)
    if (!selectionOnly || shape->selected) WriteShapeRecord(out, shape);

  std::string bytes = out.GetData();
  serialSizeHint = std::max(serialSizeHint, int32_t(std::min<size_t>(bytes.size(), INT32_MAX)));
  return bytes;
}

bool CCourse::Deserialize(const std::string& bytes, bool merge) {
  BeginEdit(0);
  serialSizeHint = std::max(serialSizeHint, int32_t(std::min<size_t>(bytes.size(), INT32_MAX)));

  CInSerial in(bytes);
  int32_t version = 0;
  in.SerializeByte(&version);
  if (version != kCourseFormatVersion) return false;

  int32_t specId = 0;
  int32_t revision = 0;
  in.SerializeByte(&specId);
  in.SerializeByte(&revision);
  in.SetVersion(version);
  in.SetRevision(revision);

  int32_t width = 0, height = 0, top = 0, bottom = 0, left = 0, right = 0;
  SerializeCourseSize(in, width, height, top, bottom, left, right);
  // Clamped for a merge too, since the repositioning and widening below use these numbers: a width
  // of 500 counts as 1200 and one of 32000 as 30000.
  width = std::clamp(width, kMinCourseSide, kMaxCourseSide);
  height = std::clamp(height, kMinCourseSide, kMaxCourseSide);
  top = std::clamp(top, 0, kMaxBorder);
  bottom = std::clamp(bottom, 0, kMaxBorder);
  left = std::clamp(left, 0, kMaxBorder);
  right = std::clamp(right, 0, kMaxBorder);

  if (!merge) {
    CourseWidth = width;
    CourseHeight = height;
    TopBorder = top;
    BottomBorder = bottom;
    LeftBorder = left;
    RightBorder = right;
    // Set directly, not through the setters: the cached footer height may
    // belong to another width.
    ClearFooterHeight();
    specList = &GetSpecList(specId);
    SerializeProperties(in);
    MetricGridSpacing = std::clamp(MetricGridSpacing, kMinMetricGrid, kMaxMetricGrid);
    UsGridSpacing = std::clamp(UsGridSpacing, kMinUsGrid, kMaxUsGrid);
    if (DisplayOriginX < 0 || DisplayOriginX > 2) DisplayOriginX = 0;
    if (DisplayOriginY < 0 || DisplayOriginY > 2) DisplayOriginY = 2;
    ApplyVelloranModeOrigin();
    if (!IsCoordUnit(USCoordUnitsX)) USCoordUnitsX = 3;
    if (!IsCoordUnit(USCoordUnitsY)) USCoordUnitsY = 3;
    OldColor = SanitizeOldColor(OldColor);
  }
  // A merge has not read the properties, so closing the record is what carries the reader past
  // them.
  in.EndRecord();
  in.EndRecord();  // the reserved record

  bool overlay = false;
  while (!in.AtDataEnd()) {
    int32_t tag = 0;
    in.SerializeShort(&tag);
    if (tag == kPointsSection) {
      int32_t count = 0;
      in.SerializeShort(&count);
      // ShowObsCoords is already the file's own setting here, because SerializeProperties ran
      // above; with it off the points are read and dropped.
      const bool keep = !merge && ShowObsCoords;
      // Every point is read, kept or not, so that the point chain stays in
      // step for the records after it; a damaged count keeps no more than
      // the record holds.
      for (int32_t read = 0; !in.AtRecordEnd(); ++read) {
        CPoint point;
        in.SerializePoint(&point);
        // With three points in the record, a count of 5 keeps three, a count of 2 keeps two and a
        // negative one keeps none.
        if (keep && read < count) coordPoints.push_back(point);
      }
    } else if (tag == kOverlayStart) {
      overlay = true;
    } else if (tag == kOverlayEnd) {
      overlay = false;
    } else if (CShape* shape = ReadShapeRecord(tag, in, overlay)) {
      if (overlay && merge) {
        delete shape;
      } else {
        // Records come in drawing order, so each shape most likely goes last.
        if (overlay) {
          overlayShapes.insert(overlayShapes.end(), shape);
        } else {
          shape->SetSelected(merge);
          shapes.insert(shapes.end(), shape);
        }
        shape->UpdateBounds();
      }
    }
    // An unknown type id leaves its own fields unread; ending the record skips them, so the shapes
    // behind it still load.
    in.EndRecord();
  }

  if (!merge) {
    relabelHeld = true;
    RemoveShapesOutside(false);
    relabelHeld = false;
  } else {
    // The flags come back by reference and tell widen which sides need the file's border: with a
    // flag set, 100 against the file's 240 becomes 240, while 300 stays.
    bool above = false, below = false, toLeft = false, toRight = false;
    RepositionShapesAfterResize(width, height, true, above, below, toLeft, toRight);
    // The course grows its own border where the file's held merged shapes.
    const auto widen = [this](bool held, int32_t& border, int32_t fileBorder) {
      if (!held || border >= fileBorder) return false;
      border = fileBorder;
      ShowBorders = true;
      return true;
    };
    widen(above, TopBorder, top);
    widen(below, BottomBorder, bottom);
    const bool leftWidened = widen(toLeft, LeftBorder, left);
    const bool rightWidened = widen(toRight, RightBorder, right);
    // The score sheet's font follows the width with the side borders.
    if (leftWidened || rightWidened) ClearFooterHeight();
  }
  // Has to wait until the records are all in, because a shape may depend on one read later: a dog
  // path looks up its portals here. A shape that answers true is removed.
  RemoveShapesIf(&CShape::OnShapesAdded);
  UpdateCoordLabels();
  return true;
}

// The caller has already consumed the type id. The result is null for an unknown type; otherwise
// the shape belongs to the caller, which puts it in a list or deletes it.
CShape* CCourse::ReadShapeRecord(int32_t typeId, CInSerial& in, bool overlay) {
  int32_t colour = 0;
  in.SerializeByte(&colour);
  if (colour < 0 || colour > kLastColor) colour = 0;
  // The range check comes first, then the table: a stored 5 becomes 112, while 7 to 120 become 0.
  if (in.GetVersion() == kCourseFormatVersion && in.GetRevision() < 2)
    colour = MapOlderColor(colour);

  int32_t degrees = 0;
  CPoint position;
  in.SerializeShort(&degrees);
  in.SerializePoint(&position);

  CShapeType* type = FindShapeTypeById(typeId);
  if (type == nullptr) return nullptr;
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = type->LoadShape(this, CPlacement(position.x, position.y, angle), in, overlay);
  shape->colorIndex = colour;
  return shape;
}
