#pragma once
// What the course tests share: settings of their own for each test, and a
// shape kind of the tests' own with fields in the serial form and in the
// older text format, registered under an id no built-in kind uses.
#include <gtest/gtest.h>

#include <chrono>
#include <istream>
#include <string>
#include <vector>

#include "core/graphics.h"
#include "core/serial.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace course_test {

constexpr int32_t kTestTypeId = 400;

class CTestShape final : public CShape {
 public:
  CTestShape() { ++Alive(); }
  ~CTestShape() override { --Alive(); }

  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 3; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginStrokePath();
    graphics.AddRectangle(CRect(-size, -size, size, size));
    graphics.EndPath();
  }
  void UpdateGeometry() override { ++geometryUpdates; }
  void Serialize(CSerial& serial) override {
    serial.SerializeShort(&size);
    serial.SerializeString(&label);
  }
  void LoadLegacy(const std::wstring& typeName, std::istream& line) override {
    legacyName = typeName;
    line >> size >> label;
  }

  // Shapes of the kind not yet destroyed, to see who deletes them.
  static int& Alive() {
    static int alive = 0;
    return alive;
  }

  int32_t size = 10;
  std::string label;
  std::wstring legacyName;
  int geometryUpdates = 0;
};

class CTestShapeType final : public CShapeType {
 public:
  CTestShapeType() : CShapeType(kTestTypeId, 2506, 2506) {
    AddFileName("TestKind");
    AddFileName("OtherTestKind");
  }
  CShape* CreateShape() override { return new CTestShape; }
};

inline CShapeType& TestShapeType() {
  static CTestShapeType type;
  return type;
}

// A shape of the test kind, placed on the course.
inline CTestShape* AddTestShape(CCourse& course, int32_t x, int32_t y, int32_t degrees = 0) {
  CAngle angle;
  angle.Set(degrees);
  auto* shape = static_cast<CTestShape*>(TestShapeType().CreateShape());
  shape->Setup(&course, &TestShapeType(), CPlacement(x, y, angle), kOrdinary);
  course.InsertShape(shape);
  return shape;
}

// The shapes of a set, all of the test kind, in set order.
inline std::vector<CTestShape*> Shapes(const CShapeSet& set) {
  std::vector<CTestShape*> shapes;
  for (CShape* shape : set) shapes.push_back(static_cast<CTestShape*>(shape));
  return shapes;
}

inline std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Each test keeps its settings under a subkey of its own, new for every run
// so that values an earlier run stored in the same registry are never read,
// and the test kind is known before anything is read.
class CourseTest : public testing::Test {
 protected:
  void SetUp() override {
    TestShapeType();
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Course\\" +
                              Widen(info->test_suite_name()) + L"." + Widen(info->name()) + L"." +
                              std::to_wstring(run)),
              0);
  }
  void TearDown() override { CloseSettingsKey(); }
};

}  // namespace course_test
