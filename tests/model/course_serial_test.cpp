/*
 * Checks the binary course format from both ends: exact bytes that writing must give, and the
 * course that reading must leave behind. Streams come from a course built in code, from the
 * default header with bytes patched or cut, or from records framed by hand and appended to that
 * header. They are then read into a fresh or prepared course, either replacing its content (second
 * argument false) or merging into it (true). Several tests index into the stream by position, so a
 * change to the header's layout or length must be carried through all of them.
 */
#include "model/course_serial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/serial.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/spec_list.h"
#include "tests/model/course_fixture.h"

namespace {

using namespace course_test;

using CourseSerial = CourseTest;

// Takes int values so that bytes above 127 can be written in braces without narrowing errors, and
// collects them one by one so that zero bytes are kept, where a plain string literal would end at
// the first zero.
std::string Bytes(const std::vector<int>& values) {
  std::string bytes;
  for (int v : values) bytes.push_back(char(v));
  return bytes;
}

// What an untouched course writes, used both as the expected result and as raw material for
// damaged streams. Tests rely on positions in it: byte 0 is the format version, byte 2 the
// revision, the top border starts at 7, and the first record or section follows at 37.
const std::string kDefaultImperialCourse =
    Bytes({0x03, 0x01, 0x21, 0x40, 0x38, 0xE0, 0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x01, 0x01, 0x01, 0x01, 0x00, 0x01, 0x01, 0x03, 0x03, 0x00, 0x0A,
           0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0x03, 0x01, 0x64, 0x1F, 0x1F});

// A record of the test kind as the writer frames it, for building streams
// by hand; the point chain of the stream is assumed to stand at (0, 0).
std::string TestRecord(int32_t typeId, int32_t colour, int32_t degrees, CPoint position,
                       int32_t size) {
  // The order of these calls is the order of the fields in the stream and must match what the
  // reader expects: type, colour, angle, position, then the test kind's own size and label. A new
  // stream starts its point chain at (0, 0), so the position is written as it is; appended after
  // other points it would be taken as a move from the last of them.
  COutSerial out(32);
  out.SerializeShort(&typeId);
  out.SerializeByte(&colour);
  out.SerializeShort(&degrees);
  out.SerializePoint(&position);
  std::string label = "x";
  out.SerializeShort(&size);
  out.SerializeString(&label);
  out.EndRecord();
  return out.GetData();
}

// With no shapes there is nothing to select, so the selection and the whole course must give the
// same bytes.
TEST_F(CourseSerial, TheDefaultImperialCourseIsThirtySevenExactBytes) {
  CCourse course(L"Test", L"");
  EXPECT_EQ(course.Serialize(false), kDefaultImperialCourse);
  EXPECT_EQ(course.Serialize(true), kDefaultImperialCourse);
}

TEST_F(CourseSerial, ValuesThatLookLikeFramingAreEscaped) {
  CCourse course(L"Test", L"");
  course.TopBorder = 7711;  // 0x1E1F
  const std::string bytes = course.Serialize(false);
  // The value is stored low byte first, and each byte that has a framing meaning gets a 30 in
  // front: 0x1F becomes 30, 31 and 0x1E becomes 30, 30. The border thus takes four bytes instead
  // of two, and everything behind it moves by two.
  EXPECT_EQ(bytes.substr(7, 4), Bytes({30, 31, 30, 30}));
  CCourse copy(L"Test", L"");
  ASSERT_TRUE(copy.Deserialize(bytes, false));
  EXPECT_EQ(copy.TopBorder, 7711);
}

TEST_F(CourseSerial, EveryPropertyAndShapeSurvivesARoundTrip) {
  CCourse course(L"Test", L"");
  course.CourseWidth = 20000;
  course.CourseHeight = 15000;
  course.TopBorder = 100;
  course.BottomBorder = 200;
  course.LeftBorder = 300;
  course.RightBorder = 400;
  course.specList = &GetSpecList(5);
  course.UKCClass = 3;
  course.ShowUKCFooter = false;
  course.ShowBorders = false;
  course.ShowPaths = false;
  course.ShowObsCoords = true;
  course.ShowNumbers = false;
  course.ShowHidableTexts = false;
  course.Background = 1;
  course.MetricGridSpacing = 7;
  course.UsGridSpacing = 25;
  course.DisplayOriginX = 2;
  course.DisplayOriginY = 0;
  course.Metric = true;
  course.BaselineCoordFirst = true;
  course.USCoordUnitsX = 2;
  course.USCoordUnitsY = 5;
  course.OldColored = false;
  course.OldColor = 42;
  course.coordPoints = {CPoint(1000, 2000), CPoint(-50, 3000)};
  CTestShape* a = AddTestShape(course, 5000, 6000, 90);
  a->size = 300;
  a->label = "first";
  a->colorIndex = 17;
  CTestShape* b = AddTestShape(course, 7000, 8000, -45);
  // The label holds the bytes used for framing, among them 29, which ends a string, 30, which
  // escapes, and 31, which ends a record. Unescaped, any of these would cut the label or the
  // record short.
  b->label = std::string("\x1E\x1F\x1C\x1D", 4);
  CTestShape* overlay = AddTestShape(course, 9000, 9500, 180);
  // Erasing only takes the shape out of the course's own set and leaves the object alive, so it
  // can move to the overlay. Left in both sets it would be written twice.
  course.EraseShape(overlay);
  overlay->diffState = kInOverlay;
  course.overlayShapes.insert(overlay);

  const std::string bytes = course.Serialize(false);
  CCourse copy(L"Copy", L"");
  ASSERT_TRUE(copy.Deserialize(bytes, false));
  // Writing the copy again compares every stored field at once. It can't notice a field that
  // writing leaves out, because both streams would lack it, so the checks below look at the values
  // themselves. The two courses have different names, so equal bytes also mean that the name is
  // not stored.
  EXPECT_EQ(copy.Serialize(false), bytes);
  EXPECT_EQ(copy.specList->GetId(), 5);
  EXPECT_EQ(copy.OldColor, 42);
  EXPECT_EQ(copy.coordPoints, course.coordPoints);

  const std::vector<CTestShape*> shapes = Shapes(copy.shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->placement, a->placement);
  EXPECT_EQ(shapes[0]->size, 300);
  EXPECT_EQ(shapes[0]->label, "first");
  EXPECT_EQ(shapes[0]->colorIndex, 17);
  EXPECT_EQ(shapes[0]->type, &TestShapeType());
  EXPECT_EQ(shapes[0]->diffState, kOrdinary);
  EXPECT_FALSE(shapes[0]->selected);
  EXPECT_EQ(shapes[1]->label, b->label);
  EXPECT_EQ(shapes[1]->placement, b->placement);
  ASSERT_EQ(copy.overlayShapes.size(), 1u);
  CShape* copiedOverlay = *copy.overlayShapes.begin();
  EXPECT_EQ(copiedOverlay->placement, overlay->placement);
  EXPECT_EQ(copiedOverlay->diffState, kInOverlay);
  // Every kept shape was measured.
  EXPECT_NE(shapes[0]->bounds, CRect());
  EXPECT_NE(copiedOverlay->bounds, CRect());
}

TEST_F(CourseSerial, SectionsAreWrittenOnlyWhenTheyHoldSomething) {
  // Section tags are shorts written low byte first, in the place where a shape record has its
  // type: 1000 for the points, 1010 and 1011 around the overlay. The overlay marks have no fields,
  // so the 0x1F that ends a record follows at once.
  const std::string points = Bytes({0xE8, 0x03});
  const std::string overlayStart = Bytes({0xF2, 0x03, 0x1F});
  const std::string overlayEnd = Bytes({0xF3, 0x03, 0x1F});
  CCourse course(L"Test", L"");
  CTestShape* kept = AddTestShape(course, 100, 100);
  CTestShape* left = AddTestShape(course, 200, 200);
  kept->selected = true;
  std::string bytes = course.Serialize(false);
  // This is a plain search through the bytes, so it holds only while no other value contains the
  // same pair. A shape at x 1000 would also write E8 03.
  EXPECT_EQ(bytes.find(points), std::string::npos);
  EXPECT_EQ(bytes.find(overlayStart), std::string::npos);

  course.coordPoints = {CPoint(10, 20)};
  CTestShape* overlay = AddTestShape(course, 300, 300);
  course.EraseShape(overlay);
  course.overlayShapes.insert(overlay);
  bytes = course.Serialize(false);
  const std::string header = kDefaultImperialCourse;
  // Points, overlay, then the shapes in drawing order.
  EXPECT_EQ(bytes.compare(header.size(), 8, Bytes({0xE8, 0x03, 1, 0, 10, 0, 20, 0})), 0);
  const size_t start = bytes.find(overlayStart);
  const size_t end = bytes.find(overlayEnd);
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(start, end);

  // A selection carries no overlay and only the selected shapes.
  const std::string selection = course.Serialize(true);
  // The unselected shape is left out too: reading the selection back must give one shape, at the
  // place of the selected one.
  EXPECT_EQ(selection.find(overlayStart), std::string::npos);
  CCourse pasted(L"Test", L"");
  ASSERT_TRUE(pasted.Deserialize(selection, true));
  ASSERT_EQ(pasted.shapes.size(), 1u);
  EXPECT_EQ((*pasted.shapes.begin())->placement, kept->placement);
  (void)left;
}

TEST_F(CourseSerial, AShapeRecordIsTypeColourAnglePositionAndOwnFields) {
  CCourse course(L"Test", L"");
  CTestShape* shape = AddTestShape(course, 0x0102, -2, 90);
  shape->colorIndex = 9;
  shape->size = 0x0304;
  COutSerial out(32);
  // The records are written without going through Serialize, so the stream is told the format
  // version by hand.
  out.SetVersion(kCourseFormatVersion);
  WriteShapeRecord(out, shape);
  WriteShapeRecord(out, shape);  // the point chain: no move the second time
  // In the first record 90 01 is the type 400, then colour 9, angle 90, x 0x0102 as 02 01, y -2 as
  // FE FF and size 0x0304 as 04 03. The 29 ends an empty label and the 31 the record. The second
  // record differs only in its position: it is a move from the previous point, here (0, 0).
  EXPECT_EQ(out.GetData(), Bytes({0x90, 0x01, 9, 90, 0, 0x02, 0x01, 0xFE, 0xFF, 0x04, 0x03, 29, 31,
                                  0x90, 0x01, 9, 90, 0, 0, 0, 0, 0, 0x04, 0x03, 29, 31}));
}

TEST_F(CourseSerial, DamagedHeaderValuesAreRepaired) {
  // The lambdas capture nothing and so convert to plain function pointers, which lets one table
  // both damage a field and read the same field back.
  struct CRepairCase {
    const char* name;
    void (*damage)(CCourse&);
    int32_t (*get)(const CCourse&);
    int32_t expected;
  };
  // Two kinds of repair are told apart here. A choice outside its range falls back to a fixed
  // value: an old colour of 125 gives 100, not the highest valid 120. A measure goes to the
  // nearest limit: width and height stay within 1200 to 30000, borders within 0 to 24000, the
  // metric grid within 1 to 60 and the US grid within 3 to 200. The "kept" and "at most" rows
  // guard against a repair that also changes valid values.
  const CRepairCase cases[] = {
      {"origin x", [](CCourse& c) { c.DisplayOriginX = 3; }, [](const CCourse& c) { return c.DisplayOriginX; }, 0},
      {"origin x negative", [](CCourse& c) { c.DisplayOriginX = -1; }, [](const CCourse& c) { return c.DisplayOriginX; }, 0},
      {"origin y", [](CCourse& c) { c.DisplayOriginY = 5; }, [](const CCourse& c) { return c.DisplayOriginY; }, 2},
      {"origin y negative", [](CCourse& c) { c.DisplayOriginY = -3; }, [](const CCourse& c) { return c.DisplayOriginY; }, 2},
      {"units x", [](CCourse& c) { c.USCoordUnitsX = 4; }, [](const CCourse& c) { return c.USCoordUnitsX; }, 3},
      {"units y", [](CCourse& c) { c.USCoordUnitsY = 7; }, [](const CCourse& c) { return c.USCoordUnitsY; }, 3},
      {"units kept", [](CCourse& c) { c.USCoordUnitsY = 5; }, [](const CCourse& c) { return c.USCoordUnitsY; }, 5},
      {"old colour high", [](CCourse& c) { c.OldColor = 125; }, [](const CCourse& c) { return c.OldColor; }, 100},
      {"old colour negative", [](CCourse& c) { c.OldColor = -128; }, [](const CCourse& c) { return c.OldColor; }, 100},
      {"old colour kept", [](CCourse& c) { c.OldColor = 120; }, [](const CCourse& c) { return c.OldColor; }, 120},
      {"width 0", [](CCourse& c) { c.CourseWidth = 0; }, [](const CCourse& c) { return c.CourseWidth; }, 1200},
      {"width negative", [](CCourse& c) { c.CourseWidth = -20000; }, [](const CCourse& c) { return c.CourseWidth; }, 1200},
      {"height too large", [](CCourse& c) { c.CourseHeight = 32767; }, [](const CCourse& c) { return c.CourseHeight; }, 30000},
      {"width at most", [](CCourse& c) { c.CourseWidth = 30000; }, [](const CCourse& c) { return c.CourseWidth; }, 30000},
      {"top border negative", [](CCourse& c) { c.TopBorder = -5; }, [](const CCourse& c) { return c.TopBorder; }, 0},
      {"left border too large", [](CCourse& c) { c.LeftBorder = 25000; }, [](const CCourse& c) { return c.LeftBorder; }, 24000},
      {"right border kept", [](CCourse& c) { c.RightBorder = 24000; }, [](const CCourse& c) { return c.RightBorder; }, 24000},
      {"metric grid 0", [](CCourse& c) { c.MetricGridSpacing = 0; }, [](const CCourse& c) { return c.MetricGridSpacing; }, 1},
      {"metric grid huge", [](CCourse& c) { c.MetricGridSpacing = 32000; }, [](const CCourse& c) { return c.MetricGridSpacing; }, 60},
      {"US grid small", [](CCourse& c) { c.UsGridSpacing = 2; }, [](const CCourse& c) { return c.UsGridSpacing; }, 3},
      {"US grid huge", [](CCourse& c) { c.UsGridSpacing = -1; }, [](const CCourse& c) { return c.UsGridSpacing; }, 3},
      {"US grid at most", [](CCourse& c) { c.UsGridSpacing = 200; }, [](const CCourse& c) { return c.UsGridSpacing; }, 200},
  };
  for (const CRepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new course for each row keeps one damaged field from hiding or adding to another.
    CCourse damaged(L"Test", L"");
    c.damage(damaged);
    CCourse read(L"Test", L"");
    ASSERT_TRUE(read.Deserialize(damaged.Serialize(false), false));
    EXPECT_EQ(c.get(read), c.expected);
  }
}

TEST_F(CourseSerial, AHeaderCutShortReadsZerosAndRepairsThem) {
  // Everything after the US grid spacing is missing.
  const std::string cut = kDefaultImperialCourse.substr(0, 27) + Bytes({31, 31});
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // The setting decides what a missing vertical origin becomes, 0 in mode 0 and 2 in mode 1, so
    // it must be in place before the course is read. The other expected values are the same in
    // both modes: missing units of 0 are repaired to 3, while an old colour of 0 is valid and
    // stays.
    SetSettingInt(L"VelloranMode", mode);
    CCourse course(L"Test", L"");
    ASSERT_TRUE(course.Deserialize(cut, false));
    EXPECT_EQ(course.DisplayOriginX, 0);
    EXPECT_EQ(course.DisplayOriginY, mode ? 2 : 0);
    EXPECT_EQ(course.USCoordUnitsX, 3);
    EXPECT_EQ(course.USCoordUnitsY, 3);
    EXPECT_FALSE(course.OldColored);
    EXPECT_EQ(course.OldColor, 0);
    EXPECT_FALSE(course.Metric);
    EXPECT_EQ(course.UsGridSpacing, 10);
  }
}

TEST_F(CourseSerial, ShapeColoursOfOlderRevisionsAreMapped) {
  // Revisions 0 and 1 store a small number that is looked up, so 2 becomes 20 and anything without
  // an entry, such as 7 or 9, becomes 0. From revision 2 on the stored colour is taken as it is: 1
  // stays 1. A colour outside 0 to 120 then becomes 0, unlike the course's old colour, which falls
  // back to 100.
  const struct {
    int32_t revision, stored, expected;
  } cases[] = {{1, 0, 0},    {1, 1, 100}, {1, 2, 20},   {1, 3, 4},   {1, 4, 55},  {1, 5, 112},
               {1, 6, 120},  {1, 7, 0},   {1, 9, 0},    {0, 1, 100}, {2, 1, 1},   {33, 120, 120},
               {33, 121, 0}, {33, -1, 0}, {33, 100, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.revision << " " << c.stored);
    std::string bytes = kDefaultImperialCourse;
    // The revision can be patched in place because none of the numbers used is a framing byte; 30
    // or 31 would need an escape and lengthen the header.
    bytes[2] = char(c.revision);
    bytes += TestRecord(kTestTypeId, c.stored, 0, CPoint(100, 100), 10);
    CCourse course(L"Test", L"");
    ASSERT_TRUE(course.Deserialize(bytes, false));
    ASSERT_EQ(course.shapes.size(), 1u);
    EXPECT_EQ((*course.shapes.begin())->colorIndex, c.expected);
  }
}

TEST_F(CourseSerial, AnotherFormatVersionChangesNothing) {
  CCourse course(L"Test", L"");
  course.TopBorder = 500;
  AddTestShape(course, 100, 100);
  // The written bytes serve as a snapshot. They hold both the header and the shapes, so a read
  // that fails after it has already taken the other width, or dropped or added a shape, is
  // noticed.
  const std::string before = course.Serialize(false);
  CCourse other(L"Test", L"");
  other.CourseWidth = 20000;
  AddTestShape(other, 700, 700);
  // Versions below and above the current one are refused alike, and by a merge as well as by a
  // replacing read.
  for (int version : {2, 4, 0}) {
    std::string bytes = other.Serialize(false);
    bytes[0] = char(version);
    EXPECT_FALSE(course.Deserialize(bytes, false)) << version;
    EXPECT_FALSE(course.Deserialize(bytes, true)) << version;
    EXPECT_EQ(course.Serialize(false), before);
  }
  // An empty stream has not even a version byte and must fail in the same way, without clearing
  // the course.
  EXPECT_FALSE(course.Deserialize(std::string(), false));
  EXPECT_EQ(course.Serialize(false), before);
}

TEST_F(CourseSerial, RecordsOfUnknownKindsAreSkipped) {
  std::string bytes = kDefaultImperialCourse;
  // Both hand-made records stand at (0, 0), so the position of the second does not depend on
  // whether the reader followed the point in the skipped one.
  bytes += TestRecord(15, 3, 0, CPoint(0, 0), 99);       // no such kind
  bytes += Bytes({0x1F});                                // an empty record
  bytes += TestRecord(kTestTypeId, 3, 45, CPoint(0, 0), 77);
  CCourse course(L"Test", L"");
  ASSERT_TRUE(course.Deserialize(bytes, false));
  const std::vector<CTestShape*> shapes = Shapes(course.shapes);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->size, 77);
  EXPECT_EQ(shapes[0]->placement.angle.degrees, 45);
}

TEST_F(CourseSerial, StoredPointsNeedCoordinatesShownAndADamagedCountCannotMisplaceShapes) {
  // The count as stored against the two points the record holds.
  const struct {
    int32_t count;
    bool show;
    size_t kept;
  } cases[] = {{2, true, 2}, {2, false, 0}, {32767, true, 2}, {-5, true, 0}, {1, true, 1}, {0, true, 0}};
  // The shape is stored as a move from the last point, (3000, 3500) from (2000, 2500). The reader
  // must therefore follow both points even when it keeps fewer. With a count of 1, stopping after
  // the first point would put the shape at (4000, 4500) instead of (5000, 6000). A count of 32767
  // must end with the record's data, and -5 counts as none.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.show);
    CCourse source(L"Test", L"");
    // Hiding the coordinates does not keep the points out of the stream, as the check for the tag
    // below shows for every row; they are dropped when read.
    source.ShowObsCoords = c.show;
    source.coordPoints = {CPoint(1000, 1000), CPoint(2000, 2500)};
    AddTestShape(source, 5000, 6000);
    std::string bytes = source.Serialize(false);
    // The count's low byte follows the tag 1000 (E8 03) right after the header.
    ASSERT_EQ(bytes.compare(37, 2, Bytes({0xE8, 0x03})), 0);
    COutSerial count(2);
    int32_t value = c.count;
    count.SerializeShort(&value);
    // Two bytes replace two bytes: none of the counts contains a framing byte, so no escape shifts
    // what follows.
    bytes.replace(39, 2, count.GetData());

    CCourse course(L"Test", L"");
    ASSERT_TRUE(course.Deserialize(bytes, false));
    ASSERT_EQ(course.coordPoints.size(), c.kept);
    for (size_t i = 0; i < c.kept; ++i) EXPECT_EQ(course.coordPoints[i], source.coordPoints[i]);
    ASSERT_EQ(course.shapes.size(), 1u);
    EXPECT_EQ((*course.shapes.begin())->placement, CPlacement(5000, 6000, CAngle()));
  }
}

TEST_F(CourseSerial, AMergeAddsSelectedShapesAndKeepsTheCourseAsItWas) {
  CCourse source(L"Test", L"");
  source.CourseWidth = 20000;
  source.UKCClass = 3;
  source.specList = &GetSpecList(3);
  source.coordPoints = {CPoint(400, 400)};
  source.ShowObsCoords = true;
  // The overlay shape and the point stand before the ordinary shapes in the stream. A merge keeps
  // neither, but must still follow their positions, or the shapes after them would land in the
  // wrong place.
  CTestShape* overlay = AddTestShape(source, 1234, 2345);
  source.EraseShape(overlay);
  source.overlayShapes.insert(overlay);
  AddTestShape(source, 3000, 4000, 30)->size = 55;
  AddTestShape(source, 3500, 4500);

  CCourse course(L"Test", L"");
  CTestShape* own = AddTestShape(course, 100, 100);
  // The first 37 bytes are the whole header here, so comparing them before and after shows that
  // size, class, spec list and the display options are untouched.
  const std::string header = course.Serialize(false).substr(0, 37);
  ASSERT_TRUE(course.Deserialize(source.Serialize(false), true));
  EXPECT_EQ(course.Serialize(false).substr(0, 37), header);
  EXPECT_TRUE(course.overlayShapes.empty());
  EXPECT_TRUE(course.coordPoints.empty());
  const std::vector<CTestShape*> shapes = Shapes(course.shapes);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0], own);
  EXPECT_FALSE(own->selected);
  // The shape's own angle is passed in so that this line compares only the position; the angle has
  // its own check below.
  EXPECT_EQ(shapes[1]->placement, CPlacement(3000, 4000, shapes[1]->placement.angle));
  EXPECT_EQ(shapes[1]->placement.angle.degrees, 30);
  EXPECT_EQ(shapes[1]->size, 55);
  EXPECT_EQ(shapes[2]->placement, CPlacement(3500, 4500, CAngle()));
  EXPECT_TRUE(shapes[1]->selected);
  EXPECT_TRUE(shapes[2]->selected);
}

TEST_F(CourseSerial, AMergeWidensTheBordersWhereTheFilesBordersHeldShapes) {
  CCourse source(L"Test", L"");
  source.LeftBorder = 2000;
  source.TopBorder = 1000;
  source.BottomBorder = 1000;
  AddTestShape(source, -1000, 5000);  // in the left border
  AddTestShape(source, 7000, -500);   // in the top border
  AddTestShape(source, 7000, 6000);

  CCourse course(L"Test", L"");
  course.TopBorder = 3000;
  course.ShowBorders = false;
  // Any values other than 0 would do: they make the reset after the merge visible.
  course.footerHeight[0] = course.footerHeight[1] = 99;
  ASSERT_TRUE(course.Deserialize(source.Serialize(false), true));
  // A border that held a shape grows to the file's full width, 2000, and not just to the 1000 that
  // the shape at x -1000 needs. The top border is already wider than the file's 1000 and keeps its
  // 3000. Widening also turns the borders on, although they were hidden before.
  EXPECT_EQ(course.LeftBorder, 2000);
  EXPECT_EQ(course.TopBorder, 3000);
  EXPECT_EQ(course.BottomBorder, 0);  // no shape lay there
  EXPECT_EQ(course.RightBorder, 0);
  EXPECT_TRUE(course.ShowBorders);
  EXPECT_EQ(course.footerHeight[0], 0);
  EXPECT_EQ(course.footerHeight[1], 0);
  EXPECT_EQ(course.shapes.size(), 3u);
  for (CShape* shape : course.shapes) EXPECT_TRUE(shape->selected);
}

TEST_F(CourseSerial, AMergeIntoBordersAsWideAsTheFilesLeavesThemHidden) {
  CCourse source(L"Test", L"");
  source.TopBorder = 1000;
  source.LeftBorder = 1500;
  AddTestShape(source, 7000, -500);   // in the top border
  AddTestShape(source, -1000, 5000);  // in the left border

  CCourse course(L"Test", L"");
  course.TopBorder = 1000;
  course.LeftBorder = 1500;
  course.ShowBorders = false;
  ASSERT_TRUE(course.Deserialize(source.Serialize(false), true));
  EXPECT_EQ(course.TopBorder, 1000);
  EXPECT_EQ(course.LeftBorder, 1500);
  // Borders equal to the file's already have room for the shapes, so nothing is widened and the
  // user's choice to hide them stands. The shapes in the hidden borders are still taken in.
  EXPECT_FALSE(course.ShowBorders);
  EXPECT_EQ(course.shapes.size(), 2u);
}

TEST_F(CourseSerial, AReplacingReadDropsShapesOutsideTheCourse) {
  CCourse source(L"Test", L"");
  AddTestShape(source, 7000, 6000);
  // This shape lies beyond the default width and the next one above the top edge. The default
  // course has no borders, so neither has a place; a top border of 100 or more would be needed to
  // reach the second.
  AddTestShape(source, 20000, 6000);
  AddTestShape(source, 7000, -100);
  CCourse course(L"Test", L"");
  ASSERT_TRUE(course.Deserialize(source.Serialize(false), false));
  ASSERT_EQ(course.shapes.size(), 1u);
  EXPECT_EQ((*course.shapes.begin())->placement, CPlacement(7000, 6000, CAngle()));
  EXPECT_FALSE((*course.shapes.begin())->selected);
}

TEST_F(CourseSerial, AReplacingReadForgetsTheFooterHeightAndRemembersTheLargestSize) {
  CCourse source(L"Test", L"");
  for (int i = 0; i < 20; ++i) AddTestShape(source, 100 * i, 100);
  const std::string bytes = source.Serialize(false);
  // Writing records the size as well as reading does, so the next write can start from a fitting
  // estimate.
  EXPECT_EQ(source.serialSizeHint, int32_t(bytes.size()));
  CCourse course(L"Test", L"");
  course.footerHeight[0] = course.footerHeight[1] = 300;
  ASSERT_TRUE(course.Deserialize(bytes, false));
  EXPECT_EQ(course.footerHeight[0], 0);
  EXPECT_EQ(course.footerHeight[1], 0);
  EXPECT_EQ(course.serialSizeHint, int32_t(bytes.size()));
  // The default course is far shorter than the stream before it, and the hint must not shrink with
  // it: it keeps the largest size met so far.
  course.Deserialize(kDefaultImperialCourse, false);
  EXPECT_EQ(course.serialSizeHint, int32_t(bytes.size()));
}

}  // namespace
