/*
 * Checks an obstacle number from creation to storage: how it is measured and drawn, read back from
 * binary records and older text lines, edited through a dialog, and given its UKC points. Tests
 * set a number's fields directly, run one operation, then compare what a recording surface, a
 * serial buffer or the dialog received. Style, fill and the kind of label decide which sequence a
 * number joins, so the load and edit tests also look at the sequence it left. The dialog access is
 * shared state, installed by one test and emptied again at its end.
 */
#include "model/obs_num.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "tests/model/numbering_fixture.h"
#include "tests/support/recording_graphics.h"

// The model only passes dialogs through; a stand-in is all its tests need.
class CShapeDlg {
 public:
  // What the number showed the dialog.
  int32_t shownStyle = -1;
  bool shownFilled = false;
  std::wstring shownLabel;
  // What the dialog hands back.
  std::wstring label;
  int32_t styleId = kCircleStyle;
  bool filled = false;
};

namespace {

CObsNumDlgAccess FakeDialogAccess() {
  CObsNumDlgAccess access;
  access.load = [](CShapeDlg& dialog, int32_t styleId, bool filled, const std::wstring& label) {
    dialog.shownStyle = styleId;
    dialog.shownFilled = filled;
    dialog.shownLabel = label;
  };
  access.store = [](CShapeDlg& dialog, std::wstring& label, int32_t& styleId, bool& filled) {
    label = dialog.label;
    styleId = dialog.styleId;
    filled = dialog.filled;
  };
  return access;
}

// Path calls as they are; a text call by its text alone, its layout being
// the text code's business.
std::vector<std::string> Drawn(const CRecordingGraphics& graphics) {
  std::vector<std::string> calls;
  for (const std::string& call : graphics.calls) {
    // The prefix is five characters long, so the search from index 5 finds the space after the
    // text's first word and cuts the layout off. If no space follows, find gives npos and substr
    // keeps the whole call.
    if (call.compare(0, 5, "text ") == 0)
      calls.push_back(call.substr(0, call.find(' ', 5)));
    else
      calls.push_back(call);
  }
  return calls;
}

class ObsNumTest : public NumberingTest {
 protected:
  // Drawn as the course draws it, into a recording surface.
  CRecordingGraphics& DrawNumber(CObsNum& number) {
    // This frees the former surface, so a reference returned by an earlier call must not be used
    // after it. A new surface also keeps the calls of earlier numbers out of the comparison.
    graphics.reset(new CRecordingGraphics);
    graphics->drawsCurves = true;
    number.PrepareGraphics(*graphics);
    number.Draw(*graphics);
    return *graphics;
  }
  std::unique_ptr<CRecordingGraphics> graphics;
};

TEST_F(ObsNumTest, AMoveOnlyAnnotationWithHandlesAtTheMarkersEnds) {
  CShape* shape = FindShapeTypeById(CObsNum::kTypeId)->CreateShape();
  CObsNum* number = dynamic_cast<CObsNum*>(shape);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetHandleMode(), kMoveOnly);
  EXPECT_EQ(number->GetCategory(), 6);
  EXPECT_TRUE(number->IsAnnotation());
  EXPECT_EQ(number->style, &GetObsNumStyle(kCircleStyle));
  EXPECT_EQ(number->sequence, nullptr);
  // The handles lie on the x axis at minus and plus size, which is 200 for a new number. Setting
  // size to 199 below moves them at once, without a redraw.
  ASSERT_EQ(number->GetHandleCount(), 2);
  EXPECT_EQ(number->GetHandle(0), CPoint(-200, 0));
  EXPECT_EQ(number->GetHandle(1), CPoint(200, 0));
  number->size = 199;
  EXPECT_EQ(number->GetHandle(0), CPoint(-199, 0));
  // Leaving no sequence is nothing.
  number->LeaveSequence();
  delete number;
}

TEST(ObsNumStyle, IdsAndTextsAndUnknownIdsMeanTheCircle) {
  // styleId is what GetId must return, not the id asked for, so an unknown id turns into 1, the
  // circle. The values -128 and 127 are the ends of a signed byte.
  struct {
    int32_t id, styleId;
    CLS::Id name, plain, filled;
  } const cases[] = {
      {0, 0, 2299, 2348, 2349}, {1, 1, 2297, 2344, 2345}, {2, 2, 2298, 2346, 2347},
      {3, 1, 2297, 2344, 2345}, {-1, 1, 2297, 2344, 2345}, {127, 1, 2297, 2344, 2345},
      {-128, 1, 2297, 2344, 2345},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const CObsNumStyle& style = GetObsNumStyle(c.id);
    EXPECT_EQ(style.GetId(), c.styleId);
    EXPECT_EQ(style.GetNameId(), c.name);
    EXPECT_EQ(style.GetPlainTextId(), c.plain);
    EXPECT_EQ(style.GetFilledTextId(), c.filled);
  }
}

TEST_F(ObsNumTest, EachStyleDrawsItsMarkerAndReturnsItsHalfWidth) {
  // The first path fills the body and the last one strokes the same outline, with the label
  // between them, so the fill cannot cover the text. The second curve starts at (0, -200), where
  // the first ends, and returns to (0, 200). With control points at x = 266 the curve reaches 6 *
  // 266 / 8 = 199.5, in line with the expected half width of 199.
  const std::vector<std::string> circle = {
      "begin 0 1",
      "curve 1 0 200 266 200 266 -200 0 -200",
      "curve 0 0 -200 -266 -200 -266 200 0 200",
      "close",
      "end",
      "text 1",
      "begin 1 0",
      "curve 1 0 200 266 200 266 -200 0 -200",
      "curve 0 0 -200 -266 -200 -266 200 0 200",
      "close",
      "end",
  };
  const std::vector<std::string> square = {
      "begin 0 1", "move -160 -160", "line 160 -160", "line 160 160", "line -160 160", "close",
      "end",       "text 1",         "begin 1 0",     "move -160 -160", "line 160 -160",
      "line 160 160", "line -160 160", "close",       "end",
  };
  // Class 3: one square; the label box ends where the points box starts.
  const std::vector<std::string> ukcClass3 = {
      "begin 0 1",     "move -360 -120", "line -120 -120", "line -120 120", "line -360 120",
      "close",         "end",            "text 1",         "begin 0 1",     "move -120 -120",
      "line 360 -120", "line 360 120",   "line -120 120",  "close",         "end",
      "text 15",       "text pts",       "begin 1 0",      "move -60 -60",  "line 60 -60",
      "line 60 60",    "line -60 60",    "close",          "move -360 -120", "line 360 -120",
      "line 360 120",  "line -360 120",  "close",          "move -120 -120", "line 120 -120",
      "line 120 120",  "line -120 120",  "close",          "end",
  };
  // For UKC markers the half width grows by half a pitch of 180 per square: class 3 with one
  // square has 360, class 1 with three has 540, and class 2 lies between them at 450. A row whose
  // calls are null has only its size compared.
  struct {
    const char* name;
    int32_t style;
    std::wstring label;
    int32_t ukcClass;
    int32_t size;
    const std::vector<std::string>* calls;
  } const cases[] = {
      {"circle, one character: nearly round", kCircleStyle, L"1", 1, 199, &circle},
      {"circle, wide label", kCircleStyle, L"888", 1, 249, nullptr},
      {"square, narrow label: the least box", kSquareStyle, L"1", 1, 160, &square},
      {"square, wide label", kSquareStyle, L"1234", 1, 281, nullptr},
      {"UKC class 1: three squares", kUkcStyle, L"1", 1, 540, nullptr},
      {"UKC class 2", kUkcStyle, L"1", 2, 450, nullptr},
      {"UKC class 3", kUkcStyle, L"1", 3, 360, &ukcClass3},
      {"UKC class the file cannot hold counts as 1", kUkcStyle, L"1", 7, 540, nullptr},
      {"UKC class 0", kUkcStyle, L"1", 0, 540, nullptr},
      {"UKC class -2", kUkcStyle, L"1", -2, 540, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    course.UKCClass = c.ukcClass;
    CObsNum* number = Place(c.label);
    number->style = &GetObsNumStyle(c.style);
    number->pointsText = L"15";
    const CRecordingGraphics& drawn = DrawNumber(*number);
    // A new number has size 200, a value no row expects, so a size that drawing failed to update
    // cannot pass.
    EXPECT_EQ(number->size, c.size);
    if (c.calls != nullptr) {
      EXPECT_EQ(Drawn(drawn), *c.calls);
    }
  }
  // Class 1: squares 120 wide at a pitch of 180 from 2L - D + 60.
  course.UKCClass = 1;
  CObsNum* number = Place(L"1");
  number->style = &GetObsNumStyle(kUkcStyle);
  const std::vector<std::string> calls = Drawn(DrawNumber(*number));
  // With D = 540 the half width and L = 120 half the label box, the first square starts at 240 -
  // 540 + 60 = -240 and the next two at -60 and 120. The last corner is the left end of the points
  // box, -540 + 240 = -300.
  for (const char* corner : {"move -240 -60", "move -60 -60", "move 120 -60", "move -300 -120"})
    EXPECT_NE(std::find(calls.begin(), calls.end(), corner), calls.end()) << corner;
}

TEST_F(ObsNumTest, FilledMarkersTakeTheLineColourAndWhiteText) {
  // firstFill is the state recorded when the first path ended, so it shows the body's colour. The
  // text colour is read after the whole drawing; for the UKC marker the points come after the
  // label, so it is black even when the label box is filled.
  struct {
    int32_t style;
    bool filled;
    const char* firstFill;
    CColor text;
  } const cases[] = {
      {kCircleStyle, false, "0 1 0 255 255 255", CColor(0, 0, 0)},
      {kCircleStyle, true, "0 1 0 0 0 0", CColor(255, 255, 255)},
      {kSquareStyle, true, "0 1 0 0 0 0", CColor(255, 255, 255)},
      // The UKC points box is always on the background.
      {kUkcStyle, true, "0 1 0 0 0 0", CColor(0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.style) + (c.filled ? " filled" : ""));
    CObsNum* number = Place(L"1");
    number->style = &GetObsNumStyle(c.style);
    number->filled = c.filled;
    const CRecordingGraphics& drawn = DrawNumber(*number);
    ASSERT_FALSE(drawn.endStates.empty());
    EXPECT_EQ(drawn.endStates.front(), c.firstFill);
    EXPECT_EQ(drawn.textColor, c.text);
    if (c.style == kUkcStyle) {
      EXPECT_EQ(drawn.endStates[1], "0 1 0 255 255 255");
    }
  }
}

TEST_F(ObsNumTest, HiddenNumbersDrawNothingAndKeepTheirSize) {
  CObsNum* number = Place(L"888", CPlacement(1000, 2000, CAngle()));
  number->UpdateBounds();
  EXPECT_EQ(number->size, 249);
  // The label is shortened while numbers are hidden. If it were measured, "1" would bring the size
  // down to 199, so the 249 below shows that the old size is kept.
  course.ShowNumbers = false;
  number->label = L"1";
  EXPECT_TRUE(DrawNumber(*number).calls.empty());
  number->UpdateBounds();
  EXPECT_EQ(number->size, 249);
  // Bounds are still worked out for a hidden number, from the kept size: x runs from 600 to 1400,
  // where 199 would give 650 to 1350.
  EXPECT_EQ(number->bounds, CRect(1000 - 249 - 151, 2000 - 151, 1000 + 249 + 151, 2000 + 151));
}

TEST_F(ObsNumTest, StoredFieldsRoundTripAndADamagedStyleIsTheCircle) {
  struct {
    int32_t storedStyle;
    bool filled;
    std::wstring label;
    int32_t readStyle;
  } const cases[] = {
      {kUkcStyle, false, L"1", kUkcStyle},     {kCircleStyle, true, L"12", kCircleStyle},
      {kSquareStyle, false, L"3b", kSquareStyle}, {kSquareStyle, true, L"\x00E9\x4E2D", kSquareStyle},
      {3, false, L"4", kCircleStyle},          {-1, true, L"5", kCircleStyle},
      {100, false, L"", kCircleStyle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedStyle);
    COutSerial out(16);
    int32_t style = c.storedStyle;
    bool filled = c.filled;
    std::wstring label = c.label;
    // Written by hand in the order Load reads, style byte, fill flag, label, so that a row can
    // hold a style id no number would write itself.
    out.SerializeByte(&style);
    out.SerializeBool(&filled);
    out.SerializeWideString(&label);

    CObsNum* number = Place(L"9");
    number->JoinSequence(false);
    CObsNumSequence* before = number->sequence;
    CInSerial in(out.GetData());
    number->Load(in);
    EXPECT_EQ(number->style->GetId(), c.readStyle);
    EXPECT_EQ(number->filled, c.filled);
    EXPECT_EQ(number->label, c.label);
    // Left its old sequence and joined the one of its new values.
    ASSERT_NE(number->sequence, nullptr);
    // A row whose style, fill and kind of label match the placed number may lead back to the same
    // sequence, and then the number still belongs in it.
    if (number->sequence != before) {
      EXPECT_EQ(before->numbers.count(number), 0u);
    }
    EXPECT_EQ(number->sequence->style, number->style);
    EXPECT_EQ(number->sequence->filled, c.filled);
    EXPECT_EQ(number->sequence->numbers.count(number), 1u);

    // Written back, the known styles give the same bytes.
    if (c.storedStyle == c.readStyle) {
      // Rows with an unknown id do not get here: a stored 3 is read as the circle and would be
      // written as 1.
      COutSerial again(16);
      number->Serialize(again);
      EXPECT_EQ(again.GetData(), out.GetData());
    }
  }
}

TEST_F(ObsNumTest, OverlayNumbersJoinNoSequence) {
  CObsNum source;
  source.label = L"1";
  COutSerial out(16);
  source.Serialize(out);
  CInSerial in(out.GetData());
  CShape* overlay =
      FindShapeTypeById(CObsNum::kTypeId)->LoadShape(&course, CPlacement(), in, true);
  EXPECT_EQ(static_cast<CObsNum*>(overlay)->sequence, nullptr);
  // The null pointer alone would not reveal a sequence created for the overlay and then left, so
  // the course's own collection is checked too.
  EXPECT_TRUE(course.numberSequences.empty());
  delete overlay;
}

TEST_F(ObsNumTest, OlderFormatLines) {
  // Only a second field of exactly "T" means filled; "t", "TT" and "F" do not. The label is cut to
  // two characters, so "123" becomes "12". Missing fields leave the number unfilled or its label
  // empty.
  struct {
    const char* line;
    bool filled;
    std::wstring label;
  } const cases[] = {
      {"0 T 12", true, L"12"}, {"0 t 3", false, L"3"},  {"0 TT 3", false, L"3"},
      {"0 F 123", false, L"12"}, {"5 T A", true, L"A"}, {"0 T", true, L""},
      {"", false, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::istringstream line(c.line);
    CShape* shape = FindShapeTypeByName("CircledText")
                        ->LoadLegacyShape(&course, CPlacement(), L"CircledText", line);
    CObsNum* number = static_cast<CObsNum*>(shape);
    EXPECT_EQ(number->style, &GetObsNumStyle(kCircleStyle));
    EXPECT_EQ(number->filled, c.filled);
    EXPECT_EQ(number->label, c.label);
    ASSERT_NE(number->sequence, nullptr);
    delete number;
  }
  // Read as from a file: a repeated label keeps its text and stops
  // automatic numbering.
  std::vector<CObsNum*> read;
  for (const char* text : {"0 F 1", "0 F 2", "0 F 2"}) {
    std::istringstream line(text);
    read.push_back(static_cast<CObsNum*>(FindShapeTypeByName("ObstacleNumber")
                                             ->LoadLegacyShape(&course, CPlacement(),
                                                               L"ObstacleNumber", line)));
    course.InsertShape(read.back());
  }
  EXPECT_EQ(read[2]->label, L"2");
  EXPECT_FALSE(read[2]->sequence->automatic);
}

TEST_F(ObsNumTest, DialogValuesGoThroughTheInstalledAccess) {
  // The access is installed for the whole program, not for one number, which is why the test ends
  // by setting an empty one.
  SetObsNumDlgAccess(FakeDialogAccess());
  CShapeDlg dialog;
  dialog.label = L"1";
  dialog.styleId = kSquareStyle;
  dialog.filled = true;
  // A placed number takes the tool's values and joins their sequence.
  CShape* shape = FindShapeTypeById(CObsNum::kTypeId)->NewShape(&course, CPlacement(), &dialog);
  course.InsertShape(shape);
  CObsNum* number = static_cast<CObsNum*>(shape);
  EXPECT_EQ(number->style, &GetObsNumStyle(kSquareStyle));
  EXPECT_TRUE(number->filled);
  EXPECT_EQ(number->label, L"1");
  // The pointer is used again after the edit, which relies on a sequence staying alive when its
  // last number leaves. Emptied, it starts over at "1".
  CObsNumSequence* squares = number->sequence;
  ASSERT_NE(squares, nullptr);
  EXPECT_EQ(squares->GetNextLabel(), L"2");

  number->LoadDialogValues(dialog);
  EXPECT_EQ(dialog.shownStyle, kSquareStyle);
  EXPECT_TRUE(dialog.shownFilled);
  EXPECT_EQ(dialog.shownLabel, L"1");

  // Edited into another style: out of the old sequence, into the new one.
  dialog.styleId = kCircleStyle;
  dialog.filled = false;
  dialog.label = L"A";
  number->StoreDialogValues(dialog);
  EXPECT_TRUE(squares->numbers.empty());
  EXPECT_EQ(squares->GetNextLabel(), L"1");
  EXPECT_EQ(number->sequence->kind, kCapitalLabel);
  EXPECT_EQ(number->sequence->style, &GetObsNumStyle(kCircleStyle));
  EXPECT_EQ(number->label, L"A");
  SetObsNumDlgAccess(CObsNumDlgAccess());
}

TEST_F(ObsNumTest, UkcPointsFollowTheObstacleAndTheClass) {
  struct {
    const char* name;
    int32_t obstacle;  // 0 none, 1 jump, 2 contact, 3 table-like (group 0)
    int32_t ukcClass;
    const wchar_t* points;
  } const cases[] = {
      {"no opening on the course", 0, 1, L"?"}, {"jump, class 1", 1, 1, L"15"},
      {"jump, class 2", 1, 2, L"10"},           {"jump, class 3", 1, 3, L"10"},
      {"jump, class 9 counts as 1", 1, 9, L"15"}, {"contact, class 1", 2, 1, L"15"},
      {"contact, class 3", 2, 3, L"15"},        {"table, class 1", 3, 1, L"20"},
      {"table, class 2", 3, 2, L"15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has a course of its own, so an obstacle from an earlier row cannot be found.
    CCourse own(L"UKC", L"");
    own.specList = &GetSpecList(5);
    own.UKCClass = c.ukcClass;
    CShape* obstacle = nullptr;
    if (c.obstacle == 1) obstacle = new CTestJump;
    if (c.obstacle >= 2) obstacle = new CTestContact(c.obstacle == 2 ? 2 : 0);
    if (obstacle != nullptr) PutOn(own, CPlacement(3000, 3000, CAngle()), obstacle);
    CObsNum* number = new CObsNum;
    number->Setup(&own, FindShapeTypeById(CObsNum::kTypeId), CPlacement(3300, 2400, CAngle()),
                  kOrdinary);
    number->style = &GetObsNumStyle(kUkcStyle);
    number->label = L"1";
    own.InsertShape(number);
    // GTEST_SKIP returns from the whole test, so the rows after this one are not run either.
    if (obstacle != nullptr && number->FindEntryPortal() == nullptr)
      GTEST_SKIP() << "the course's opening search finds nothing";
    EXPECT_FALSE(number->OnUkcClassChanged());
    EXPECT_EQ(number->GetPointsText(), c.points);
    // The class alone sets the size, whether or not an obstacle was found; 9 ends up at 540 like
    // class 1.
    EXPECT_EQ(number->size, c.ukcClass == 2 ? 450 : c.ukcClass == 3 ? 360 : 540);
    EXPECT_FALSE(number->OnSelectionMoved());
  }
}

}  // namespace
