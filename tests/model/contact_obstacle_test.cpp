/*
 * Checks the A-frame, dog walk, see-saw and crossover: their geometry, drawing, descriptions,
 * dialog values, current records and older text lines. The helpers build a shape from dialog
 * values, a record or an older line and then call UpdateGeometry, because half-length, handles and
 * portals are derived from the stored sizes. Drawings are compared as the list of calls a
 * recording graphics object receives. The last large test runs these kinds and the tunnel through
 * the type registry, with dialog access functions installed for its duration. Sizes are in tenths
 * of an inch.
 */
#include "model/contact_obstacle.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/length_units.h"
#include "core/serial.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape_type.h"
#include "model/tunnel.h"
#include "tests/support/recording_graphics.h"

// The model only passes dialogs through; a stand-in is all its tests need.
class CShapeDlg {};

namespace {

// EndRecord closes the record with one extra byte, which the expected record sizes below include.
// It has to come after Serialize, so that a reader can tell where the fields stop.
std::string Write(CShape& shape) {
  COutSerial out(64);
  shape.Serialize(out);
  out.EndRecord();
  return out.GetData();
}

template <class Shape>
std::unique_ptr<Shape> Read(const std::string& data) {
  auto shape = std::make_unique<Shape>();
  CInSerial in(data);
  shape->Load(in);
  // Load fills in the stored fields; the half-length and portals compared by the tests are brought
  // up to date here.
  shape->UpdateGeometry();
  return shape;
}

template <class Shape>
std::unique_ptr<Shape> ReadLegacy(const std::wstring& name, const std::string& rest) {
  auto shape = std::make_unique<Shape>();
  std::istringstream line(rest);
  shape->LoadLegacy(name, line);
  shape->UpdateGeometry();
  return shape;
}

// Sizes go in through StoreValues, as they would from the dialog, so they are subject to its
// limits. Each kind is given the platform width of 360, though among the four it enters just the
// crossover's half-length. Style and whichPlanks stay at the defaults of CContactDlgValues, so
// tests that need others set them afterwards.
template <class Shape>
std::unique_ptr<Shape> Sized(int32_t plank, int32_t height) {
  auto shape = std::make_unique<Shape>();
  CContactDlgValues values;
  values.plankLength = plank;
  values.height = height;
  values.platformWidth = 360;
  shape->StoreValues(values);
  shape->UpdateGeometry();
  return shape;
}

// The calls of one stroked and filled path of rectangles.
std::vector<std::string> Rects(const std::vector<CRect>& rects) {
  // All rectangles share one begin and end, so the expected calls also fix which rectangles are
  // painted together in one colour. Corners run from left top through right top and right bottom
  // to left bottom; another order would not match.
  std::vector<std::string> calls = {"begin 1 1"};
  for (const CRect& r : rects) {
    const auto point = [](const char* op, int32_t x, int32_t y) {
      return std::string(op) + " " + std::to_string(x) + " " + std::to_string(y);
    };
    calls.push_back(point("move", r.left, r.top));
    calls.push_back(point("line", r.right, r.top));
    calls.push_back(point("line", r.right, r.bottom));
    calls.push_back(point("line", r.left, r.bottom));
    calls.push_back("close");
  }
  calls.push_back("end");
  return calls;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// PrepareGraphics comes before Draw, as a shape's drawing needs it. The end states, which hold the
// colours, are copied out when the caller passes a vector; null skips them.
std::vector<std::string> Recorded(CShape& shape, std::vector<std::string>* endStates = nullptr) {
  CRecordingGraphics graphics;
  shape.PrepareGraphics(graphics);
  shape.Draw(graphics);
  if (endStates) *endStates = graphics.endStates;
  return graphics.calls;
}

TEST(ContactObstacleTest, HalfLengthsFollowPlankAndHeight) {
  struct {
    const char* name;
    std::unique_ptr<CContactObstacle> shape;
    // The half-length is the plank's ground projection, rounded to nearest. A-frame: sqrt(1080^2 -
    // 660^2) = 854.9, so 855. Dog walk: the sloping plank's sqrt(1440^2 - 480^2) = 1357.6 plus
    // half the level plank, 720, gives 2078. Crossover: 1357.6 plus half the platform, 180, gives
    // 1538; the constructor's platform of 320 gives 1518. See-saw: half a plank, 720, with a rise
    // of 240 gives 679.
    int32_t r;
  } cases[] = {
      {"A-frame AKC", Sized<CAFrame>(1080, 660), 855},
      {"A-frame USDAA", Sized<CAFrame>(1080, 700), 822},
      {"A-frame NADAC", Sized<CAFrame>(1080, 600), 898},
      {"A-frame AAC and KC", Sized<CAFrame>(1080, 750), 777},
      {"A-frame UKC and CKC", Sized<CAFrame>(960, 590), 757},
      {"A-frame UKC second size", Sized<CAFrame>(800, 500), 625},
      {"A-frame FCI", Sized<CAFrame>(1000, 710), 704},
      {"dog walk 12 feet", Sized<CDogWalk>(1440, 480), 2078},
      {"dog walk 8 feet", Sized<CDogWalk>(960, 360), 1370},
      {"see-saw", Sized<CSeeSaw>(1440, 0), 679},
      {"crossover", Sized<CCrossover>(1440, 480), 1538},
      {"crossover of the constructor", std::make_unique<CCrossover>(), 1518},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.shape->UpdateGeometry();
    EXPECT_EQ(c.shape->GetHalfLength(), c.r);
    EXPECT_EQ(c.shape->GetHandle(0), CPoint(-c.r, 0));
    EXPECT_EQ(c.shape->GetHandle(1), CPoint(c.r, 0));
    EXPECT_EQ(c.shape->GetHandleMode(), kMoveAndRotate);
    EXPECT_EQ(c.shape->GetCategory(), 4);
    // Each end has an exit pointing out and an entry pointing in.
    for (const CPortal* p : c.shape->portals) {
      // Portals lie on an axis, so one coordinate is 0 and the sum of the absolute values is the
      // distance from the centre. A positive dot product of position and direction means the
      // portal points away from the centre.
      EXPECT_EQ(std::abs(p->x) + std::abs(p->y), c.r);
      const bool out = int64_t{p->x} * p->dx + int64_t{p->y} * p->dy > 0;
      EXPECT_EQ(out, p->GetKind() == kExitPortal);
    }
  }
}

TEST(ContactObstacleTest, SeeSawStyleChoosesItsPortals) {
  struct {
    int32_t style;
    size_t portals;
  } const cases[] = {{CSeeSaw::kTwoWay, 4}, {CSeeSaw::kOneWay, 2}, {CSeeSaw::kFlat, 4}};
  // One-way keeps just the right exit and the left entry, while the other styles have an entry and
  // an exit at both ends. The two kept portals must be present in all three styles.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    CSeeSaw seeSaw;
    seeSaw.plankLength = 1440;
    seeSaw.style = c.style;
    seeSaw.UpdateGeometry();
    EXPECT_EQ(seeSaw.portals.size(), c.portals);
    EXPECT_EQ(seeSaw.portals.count(&seeSaw.rightExit), 1u);
    EXPECT_EQ(seeSaw.portals.count(&seeSaw.leftEntry), 1u);
    EXPECT_EQ(seeSaw.GetMirrorTurn().degrees, 180);
    // Handles stay at the portals' half-length whatever the style.
    EXPECT_EQ(seeSaw.GetHandle(1), CPoint(679, 0));
  }
  // A one-way see-saw runs one way only, so reversing it turns it round.
  CSeeSaw oneWay;
  // The style is left as the constructor set it, so this also depends on one-way being the
  // constructor's default.
  oneWay.UpdateGeometry();
  oneWay.Reverse();
  EXPECT_EQ(oneWay.placement.angle.degrees, 180);
}

TEST(ContactObstacleTest, CrossoverRampsChooseHandlesAndPortals) {
  // Values 0 to 3 mean four ramps, three ramps, two in line and two at a right angle. A ramp
  // brings one handle and two portals, hence 8, 6, 4 and 4. The first three layouts are their own
  // mirror image left to right and need no turn; the right-angled one becomes its mirror image by
  // a quarter turn.
  struct {
    int32_t whichPlanks;
    std::vector<CPoint> handles;
    size_t portals;
    int32_t mirrorTurn;
  } const cases[] = {
      {0, {{-1518, 0}, {1518, 0}, {0, 1518}, {0, -1518}}, 8, 0},
      {1, {{-1518, 0}, {1518, 0}, {0, 1518}}, 6, 0},
      {2, {{-1518, 0}, {1518, 0}}, 4, 0},
      {3, {{-1518, 0}, {0, 1518}}, 4, 90},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.whichPlanks);
    CCrossover crossover;
    crossover.whichPlanks = c.whichPlanks;
    crossover.UpdateGeometry();
    std::vector<CPoint> handles;
    for (int32_t i = 0; i < crossover.GetHandleCount(); ++i)
      handles.push_back(crossover.GetHandle(i));
    EXPECT_EQ(handles, c.handles);
    EXPECT_EQ(crossover.portals.size(), c.portals);
    EXPECT_EQ(crossover.GetMirrorTurn().degrees, c.mirrorTurn);
    // Coordinate point 0 is the centre and the handles follow in order, which makes the count one
    // more than the number of handles.
    EXPECT_EQ(crossover.GetCoordPointCount(), static_cast<int32_t>(c.handles.size()) + 1);
    EXPECT_EQ(crossover.GetCoordPoint(0), CPoint());
    EXPECT_EQ(crossover.GetCoordPoint(1), c.handles[0]);
    for (const CPortal* p : crossover.portals)
      EXPECT_NE(std::find(c.handles.begin(), c.handles.end(), CPoint(p->x, p->y)), c.handles.end());
  }
}

TEST(ContactObstacleTest, OlderFormatLines) {
  // The name picks the size, and for AFrameUKC a leading T picks the larger of two. Text after
  // AFrameFCI makes no difference, and a plain AFrame gets the same size as AFrameAKC8Feet.
  struct {
    const wchar_t* name;
    const char* line;
    int32_t plank;
    int32_t height;
  } const frames[] = {
      {L"AFrameUKC", "T", 1000, 710},  {L"AFrameUKC", "", 800, 500},
      {L"AFrameFCI", "x", 1000, 710},  {L"AFrameAKC9Feet", "", 1080, 660},
      {L"AFrameUSDAA", "", 1080, 750}, {L"AFrameAKC8Feet", "", 960, 590},
      {L"AFrame", "", 960, 590},
  };
  for (const auto& c : frames) {
    SCOPED_TRACE(testing::Message() << c.line);
    auto frame = ReadLegacy<CAFrame>(c.name, c.line);
    EXPECT_EQ(frame->plankLength, c.plank);
    EXPECT_EQ(frame->height, c.height);
  }
  // The number is the whole length in inches. Two standard sizes are recognised: 1440 by 480 has a
  // half-length of 2078, so 4156 tenths or about 416 inches, and 960 by 360 gives 2 * 1370 = 2740,
  // or 274. At 415 both plank and height come out an inch smaller. Without a number the name
  // decides, and extreme numbers end at the limits 480..1920 for the plank and 120..720 for the
  // height.
  const struct {
    const wchar_t* name;
    const char* line;
    int32_t plank;
    int32_t height;
  } walks[] = {
      {L"DogWalk36Feet", "416", 1440, 480}, {L"DogWalk", "274", 960, 360},
      {L"DogWalk36Feet", "415", 1430, 470}, {L"DogWalk24Feet", "", 960, 360},
      {L"DogWalk", "", 1440, 480},          {L"DogWalk", "99999999", 1920, 720},
      {L"DogWalk", "-500", 480, 120},
  };
  for (const auto& c : walks) {
    SCOPED_TRACE(c.line);
    auto walk = ReadLegacy<CDogWalk>(c.name, c.line);
    EXPECT_EQ(walk->plankLength, c.plank);
    EXPECT_EQ(walk->height, c.height);
  }
  // T means one-way, while F or an empty line means two-way, even though a newly constructed
  // see-saw is one-way. The number is the plank in inches: 120 gives 1200. A missing or negative
  // number falls back to 1440 instead of the lower limit, but 9999 is held to the upper limit of
  // 1920.
  const struct {
    const char* line;
    int32_t plank;
    int32_t style;
  } seeSaws[] = {
      {"T 144", 1440, CSeeSaw::kOneWay},  {"T", 1440, CSeeSaw::kOneWay},
      {"F 120", 1200, CSeeSaw::kTwoWay},  {"T -3", 1440, CSeeSaw::kOneWay},
      {"T 9999", 1920, CSeeSaw::kOneWay}, {"", 1440, CSeeSaw::kTwoWay},
  };
  for (const auto& c : seeSaws) {
    SCOPED_TRACE(c.line);
    auto seeSaw = ReadLegacy<CSeeSaw>(L"SeeSaw", c.line);
    EXPECT_EQ(seeSaw->plankLength, c.plank);
    EXPECT_EQ(seeSaw->style, c.style);
  }
  // A number on the line wins over the name, as in Crossover3Planks with 2. Values outside 0..3
  // become 0, the four-ramp layout, so 4 does not turn into 3. The sizes are the constructor's,
  // including the platform width of 320.
  const struct {
    const wchar_t* name;
    const char* line;
    int32_t whichPlanks;
  } crossovers[] = {
      {L"Crossover3Planks", "", 1},  {L"Crossover4Planks", "", 0}, {L"Crossover", "3", 3},
      {L"Crossover3Planks", "2", 2}, {L"Crossover", "4", 0},       {L"Crossover", "-1", 0},
  };
  for (const auto& c : crossovers) {
    SCOPED_TRACE(c.line);
    auto crossover = ReadLegacy<CCrossover>(c.name, c.line);
    EXPECT_EQ(crossover->whichPlanks, c.whichPlanks);
    EXPECT_EQ(crossover->platformWidth, 320);
    EXPECT_EQ(crossover->plankLength, 1440);
    EXPECT_EQ(crossover->height, 480);
  }
}

TEST(ContactObstacleTest, SerialRecordsKeepTheirFields) {
  auto frame = Sized<CAFrame>(1080, 660);
  auto walk = Sized<CDogWalk>(960, 360);
  auto seeSaw = Sized<CSeeSaw>(1200, 0);
  seeSaw->style = CSeeSaw::kFlat;
  auto crossover = Sized<CCrossover>(1560, 520);
  crossover->whichPlanks = 3;
  // Style and whichPlanks were changed after Sized had computed the geometry, so it is computed
  // again; otherwise the portal counts would not match those of the copies.
  seeSaw->UpdateGeometry();
  crossover->UpdateGeometry();
  struct {
    const char* name;
    CContactObstacle* shape;
    // Sizes and heights take two bytes, style and whichPlanks one, and the end of the record one.
    // The A-frame and dog walk store two shorts, 2 + 2 + 1 = 5; the see-saw a short and a byte, 4;
    // the crossover a byte and three shorts, 8.
    size_t bytes;
    std::unique_ptr<CContactObstacle> (*read)(const std::string& data);
  } const cases[] = {
      {"A-frame", frame.get(), 5,
       [](const std::string& d) -> std::unique_ptr<CContactObstacle> { return Read<CAFrame>(d); }},
      {"dog walk", walk.get(), 5,
       [](const std::string& d) -> std::unique_ptr<CContactObstacle> { return Read<CDogWalk>(d); }},
      {"see-saw", seeSaw.get(), 4,
       [](const std::string& d) -> std::unique_ptr<CContactObstacle> { return Read<CSeeSaw>(d); }},
      {"crossover", crossover.get(), 8,
       [](const std::string& d) -> std::unique_ptr<CContactObstacle> {
         return Read<CCrossover>(d);
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string data = Write(*c.shape);
    EXPECT_EQ(data.size(), c.bytes);
    const auto copy = c.read(data);
    // Writing the copy again compares every stored field at once, while the checks below cover
    // what is derived from them.
    EXPECT_EQ(Write(*copy), data);
    EXPECT_EQ(copy->GetDialogValues().plankLength, c.shape->GetDialogValues().plankLength);
    EXPECT_EQ(copy->GetHalfLength(), c.shape->GetHalfLength());
    EXPECT_EQ(copy->portals.size(), c.shape->portals.size());
  }
  // A crossover record that ends after whichPlanks keeps the constructor's sizes.
  auto shortRecord = Read<CCrossover>(std::string("\x02\x1f", 2));
  EXPECT_EQ(shortRecord->whichPlanks, 2);
  EXPECT_EQ(shortRecord->platformWidth, 320);
  EXPECT_EQ(shortRecord->plankLength, 1440);
  EXPECT_EQ(shortRecord->height, 480);
}

// Byte fields at the ends of their range and every cut of a record.
TEST(ContactObstacleTest, DamagedRecordsRead) {
  // The values cover both ends of a signed byte and the nearest ones outside the valid ranges, -1
  // and 4. What they turn into is left open; the result just has to be in range and drawable.
  for (int32_t byte : {-128, -1, 0, 4, 127}) {
    SCOPED_TRACE(byte);
    COutSerial seeSawOut(16);
    int32_t plank = 1440;
    seeSawOut.SerializeShort(&plank);
    seeSawOut.SerializeByte(&byte);
    seeSawOut.EndRecord();
    auto seeSaw = Read<CSeeSaw>(seeSawOut.GetData());
    EXPECT_GE(seeSaw->style, CSeeSaw::kTwoWay);
    EXPECT_LE(seeSaw->style, CSeeSaw::kFlat);
    EXPECT_FALSE(Recorded(*seeSaw).empty());

    COutSerial crossoverOut(16);
    int32_t width = 360, zeroPlank = 0, height = 480;
    crossoverOut.SerializeByte(&byte);
    crossoverOut.SerializeShort(&width);
    crossoverOut.SerializeShort(&zeroPlank);  // a plank of 0 used to divide by zero
    crossoverOut.SerializeShort(&height);
    crossoverOut.EndRecord();
    auto crossover = Read<CCrossover>(crossoverOut.GetData());
    EXPECT_GE(crossover->whichPlanks, 0);
    EXPECT_LE(crossover->whichPlanks, 3);
    EXPECT_GT(crossover->plankLength, 0);
    EXPECT_FALSE(Recorded(*crossover).empty());
  }
  const std::string records[] = {
      Write(*Sized<CAFrame>(1080, 660)), Write(*Sized<CDogWalk>(1440, 480)),
      Write(*Sized<CSeeSaw>(1440, 0)), Write(*Sized<CCrossover>(1440, 480))};
  for (size_t kind = 0; kind < 4; ++kind) {
    // A cut of 0 gives an empty record, cuts in the middle can split a short in two, and the last
    // cut drops just the end byte. Whatever is left, the plank must stay positive, because the
    // geometry is computed from it.
    for (size_t cut = 0; cut < records[kind].size(); ++cut) {
      SCOPED_TRACE(testing::Message() << kind << " cut at " << cut);
      const std::string data = records[kind].substr(0, cut);
      std::unique_ptr<CContactObstacle> shape;
      switch (kind) {
        case 0:
          shape = Read<CAFrame>(data);
          break;
        case 1:
          shape = Read<CDogWalk>(data);
          break;
        case 2:
          shape = Read<CSeeSaw>(data);
          break;
        default:
          shape = Read<CCrossover>(data);
          break;
      }
      EXPECT_GT(shape->plankLength, 0);
      EXPECT_FALSE(Recorded(*shape).empty());
    }
  }
}

TEST(ContactObstacleTest, AFrameDrawsZonesApexAndWhiteMiddle) {
  auto frame = Sized<CAFrame>(1080, 660);
  std::vector<std::string> endStates;
  const auto calls = Recorded(*frame, &endStates);
  // The grey contact zones at both ends form one path and the white middle another, since a path
  // has a single fill. The line across x = 0 is the apex and comes last, so that the fill does not
  // cover it.
  EXPECT_EQ(calls, Join({Rects({{-855, -180, -483, 180}, {483, -180, 855, 180}}),
                         Rects({{-483, -180, 483, 180}}),
                         {"begin 1 0", "move 0 -180", "line 0 180", "end"}}));
  EXPECT_EQ(endStates[0], "1 1 0 192 192 192");
  EXPECT_EQ(endStates[1], "1 1 0 255 255 255");
}

TEST(ContactObstacleTest, OtherContactsDraw) {
  auto walk = Sized<CDogWalk>(1440, 480);
  // Four small rectangles beside the plank share the path of the contact zones. The cross lines at
  // 720 and -720 are where the level plank, 1440 long, meets the sloping ones.
  EXPECT_EQ(
      Recorded(*walk),
      Join({Rects({{-2078, -60, -1708, 60},
                   {1708, -60, 2078, 60},
                   {580, -120, 620, -60},
                   {580, 60, 620, 120},
                   {-620, -120, -580, -60},
                   {-620, 60, -580, 120}}),
            Rects({{-1708, -60, 1708, 60}}),
            {"begin 1 0", "move 720 60", "line 720 -60", "move -720 60", "line -720 -60", "end"}}));

  auto seeSaw = Sized<CSeeSaw>(1440, 0);
  const auto seeSawCalls = Recorded(*seeSaw);
  // The tilt shortens a half plank from 720 to 679, and the zones' inner edges lie at half of
  // that, 339. The arrow's shaft ends at 125 and leaves the stretch up to the tip at 200 to the
  // head.
  const std::vector<std::string> seeSawBody = Join(
      {Rects(
           {{-679, -60, -339, 60}, {339, -60, 679, 60}, {-60, 60, 60, 120}, {-60, -120, 60, -60}}),
       Rects({{-339, -60, 339, 60}}),
       {"begin 1 0", "move -200 230", "line 125 230", "end"}});
  ASSERT_GT(seeSawCalls.size(), seeSawBody.size());
  // The comparison stops at the end of the known part; the assertion above keeps the end iterator
  // within the recorded calls.
  EXPECT_EQ(std::vector<std::string>(seeSawCalls.begin(), seeSawCalls.begin() + seeSawBody.size()),
            seeSawBody);
  // Then the arrow head, its tip at (200, 230).
  EXPECT_EQ(seeSawCalls[seeSawBody.size()], "begin 0 1");
  EXPECT_EQ(seeSawCalls[seeSawBody.size() + 1], "move 200 230");

  // Flat: half the plank each side, no fulcrum and no arrow.
  seeSaw->style = CSeeSaw::kFlat;
  EXPECT_EQ(Recorded(*seeSaw), Join({Rects({{-720, -60, -360, 60}, {360, -60, 720, 60}}),
                                     Rects({{-360, -60, 360, 60}})}));

  auto crossover = Sized<CCrossover>(1440, 480);
  crossover->whichPlanks = 3;
  // The platform and the upper parts of the two ramps are painted first, the contact zones second,
  // the reverse of the other kinds. Ramps start at the platform's edge, 180 from the centre, and
  // reach 1538, with the last 339 as zone. The two ramps lie towards -x and +y, matching the
  // handles of layout 3.
  EXPECT_EQ(Recorded(*crossover),
            Join({Rects({{-180, -180, 180, 180}, {-1199, -55, -180, 55}, {-55, 180, 55, 1199}}),
                  Rects({{-1538, -55, -1199, 55}, {-55, 1199, 55, 1538}})}));
}

TEST(ContactObstacleTest, DescriptionsGiveThePlankLength) {
  CCourse course(L"Test", L"");
  course.Metric = false;
  auto frame = Sized<CAFrame>(1080, 660);
  auto walk = Sized<CDogWalk>(1440, 480);
  // Setup gives the shape its course, whose Metric flag chooses the unit. The flag is read when
  // the description is asked for, so it can be changed after Setup.
  frame->Setup(&course, nullptr, CPlacement(), kOrdinary);
  walk->Setup(&course, nullptr, CPlacement(), kOrdinary);
  EXPECT_EQ(frame->GetDescription(),
            FormatUiText1(2034, FormatLength(1080, kUnitFeetAndInches, true)));
  course.Metric = true;
  EXPECT_EQ(walk->GetDescription(),
            FormatUiText1(2036, FormatLength(1440, kUnitCentimetres, true)));
  // See-saw and crossover have no description, and asking for it works without a course.
  EXPECT_EQ(Sized<CSeeSaw>(1440, 0)->GetDescription(), L"");
  EXPECT_EQ(std::make_unique<CCrossover>()->GetDescription(), L"");
}

TEST(ContactObstacleTest, DialogValuesAreHeldToTheInputRanges) {
  // Too small and too large inputs end at the nearest limit, and the limits differ by kind: a
  // plank of 0 becomes 480 on an A-frame but 720 on a see-saw or crossover. A whichPlanks of 7
  // becomes 3 here, unlike an out-of-range number on an older line, which becomes 0.
  struct {
    const char* name;
    std::unique_ptr<CContactObstacle> shape;
    CContactDlgValues in;
    CContactDlgValues out;
  } cases[] = {
      {"A-frame", std::make_unique<CAFrame>(), {0, 5000, 0, 0, false}, {480, 960, 0, 0, false}},
      {"dog walk", std::make_unique<CDogWalk>(), {9999, -4, 0, 0, false}, {1920, 120, 0, 0, false}},
      {"see-saw flat", std::make_unique<CSeeSaw>(), {0, 0, 0, 0, true}, {720, 0, 0, 0, true}},
      {"see-saw", std::make_unique<CSeeSaw>(), {1440, 0, 0, 0, false}, {1440, 0, 0, 0, false}},
      {"crossover",
       std::make_unique<CCrossover>(),
       {0, 0, 9999, 7, false},
       {720, 240, 480, 3, false}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.shape->StoreValues(c.in);
    const CContactDlgValues out = c.shape->GetDialogValues();
    EXPECT_EQ(out.plankLength, c.out.plankLength);
    EXPECT_EQ(out.height, c.out.height);
    EXPECT_EQ(out.platformWidth, c.out.platformWidth);
    EXPECT_EQ(out.whichPlanks, c.out.whichPlanks);
    EXPECT_EQ(out.flat, c.out.flat);
  }
}

// Every kind as the registry gives it: by type id and by tool, placed,
// turned, mirrored, reshaped where it can be, stored and read back, and
// read from each of its older-format names.
CContactDlgValues g_contactValues;
CTunnelDlgValues g_tunnelValues;

TEST(ContactObstacleTest, EveryKindThroughItsType) {
  SetContactDlgAccess(
      {[](CShapeDlg&, const CContactDlgValues&) {}, [](CShapeDlg&) { return g_contactValues; }});
  SetTunnelDlgAccess(
      {[](CShapeDlg&, const CTunnelDlgValues&) {}, [](CShapeDlg&) { return g_tunnelValues; }});
  struct {
    int32_t id;
    int32_t command;
    int32_t category;
    int32_t ctorHandleMode;
    int32_t ctorHandles;
    CContactDlgValues contactTool;  // the AKC tool's values
    CTunnelDlgValues tunnelTool;
    int32_t toolHandleMode;
    int32_t toolHandles;
    std::vector<std::string> olderNames;
  } const kinds[] = {
      {10,
       2444,
       4,
       2,
       2,
       {1080, 660, 0, 0, false},
       {},
       2,
       2,
       {"AFrame", "AFrameAKC9Feet", "AFrameAKC8Feet", "AFrameFCI", "AFrameUKC", "AFrameUSDAA"}},
      {100,
       2460,
       4,
       2,
       2,
       {1440, 480, 0, 0, false},
       {},
       2,
       2,
       {"DogWalk", "DogWalk36Feet", "DogWalk24Feet"}},
      {250, 2496, 4, 2, 2, {1440, 0, 0, 0, false}, {}, 2, 2, {"SeeSaw"}},
      {70,
       2454,
       4,
       2,
       4,
       {1440, 480, 360, 0, false},
       {},
       2,
       4,
       {"Crossover", "Crossover3Planks", "Crossover4Planks"}},
      {340, 2512, 3, 3, 0, {}, {1800, -1, 3}, 3, 3, {"Tunnel"}},
  };
  CCourse course(L"Test", L"");
  course.CourseWidth = 20000;
  course.CourseHeight = 20000;
  CShapeDlg dialog;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.id);
    CShapeType* type = FindShapeTypeById(k.id);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(FindShapeTypeByCommand(k.command), type);
    // The type hands over a raw pointer and the caller owns the shape; the same holds for
    // NewShape, LoadShape and LoadLegacyShape below. Shapes made in the loop are destroyed before
    // the course and dialog declared outside it.
    std::unique_ptr<CShape> made(type->CreateShape());
    EXPECT_EQ(made->GetCategory(), k.category);
    EXPECT_EQ(made->GetHandleMode(), k.ctorHandleMode);
    EXPECT_EQ(made->GetHandleCount(), k.ctorHandles);

    g_contactValues = k.contactTool;
    g_tunnelValues = k.tunnelTool;
    const CPlacement at(6000, 5000, CAngle());
    std::unique_ptr<CShape> placed(type->NewShape(&course, at, &dialog));
    placed->UpdateBounds();
    EXPECT_EQ(placed->placement, at);
    EXPECT_EQ(placed->GetHandleMode(), k.toolHandleMode);
    EXPECT_EQ(placed->GetHandleCount(), k.toolHandles);
    EXPECT_FALSE(placed->bounds.IsEmpty());

    CPlacement turned = at;
    turned.angle.Set(90);
    placed->SetPlacement(turned);
    placed->UpdateBounds();
    EXPECT_EQ(placed->placement.angle.degrees, 90);
    const CPoint handle = placed->GetHandle(0);
    placed->Mirror();
    // The tunnel mirrors by changing its own points, so the handle's x changes sign in its own
    // coordinates. Contact obstacles keep their shape and are turned by GetMirrorTurn instead:
    // from 90 degrees, a turn of 180 leads to 270.
    if (k.id == 340) {
      EXPECT_EQ(placed->GetHandle(0), CPoint(-handle.x, handle.y));
      // Reshaping: the last key point dragged 300 further along on the course.
      const CPoint end = placed->GetHandle(2);
      // GetHandle answers in the shape's own coordinates but MoveHandle expects a point on the
      // course, so the handle is first rotated by the placement's angle and then shifted by its
      // position.
      const CPoint onCourse = placed->placement.angle.Rotate(end.x, end.y, 1) +
                              CPoint(placed->placement.x, placed->placement.y);
      EXPECT_EQ(placed->MoveHandle(2, onCourse.x, onCourse.y + 300), 2);
    } else {
      CAngle mirrored;
      mirrored.Set(90 + placed->GetMirrorTurn().degrees);
      EXPECT_EQ(placed->placement.angle, mirrored);
    }
    placed->UpdateBounds();

    const std::string data = Write(*placed);
    CInSerial in(data);
    // The record does not contain the placement, which is why it is passed in separately. The
    // shape is compared after turning, mirroring and reshaping, so that those changes must survive
    // storage too.
    std::unique_ptr<CShape> read(type->LoadShape(&course, placed->placement, in, false));
    read->UpdateBounds();
    EXPECT_EQ(Write(*read), data);
    EXPECT_EQ(read->GetHandleCount(), placed->GetHandleCount());
    for (int32_t i = 0; i < read->GetHandleCount(); ++i)
      EXPECT_EQ(read->GetHandle(i), placed->GetHandle(i));

    for (const std::string& name : k.olderNames) {
      SCOPED_TRACE(name);
      EXPECT_EQ(FindShapeTypeByName(name), type);
      // With nothing after the name, every older name has to yield a complete shape from its own
      // defaults, with a non-empty extent and at least two handles. Writing it in the current
      // format and reading it back must then lose nothing.
      std::istringstream line("");
      std::unique_ptr<CShape> old(
          type->LoadLegacyShape(&course, at, std::wstring(name.begin(), name.end()), line));
      old->UpdateBounds();
      EXPECT_FALSE(old->bounds.IsEmpty());
      EXPECT_GE(old->GetHandleCount(), 2);
      const std::string oldData = Write(*old);
      CInSerial oldIn(oldData);
      std::unique_ptr<CShape> reread(type->LoadShape(&course, at, oldIn, false));
      EXPECT_EQ(Write(*reread), oldData);
    }
  }
  // The access functions are set for the whole process, so they are cleared for the tests that run
  // later.
  SetContactDlgAccess({});
  SetTunnelDlgAccess({});
}

}  // namespace
