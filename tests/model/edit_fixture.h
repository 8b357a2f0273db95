#pragma once
// A shape kind for the editing, undo and overlay tests whose behaviour each
// test sets: handle mode, category, handles, size, and a notification that
// asks for the shape's deletion. Every setting travels in the serial form,
// so a shape comes back the same through undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "tests/model/course_fixture.h"

namespace edit_test {

constexpr int32_t kEditTypeId = 401;
constexpr int32_t kOtherTypeId = 402;
constexpr int32_t kEditCommand = 60001;
constexpr int32_t kOtherCommand = 60002;

class CEditShape final : public CShape {
 public:
  int32_t GetHandleMode() override { return handleMode; }
  int32_t GetCategory() override { return category; }
  int32_t GetHandleCount() override { return handleCount; }
  // Handles on the corners of the right side.
  CPoint GetHandle(int32_t index) override { return CPoint(size, index == 0 ? -size : size); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginPath(true, true);
    graphics.AddRectangle(CRect(-size, -size, size, size));
    graphics.EndPath();
  }
  void Serialize(CSerial& serial) override {
    serial.SerializeShort(&size);
    serial.SerializeByte(&handleMode);
    serial.SerializeByte(&category);
    serial.SerializeByte(&handleCount);
  }
  int32_t MoveHandle(int32_t index, int32_t x, int32_t y) override {
    movedHandle = index;
    handleTarget = CPoint(x, y);
    return index;
  }
  void Reverse() override { ++reversals; }

  bool OnShapesAdded() override { return Answer(&CShape::OnShapesAdded); }
  bool OnBeforeDelete() override { return Answer(&CShape::OnBeforeDelete); }
  bool OnAfterDelete() override { return Answer(&CShape::OnAfterDelete); }
  bool OnSelectionRotated() override { return Answer(&CShape::OnSelectionRotated); }
  bool OnSelectionMoved() override { return Answer(&CShape::OnSelectionMoved); }
  bool OnFlipped() override { return Answer(&CShape::OnFlipped); }
  bool OnShapeEdited() override { return Answer(&CShape::OnShapeEdited); }
  bool OnHandleMoved() override { return Answer(&CShape::OnHandleMoved); }
  bool OnCourseReversed() override { return Answer(&CShape::OnCourseReversed); }

  int32_t size = 100;
  int32_t handleMode = kMoveAndRotate;
  int32_t category = 3;
  int32_t handleCount = 0;
  // The notification to which the shape answers "delete me".
  ShapeNotification dieOn = nullptr;
  std::vector<ShapeNotification> heard;
  int32_t movedHandle = -1;
  CPoint handleTarget;
  int32_t reversals = 0;

 private:
  bool Answer(ShapeNotification notification) {
    heard.push_back(notification);
    return notification == dieOn;
  }
};

class CEditShapeType final : public CShapeType {
 public:
  CEditShapeType(int32_t typeId_, int32_t command) : CShapeType(typeId_, 2506, 2506) {
    AddCommand(command);
  }
  CShape* CreateShape() override { return new CEditShape; }
};

inline CShapeType& EditType() {
  static CEditShapeType type(kEditTypeId, kEditCommand);
  return type;
}

inline CShapeType& OtherType() {
  static CEditShapeType type(kOtherTypeId, kOtherCommand);
  return type;
}

struct ShapeSpec {
  int32_t x = 0;
  int32_t y = 0;
  int32_t degrees = 0;
  int32_t size = 100;
  int32_t handleMode = kMoveAndRotate;
  int32_t category = 3;
  int32_t handleCount = 0;
  bool selected = false;
};

// A shape placed on the course the way a file brings it in: measured, and
// inserted with its category already set.
inline CEditShape* AddShape(CCourse& course, const ShapeSpec& spec,
                            CShapeType& type = EditType()) {
  auto* shape = static_cast<CEditShape*>(type.CreateShape());
  CAngle angle;
  angle.Set(spec.degrees);
  shape->Setup(&course, &type, CPlacement(spec.x, spec.y, angle), kOrdinary);
  shape->size = spec.size;
  shape->handleMode = spec.handleMode;
  shape->category = spec.category;
  shape->handleCount = spec.handleCount;
  shape->selected = spec.selected;
  course.InsertShape(shape);
  shape->UpdateBounds();
  return shape;
}

// A course of the tests' own size with no borders, so that its extent is
// the same with every drawing code.
class EditTest : public course_test::CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    EditType();
    OtherType();
  }

  static void Resize(CCourse& course, int32_t width, int32_t height) {
    course.CourseWidth = width;
    course.CourseHeight = height;
    course.TopBorder = course.BottomBorder = course.LeftBorder = course.RightBorder = 0;
    course.ShowBorders = false;
    course.ShowUKCFooter = false;
  }
};

}  // namespace edit_test
