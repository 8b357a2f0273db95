// What both path kinds share: their registration, their storage and their
// tolerance of damaged records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/serial.h"
#include "model/dog_path.h"
#include "model/handler_path.h"
#include "tests/model/path_fixture.h"
#include "tests/support/recording_graphics.h"

namespace path_test {
namespace {

// One row per path type, so that each test below runs the same checks on both kinds.
struct CKindCase {
  const char* what;
  int32_t typeId;
  int32_t command;
  std::vector<std::string> legacyNames;
  // Fills a shape of the kind with values worth storing.
  std::function<void(CShape&, PathTest&)> fill;
};

class PathKindsTest : public PathTest {
 protected:
  std::vector<CKindCase> Cases() {
    return {
        {"handler path", CHumanPath::kTypeId, 2466, {"HandlerPath", "JudgePath"},
         [](CShape& shape, PathTest&) {
           auto& path = static_cast<CHumanPath&>(shape);
           path.points = {CPoint(0, 0), CPoint(1200, 300), CPoint(2400, -600)};
           path.penType = 2;
           path.lengthUnit = 5;
           path.showLength = true;
         }},
        {"dog path", CDogPath::kTypeId, 2458, {"DogPath"},
         [this](CShape& shape, PathTest&) {
           auto& path = static_cast<CDogPath&>(shape);
           // Called through this and not through the PathTest parameter: AddJump and AddGate are
           // protected there, and a derived class may reach them only through its own type.
           CEditableJump* jump = AddJump(3000, 2000, 90);
           CTestGate* gate = AddGate(6000, 2000);
           path.connection = &GetConnectionType(1);
           path.jumpHeight = 200;
           path.arrowFrequency = 2;
           path.distanceUnit = 2;
           // The nodes sit exactly on their openings: the gate stands at (6000, 2000) with its
           // entry 400 above and its exit 400 below, hence y = 1600 and 2400. The free nodes at
           // both ends are stored without a portal.
           for (const CNodeSpec& spec :
                std::vector<CNodeSpec>{{CPoint(1000, 1000), nullptr},
                                       {CPoint(3000, 2000), &jump->frontPortal},
                                       {CPoint(6000, 1600), &gate->entry},
                                       {CPoint(6000, 2400), &gate->exit},
                                       {CPoint(8000, 3000), nullptr},
                                       {CPoint(9000, 3000), nullptr}})
             path.InsertNode(path.NodesEnd(), CDogPathNode(spec.at, spec.portal));
         }},
    };
  }

  std::unique_ptr<CShape> Make(int32_t typeId) {
    return std::unique_ptr<CShape>(
        FindShapeTypeById(typeId)->NewShape(&course, CPlacement(500, 400, CAngle()), nullptr));
  }
  // The placement is handed in separately from the record, so it must equal the one in Make for
  // the handles of both shapes to compare equal.
  std::unique_ptr<CShape> Read(int32_t typeId, const std::string& data) {
    CInSerial in(data);
    return std::unique_ptr<CShape>(
        FindShapeTypeById(typeId)->LoadShape(&course, CPlacement(500, 400, CAngle()), in, false));
  }
  // What a damaged record must still allow: links resolved, drawn, measured,
  // handles read, written again.
  static void Exercise(CShape& shape) {
    // Links are resolved before anything uses the path. Nothing is compared here: a damaged record
    // passes when all of these calls complete.
    shape.OnShapesAdded();
    CRecordingGraphics graphics;
    shape.PrepareGraphics(graphics);
    shape.Draw(graphics);
    shape.UpdateBounds();
    for (int32_t i = 0; i < shape.GetHandleCount(); ++i) shape.GetHandle(i);
    Write(shape);
  }
};

TEST_F(PathKindsTest, KindsAreRegisteredAsPaths) {
  for (const CKindCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    CShapeType* type = FindShapeTypeById(c.typeId);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(FindShapeTypeByCommand(c.command), type);
    EXPECT_EQ(type->toolTextId, c.command);
    EXPECT_EQ(type->nameTextId, c.command);
    std::unique_ptr<CShape> shape = Make(c.typeId);
    EXPECT_EQ(shape->GetCategory(), 5);
    EXPECT_EQ(shape->GetHandleMode(), kReshape);
    EXPECT_TRUE(shape->IsAnnotation());
    for (const std::string& name : c.legacyNames) {
      SCOPED_TRACE(name);
      EXPECT_EQ(FindShapeTypeByName(name), type);
      // The last eight numbers are four points in units ten times coarser than the course's: (10,
      // 20) becomes (100, 200) and (70, 80) becomes (700, 800). The curve's two inner handles are
      // samples on it, not its control points, so only the ends are compared.
      std::istringstream line("4 0 1 10 20 30 40 50 60 70 80");
      std::unique_ptr<CShape> legacy(type->LoadLegacyShape(
          &course, CPlacement(), std::wstring(name.begin(), name.end()), line));
      // A start point and one curve, sampled at its thirds.
      EXPECT_EQ(legacy->GetHandleCount(), 4);
      EXPECT_EQ(legacy->GetHandle(0), CPoint(100, 200));
      EXPECT_EQ(legacy->GetHandle(3), CPoint(700, 800));
    }
  }
}

TEST_F(PathKindsTest, RecordReadsBackAsWritten) {
  for (const CKindCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CShape> shape = Make(c.typeId);
    c.fill(*shape, *this);
    const std::string data = Write(*shape);
    std::unique_ptr<CShape> read = Read(c.typeId, data);
    // The dog path's links are resolved against the course, where the jump and the gate added by
    // fill still stand. Comparing the bytes written afterwards covers the stored fields and the
    // links together.
    read->OnShapesAdded();
    EXPECT_EQ(Write(*read), data);
    // Stops here on a mismatch, so the loop does not ask for handles the read shape lacks.
    ASSERT_EQ(read->GetHandleCount(), shape->GetHandleCount());
    for (int32_t i = 0; i < shape->GetHandleCount(); ++i)
      EXPECT_EQ(read->GetHandle(i), shape->GetHandle(i)) << i;
  }
}

TEST_F(PathKindsTest, DamagedRecordsReadWithoutHarm) {
  for (const CKindCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<CShape> shape = Make(c.typeId);
    c.fill(*shape, *this);
    const std::string whole = Write(*shape);
    // Tries every proper prefix of the record, starting with an empty one.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
      SCOPED_TRACE(cut);
      Exercise(*Read(c.typeId, whole.substr(0, cut)));
    }
    for (size_t at = 0; at + 1 < whole.size(); ++at) {
      // As signed bytes these are -128, 0 and 127: the least value, zero and the greatest. They
      // replace one byte at a time, so the rest of the record stays as written.
      for (char value : {'\x80', '\x00', '\x7f'}) {
        SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int{value});
        std::string damaged = whole;
        damaged[at] = value;
        Exercise(*Read(c.typeId, damaged));
      }
    }
  }
}

// A damaged count claims more points than its record holds: past the
// record's end every point would repeat the last one, so none is made
// there, and the next record is left alone. The path reads as if its
// count had been what the record holds.
TEST_F(PathKindsTest, ACountBeyondTheRecordMakesNoPointsPastIt) {
  // Builds the record field by field, because a path writing itself would store a count that
  // matches its points. The order of the fields must follow each kind's own storage. Connection
  // kind 0 is used because kind 2 stores further fields before the count.
  const auto record = [](int32_t typeId, int32_t claimed, int32_t held) {
    COutSerial out(64);
    int32_t zero = 0;
    bool no = false;
    if (typeId == CDogPath::kTypeId) {
      int32_t height = 200;
      out.SerializeShort(&height);  // jump height
      out.SerializeByte(&zero);     // arrow frequency
      out.SerializeBool(&no);       // show distances
      out.SerializeByte(&zero);     // distance unit
      out.SerializeByte(&zero);     // connection kind
    } else {
      out.SerializeBool(&no);    // show length
      out.SerializeByte(&zero);  // length unit
      out.SerializeByte(&zero);  // pen
    }
    out.SerializeShort(&claimed);
    for (int32_t i = 0; i < held; ++i) {
      // Gives (1000, 0), (2000, 500), (3000, 0), (4000, 500): no two points are equal, so a
      // repeated or foreign point shows up in the comparison.
      CPoint p(1000 * (i + 1), 500 * (i % 2));
      out.SerializePoint(&p);
    }
    out.EndRecord();
    // The next record: a point that must not become one of the path's.
    CPoint next(7000, 7000);
    out.SerializePoint(&next);
    return out.GetData();
  };
  // asIf is the smaller of claimed and held, and 0 for a negative count. 32767 is the greatest
  // value a signed short holds, and 5 is just one point too many. With 2 claimed, the two spare
  // points in the record must be ignored.
  const struct {
    int32_t claimed, held, asIf;
  } counts[] = {{32767, 4, 4}, {5, 4, 4}, {4, 4, 4}, {2, 4, 2}, {-1, 4, 0}};
  for (const CKindCase& c : Cases()) {
    for (const auto& count : counts) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << count.claimed << " claimed");
      std::unique_ptr<CShape> read = Read(c.typeId, record(c.typeId, count.claimed, count.held));
      std::unique_ptr<CShape> exact = Read(c.typeId, record(c.typeId, count.asIf, count.asIf));
      read->OnShapesAdded();
      exact->OnShapesAdded();
      EXPECT_EQ(read->GetHandleCount(), exact->GetHandleCount());
      EXPECT_EQ(Write(*read), Write(*exact));
    }
  }
}

// Byte fields as a damaged file may hold them come back within what the
// dialogs offer.
TEST_F(PathKindsTest, StoredChoicesAreHeldToTheDialogs) {
  struct CCase {
    int32_t stored;
    int32_t pen;
    int32_t unit;
    int32_t arrows;
  };
  // The same stored value goes into each choice field, and each field has its own fallback: pens
  // other than 0 to 2 become 1, units that are not offered become 4, and arrow frequencies become
  // 0. A stored 3 is therefore pen 1, unit 3 and no arrows.
  const CCase cases[] = {
      {-128, 1, 4, 0}, {0, 0, 4, 0}, {2, 2, 2, 2}, {3, 1, 3, 0}, {5, 1, 5, 0}, {127, 1, 4, 0}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      COutSerial out(16);
      bool show = true;
      // With no points the record ends right after the choices, so only those are tested.
      int32_t count = 0;
      int32_t value = c.stored;
      out.SerializeBool(&show);
      out.SerializeByte(&value);
      out.SerializeByte(&value);
      out.SerializeShort(&count);
      auto path = Read(CHumanPath::kTypeId, out.GetData());
      EXPECT_EQ(static_cast<CHumanPath&>(*path).penType, c.pen);
      EXPECT_EQ(static_cast<CHumanPath&>(*path).lengthUnit, c.unit);
    }
    {
      COutSerial out(16);
      // Gives -12800 to 12700, which still fits the short it is stored in, so the value reaches
      // the loader unchanged and is clamped there.
      int32_t height = c.stored * 100;
      int32_t value = c.stored;
      bool show = true;
      int32_t kind = c.stored;
      int32_t count = 0;
      out.SerializeShort(&height);
      out.SerializeByte(&value);
      out.SerializeBool(&show);
      out.SerializeByte(&value);
      out.SerializeByte(&kind);
      // Connection kind 2 stores a style, a fill flag and a label before the count, the same three
      // fields as an obstacle number's record. Left out, the count would be read from the wrong
      // place.
      if (kind == 2) {
        int32_t style = 1;
        bool filled = false;
        std::wstring label = L"1";
        out.SerializeByte(&style);
        out.SerializeBool(&filled);
        out.SerializeWideString(&label);
      }
      out.SerializeShort(&count);
      auto shape = Read(CDogPath::kTypeId, out.GetData());
      auto& path = static_cast<CDogPath&>(*shape);
      EXPECT_EQ(path.arrowFrequency, c.arrows);
      EXPECT_EQ(path.distanceUnit, c.unit);
      EXPECT_EQ(path.jumpHeight, ClampJumpHeight(c.stored * 100));
      // Kinds 0 and 2 are kept, and the other stored values, such as 3 or -128, fall back to 1.
      EXPECT_EQ(path.connection->GetKind(), c.stored == 0 || c.stored == 2 ? c.stored : 1);
    }
  }
}

}  // namespace
}  // namespace path_test
