/*
 * Checks CEndLine by running it through each way it comes into being: dragged out with the tool,
 * built from dialog values, read from a serial stream or parsed from older text. Most tests then
 * compare plain fields, while drawing is compared as the call strings that CRecordingGraphics
 * keeps. Drag supplies a finished line, and UpdateBounds must follow a change of kind before the
 * portal list is read. One pattern recurs throughout: kinds 0 and 2 are kept as they are, and
 * other values act as 1.
 */
#include "model/end_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "model/course.h"
#include "model/shape_type.h"
#include "tests/support/recording_graphics.h"

// Sits outside the unnamed namespace because the value hooks and NewShape take the global
// CShapeDlg; a class inside it would be a different type.
class CShapeDlg {
 public:
  CEndLine::CDlgValues values{};
};

namespace {

// A line dragged out with the tool from one point to another.
std::unique_ptr<CEndLine> Drag(CPoint from, CPoint to) {
  std::unique_ptr<CShape> shape(
      FindShapeTypeById(110)->NewShape(nullptr, CPlacement(from.x, from.y, CAngle()), nullptr));
  shape->TrackCreate(to.x, to.y);
  shape->EndCreate();
  shape->UpdateBounds();
  // The factory hands back the base type, so ownership is released and wrapped again under the
  // derived type, with no moment at which two pointers own the shape.
  return std::unique_ptr<CEndLine>(static_cast<CEndLine*>(shape.release()));
}

// Comparing as a set leaves the order of the portal list open, and would also hide a portal listed
// twice.
std::set<const CPortal*> Enabled(const CEndLine& line) {
  return std::set<const CPortal*>(line.portals.begin(), line.portals.end());
}

// The text calls' texts, in drawing order.
std::vector<std::string> Marks(const CRecordingGraphics& graphics) {
  std::vector<std::string> texts;
  for (const std::string& call : graphics.calls) {
    if (call.rfind("text ", 0) != 0) continue;
    // Skips the five characters of "text " and keeps the first word of the rest, so a text
    // containing a space would be cut short.
    std::istringstream words(call.substr(5));
    std::string text;
    words >> text;
    texts.push_back(text);
  }
  return texts;
}

TEST(EndLine, ADragBecomesALineWithOpeningsBetweenItsMarks) {
  struct CCase {
    CPoint to;
    CPoint position, end1, end2;
    int32_t halfWidth;
    int32_t freedom;
  };
  // A drag to 2000 puts the position at the midpoint, 1000, with raw ends at -1000 and 1000. Each
  // end is then pushed out by 200 to 1200, and the half-width is 1000 - 200 = 800. At 722 the
  // half-width is 361 - 200 = 161.
  const CCase cases[] = {
      {{2000, 0}, {1000, 0}, {-1200, 0}, {1200, 0}, 800, 2},
      // Up to 720 between the visible ends the openings are fixed points.
      {{720, 0}, {360, 0}, {-560, 0}, {560, 0}, 160, 0},
      {{722, 0}, {361, 0}, {-561, 0}, {561, 0}, 161, 2},
      // Shorter than the two marks: a negative half-width, kept as it is.
      {{300, 0}, {150, 0}, {-350, 0}, {350, 0}, -50, 0},
      // A click without a drag still extends along +x.
      {{0, 0}, {0, 0}, {-200, 0}, {200, 0}, -200, 0},
      {{0, -2000}, {0, -1000}, {0, 1200}, {0, -1200}, 800, 2},
  };
  for (const CCase& c : cases) {
    // One coordinate is zero in each case, so the sum is enough to tell the cases apart.
    SCOPED_TRACE(c.to.x + c.to.y);
    std::unique_ptr<CEndLine> line = Drag(CPoint(), c.to);
    EXPECT_FALSE(line->creating);
    EXPECT_EQ(CPoint(line->placement.x, line->placement.y), c.position);
    EXPECT_EQ(line->end1, c.end1);
    EXPECT_EQ(line->end2, c.end2);
    for (const CEndLinePortal* p : {&line->startPortal1, &line->finishPortal1}) {
      // The direction is the end's offset turned a quarter: end1 at (-1200, 0) gives (0, 1200).
      // The second pair uses end2 and so faces the opposite way.
      EXPECT_EQ(CPoint(p->dx, p->dy), CPoint(c.end1.y, -c.end1.x));
      EXPECT_EQ(p->halfWidth, c.halfWidth);
      EXPECT_EQ(p->GetFreedom(), c.freedom);
      // Openings are placed relative to the line, so they stay at zero even when the line's
      // position is 1000.
      EXPECT_EQ(CPoint(p->x, p->y), CPoint());
    }
    for (const CEndLinePortal* p : {&line->startPortal2, &line->finishPortal2}) {
      EXPECT_EQ(CPoint(p->dx, p->dy), CPoint(c.end2.y, -c.end2.x));
      EXPECT_EQ(p->halfWidth, c.halfWidth);
    }
  }
}

TEST(EndLine, WhileCreatingTheLineRunsBetweenTheStoredPoints) {
  std::unique_ptr<CShape> shape(FindShapeTypeById(110)->NewShape(nullptr, CPlacement(), nullptr));
  auto* line = static_cast<CEndLine*>(shape.get());
  EXPECT_TRUE(line->creating);
  line->TrackCreate(1500, 0);
  CRecordingGraphics graphics;
  line->PrepareGraphics(graphics);
  line->Draw(graphics);
  // EndCreate has not run, so the ends are neither recentred nor pushed out, and the drawn line
  // covers the raw drag from 0 to 1500.
  EXPECT_EQ(graphics.calls[1], "move 0 0");
  EXPECT_EQ(graphics.calls[2], "line 1500 0");
}

TEST(EndLine, TheKindDecidesOpeningsMarksAndReversal) {
  struct CCase {
    int32_t kind;
    bool starts, finishes;
    std::vector<std::string> marks;
    int32_t reversed;
  };
  const CCase cases[] = {
      {CEndLine::kStartLine, true, false, {"S", "S"}, CEndLine::kFinishLine},
      {CEndLine::kStartAndFinishLine, true, true, {"S", "F"}, CEndLine::kStartAndFinishLine},
      {CEndLine::kFinishLine, false, true, {"F", "F"}, CEndLine::kStartLine},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<CEndLine> line = Drag(CPoint(), CPoint(2000, 0));
    line->lineKind = c.kind;
    // The kind was written straight into the field, so the bounds are updated again before the
    // portals are compared.
    line->UpdateBounds();
    std::set<const CPortal*> expected;
    if (c.starts) expected.insert({&line->startPortal1, &line->startPortal2});
    if (c.finishes) expected.insert({&line->finishPortal1, &line->finishPortal2});
    EXPECT_EQ(Enabled(*line), expected);

    CRecordingGraphics graphics;
    line->PrepareGraphics(graphics);
    line->Draw(graphics);
    EXPECT_EQ(Marks(graphics), c.marks);

    // Copied before the reversal to show that only the kind changes: start and finish swap, the
    // combined line stays itself, and the line does not move.
    const CPlacement placement = line->placement;
    line->Reverse();
    EXPECT_EQ(line->lineKind, c.reversed);
    EXPECT_EQ(line->placement, placement);
  }
}

TEST(EndLine, MirroredOpeningsArePartnersOfTheSameKind) {
  CEndLine line;
  const std::pair<CPortal*, CPortal*> pairs[] = {{&line.startPortal1, &line.startPortal2},
                                                  {&line.finishPortal1, &line.finishPortal2}};
  for (const auto& pair : pairs) {
    // Starts as true so that the check below proves the call itself cleared it.
    bool differs = true;
    EXPECT_EQ(line.FindMirroredPortal(pair.first, differs), pair.second);
    EXPECT_FALSE(differs);
    EXPECT_EQ(line.FindMirroredPortal(pair.second, differs), pair.first);
  }
}

TEST(EndLine, DrawingShowsTheVisibleLineMarksAndAComparisonBand) {
  CEndLine line;
  line.end1 = CPoint(-1200, 0);
  line.end2 = CPoint(1200, 0);
  for (int32_t diffState : {kOrdinary, kTwinInOverlay}) {
    SCOPED_TRACE(diffState);
    line.diffState = diffState;
    CRecordingGraphics graphics;
    graphics.drawsCurves = true;
    line.PrepareGraphics(graphics);
    line.Draw(graphics);
    std::vector<std::string> expected;
    // The band reaches 75 to each side of the visible line and comes before it, so the line is
    // drawn on top.
    if (diffState != kOrdinary)
      expected = {"begin 0 1", "move -1000 -75", "line -1000 75", "line 1000 75", "line 1000 -75", "close", "end"};
    // The visible ends lie 200 inside the stored ones, 1200 - 200 = 1000. The last entry opens the
    // drawing of the first mark.
    for (const char* call : {"begin 1 0", "move -1000 0", "line 1000 0", "end", "begin 1 1"})
      expected.push_back(call);
    // Must be an assertion that stops the test, since the next line would otherwise step past the
    // end of a shorter list.
    ASSERT_GE(graphics.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(graphics.calls.begin(), graphics.calls.begin() + expected.size()), expected);
    // Each mark is a circle of radius 200 about the visible end.
    size_t circles = 0;
    for (const std::string& call : graphics.calls) {
      // Matches the leftmost point of each circle: -1000 - 200 = -1200 and 1000 - 200 = 800.
      if (call.rfind("curve 1 -1200 0 ", 0) == 0 || call.rfind("curve 1 800 0 ", 0) == 0) ++circles;
    }
    EXPECT_EQ(circles, 2u);
  }
}

TEST(EndLine, DamagedKindsReadAsTheCombinedLine) {
  struct CCase {
    int32_t stored;
    int32_t read;
  };
  // Only the kind is corrected on reading; the ends written beside it must come back unchanged.
  for (const CCase& c : {CCase{-128, 1}, CCase{0, 0}, CCase{2, 2}, CCase{3, 1}, CCase{127, 1}}) {
    CEndLine written;
    written.lineKind = c.stored;
    written.end1 = CPoint(-700, 10);
    written.end2 = CPoint(700, -10);
    COutSerial out(16);
    written.Serialize(out);
    CInSerial in(out.GetData());
    CEndLine read;
    read.Serialize(in);
    EXPECT_EQ(read.lineKind, c.read) << c.stored;
    EXPECT_EQ(read.end1, written.end1);
    EXPECT_EQ(read.end2, written.end2);
    EXPECT_FALSE(read.creating);
  }
}

TEST(EndLine, OlderLinesTakeTheirKindFromBothTokens) {
  struct CCase {
    const char* tokens;
    int32_t kind;
  };
  // The tokens must match exactly, so lower case or a longer token such as "SS" gives the combined
  // kind, as does a mixed pair in either order.
  const CCase cases[] = {{"S S", 0}, {"F F", 2}, {"S F", 1}, {"F S", 1}, {"s s", 1}, {"SS S", 1}};
  for (const CCase& c : cases) {
    CEndLine line;
    std::istringstream text(std::string(c.tokens) + " 0 0 100 0");
    // The name stays "StartLine" in every case, yet "F F" yields 2, so the tokens decide the kind.
    line.LoadLegacy(L"StartLine", text);
    EXPECT_EQ(line.lineKind, c.kind) << c.tokens;
    // Pushed out by the marks, not recentred.
    EXPECT_EQ(line.end1, CPoint(-200, 0));
    // The old coordinate 100 becomes 1000, and the push of 200 makes it 1200.
    EXPECT_EQ(line.end2, CPoint(1200, 0));
  }
}

TEST(EndLine, TheToolDialogsKindIsTakenWithinItsChoices) {
  // A reference to shared hooks, so both must be set before a shape is created from a dialog.
  auto& access = ShapeDlgValueAccess<CEndLine::CDlgValues>();
  access.put = [](CShapeDlg& dialog, const CEndLine::CDlgValues& values) { dialog.values = values; };
  access.take = [](CShapeDlg& dialog, CEndLine::CDlgValues& values) { values = dialog.values; };
  for (int32_t kind : {0, 2, 1, 9, -3}) {
    CShapeDlg dialog;
    dialog.values.lineKind = kind;
    std::unique_ptr<CShape> shape(FindShapeTypeById(110)->NewShape(nullptr, CPlacement(), &dialog));
    const int32_t taken = static_cast<CEndLine*>(shape.get())->lineKind;
    EXPECT_EQ(taken, kind == 0 || kind == 2 ? kind : 1) << kind;
    // A fresh dialog shows that the corrected kind is written back, not the number first entered.
    CShapeDlg shown;
    shape->LoadDialog(shown);
    EXPECT_EQ(shown.values.lineKind, taken);
  }
  // Clears the shared hooks, whose effect would otherwise outlast this test.
  access = {};
}

TEST(EndLine, TheCourseCountsItsLinesByKind) {
  CCourse course(L"Test", L"");
  int32_t kinds[] = {0, 2, 0, 1, 5};
  for (int32_t kind : kinds) {
    CShape* shape = FindShapeTypeById(110)->CreateShape();
    shape->Setup(&course, FindShapeTypeById(110), CPlacement(), kOrdinary);
    static_cast<CEndLine*>(shape)->lineKind = kind;
    course.InsertShape(shape);
  }
  // A shape of another type must add to none of the counts, which together give 2 + 1 + 2 = 5, the
  // number of lines. Kind 5 is counted with the combined ones.
  CShape* other = FindShapeTypeById(270)->CreateShape();
  other->Setup(&course, FindShapeTypeById(270), CPlacement(), kOrdinary);
  course.InsertShape(other);
  // Starting from -1 reveals a count that was never written.
  int32_t starts = -1, finishes = -1, both = -1;
  course.CountEndLines(starts, finishes, both);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(both, 2);
}

}  // namespace
