#pragma once
// A course for the path tests: real jumps to fit through, test gates with an
// entry and an exit, and dog paths with nodes placed by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "model/dog_path.h"
#include "model/dog_path_mode.h"
#include "model/editable_jump.h"
#include "model/portal.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/model/course_fixture.h"

namespace path_test {

// An obstacle one goes into and out of: an entry at its near end and an exit
// at its far end, both running down the page, openings 200 wide.
class CTestGate final : public CShape {
 public:
  CTestGate() : entry(this, 0, 10000), exit(this, 0, 10000) {
    entry.y = -400;
    exit.y = 400;
    entry.halfWidth = exit.halfWidth = 100;
  }
  int32_t GetHandleMode() override { return kMoveAndRotate; }
  int32_t GetCategory() override { return 4; }
  int32_t GetHandleCount() override { return 0; }
  CPoint GetHandle(int32_t) override { return CPoint(); }
  void Draw(CGraphics& graphics) override {
    graphics.BeginPath(true, false);
    graphics.AddRectangle(CRect(-100, -400, 100, 400));
    graphics.EndPath();
  }

  CInPortal entry;
  COutPortal exit;
};

inline std::string Write(CShape& shape) {
  COutSerial out(64);
  shape.Serialize(out);
  out.EndRecord();
  return out.GetData();
}

class PathTest : public course_test::CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    course.CourseWidth = 12000;
    course.CourseHeight = 8000;
    course.specList = &GetSpecList(1);
  }

  // A single bar jump (front portal travelling up the page when unturned).
  CEditableJump* AddJump(int32_t x, int32_t y, int32_t degrees = 0, int32_t typeId = 260) {
    CAngle angle;
    angle.Set(degrees);
    CShape* shape = FindShapeTypeById(typeId)->NewShape(&course, CPlacement(x, y, angle), nullptr);
    course.InsertShape(shape);
    shape->UpdateBounds();
    return static_cast<CEditableJump*>(shape);
  }
  CTestGate* AddGate(int32_t x, int32_t y) {
    auto* gate = new CTestGate;
    gate->Setup(&course, nullptr, CPlacement(x, y, CAngle()), kOrdinary);
    course.InsertShape(gate);
    gate->UpdateBounds();
    return gate;
  }
  // Nodes given in course points, each with its portal or none.
  struct CNodeSpec {
    CPoint at;
    CPortal* portal;
  };
  CDogPath* AddDogPath(const std::vector<CNodeSpec>& specs, int32_t kind = 1) {
    CShape* shape = FindShapeTypeById(CDogPath::kTypeId)->NewShape(&course, CPlacement(), nullptr);
    auto* path = static_cast<CDogPath*>(shape);
    path->stroke.clear();
    path->connection = &GetConnectionType(kind);
    for (const CNodeSpec& spec : specs)
      path->InsertNode(path->NodesEnd(), CDogPathNode(spec.at, spec.portal));
    course.InsertShape(path);
    path->Revalidate();
    return path;
  }
  static std::vector<CPoint> Points(const CDogPath& path) {
    std::vector<CPoint> points;
    for (const CDogPathNode& node : path.GetNodes())
      points.push_back(node.GetAbsolute(path.placement));
    return points;
  }
  static std::vector<const CPortal*> Portals(const CDogPath& path) {
    std::vector<const CPortal*> portals;
    for (const CDogPathNode& node : path.GetNodes()) portals.push_back(node.portal);
    return portals;
  }

  CCourse course{L"Test", L""};
};

}  // namespace path_test
