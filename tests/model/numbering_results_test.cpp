// What reversing, adding at the front and removing from the front do to a
// numbered course of real obstacles: labels, where each number stands and
// which opening it belongs to, its measured bounds, the stacking and the
// bytes written. The expected results were taken from the plain ordered
// opening search and the one-at-a-time relabelling; faster ones must give
// them exactly.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/portal.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kSingleJump = 260;
constexpr int32_t kJumpKinds[] = {200, 260, 150, 20, 160, 330, 210, 170, 40, 230};
// Tunnel, tire, weave poles, table, A-frame.
constexpr int32_t kOtherKinds[] = {340, 320, 370, 300, 10};
constexpr int32_t kEndLine = 110;

CShape* PlaceShape(CCourse& course, int32_t typeId, int32_t x, int32_t y, int32_t degrees,
                   bool selected = false) {
  CAngle angle;
  angle.Set(degrees);
  CShape* shape = FindShapeTypeById(typeId)->NewShape(&course, CPlacement(x, y, angle), nullptr);
  course.InsertShape(shape);
  shape->selected = selected;
  shape->UpdateBounds();
  return shape;
}

// As the number dialog hands a number over: labelled, styled, then in its
// sequence.
CObsNum* PlaceNumber(CCourse& course, const std::wstring& label, int32_t x, int32_t y,
                     int32_t styleId = kCircleStyle, bool filled = false) {
  auto* number = static_cast<CObsNum*>(
      FindShapeTypeById(CObsNum::kTypeId)->NewShape(&course, CPlacement(x, y, CAngle()), nullptr));
  number->label = label;
  number->style = &GetObsNumStyle(styleId);
  number->filled = filled;
  course.InsertShape(number);
  number->JoinSequence(false);
  number->UpdateBounds();
  return number;
}

// A row of single jumps, each number beside its jump's opening.
void Row(CCourse& course) {
  for (int32_t i = 0; i < 12; ++i) {
    PlaceShape(course, kSingleJump, 1000 + i * 400, 2000, 0);
    PlaceNumber(course, std::to_wstring(i + 1), 1150 + i * 400, 1850);
  }
}

// Obstacles of every kind at seeded places and angles, one number beside
// each, some far enough out to need the search without a limit.
void Mixed(CCourse& course) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> across(300, 9700);
  std::uniform_int_distribution<int32_t> down(300, 7700);
  std::uniform_int_distribution<int32_t> degrees(-179, 180);
  std::uniform_int_distribution<int32_t> offset(-900, 900);
  for (int32_t i = 0; i < 30; ++i) {
    const int32_t typeId = i % 3 == 2 ? kOtherKinds[i % 5] : kJumpKinds[i % 10];
    const int32_t x = across(random);
    const int32_t y = down(random);
    PlaceShape(course, typeId, x, y, degrees(random), i % 4 == 0);
    const int32_t far = i % 9 == 4 ? 1500 : 0;
    PlaceNumber(course, std::to_wstring(i + 1), x + offset(random) + far, y + offset(random));
  }
}

// Passages with an entry and an exit, second parts, a finish line, and a
// filled square-style sequence of letters beside the same obstacles.
void Passages(CCourse& course) {
  const int32_t kinds[] = {340, 10, kSingleJump, 340, 370, 320};
  const wchar_t* labels[] = {L"1", L"2", L"3a", L"3b", L"4", L"5"};
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t x = 1500 + i * 1300;
    const int32_t y = i % 2 == 0 ? 2500 : 4500;
    PlaceShape(course, kinds[i], x, y, i * 35 - 60);
    PlaceNumber(course, labels[i], x - 350, y - 300);
    PlaceNumber(course, std::wstring(1, wchar_t(L'A' + i)), x + 300, y + 350, kSquareStyle, true);
  }
  PlaceShape(course, kEndLine, 9000, 6500, 0);
}

// Jumps closer than their width, some turned and some selected, with
// numbers where openings tie for distance and centre.
void Crowded(CCourse& course) {
  for (int32_t i = 0; i < 16; ++i) {
    const int32_t x = 2000 + i % 4 * 250;
    const int32_t y = 2000 + i / 4 * 250;
    PlaceShape(course, kJumpKinds[i % 10], x, y, i % 3 * 45, i % 5 == 0);
  }
  for (int32_t i = 0; i < 16; ++i)
    PlaceNumber(course, std::to_wstring(i + 1), 2125 + i % 4 * 250, 2000 + i / 4 * 250 + i % 2 * 125);
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

uint32_t Checksum(const std::string& bytes) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// The labels in drawing order, then a checksum of everything else a number
// has (place, bounds, size and the opening it belongs to, by drawing-order
// index and portal), the sequences' modes and next labels, and the bytes.
std::string Describe(CCourse& course) {
  std::vector<CShape*> order(course.shapes.begin(), course.shapes.end());
  std::string labels;
  std::string details;
  for (CShape* shape : order) {
    details += std::to_string(shape->placement.x) + "," + std::to_string(shape->placement.y) + "," +
               std::to_string(shape->placement.angle.degrees) + " ";
    auto* number = dynamic_cast<CObsNum*>(shape);
    if (number == nullptr) {
      labels += "o ";
      continue;
    }
    labels += (number->filled ? "*" : "") + Narrow(number->label) + " ";
    const CRect& b = number->bounds;
    details += std::to_string(b.left) + "," + std::to_string(b.top) + "," +
               std::to_string(b.right) + "," + std::to_string(b.bottom) + "," +
               std::to_string(number->size);
    if (const CPortal* entry = number->FindEntryPortal()) {
      const auto owner = std::find(order.begin(), order.end(), entry->owner);
      int32_t index = 0;
      for (const CPortal* p : entry->owner->portals) {
        if (p == entry) break;
        ++index;
      }
      details += "@" + std::to_string(owner - order.begin()) + "." + std::to_string(index);
    }
    details += " ";
  }
  for (const CObsNumSequence* sequence : course.numberSequences) {
    if (sequence->numbers.empty()) continue;
    details += "|" + std::to_string(sequence->kind) + (sequence->automatic ? "a" : "m") +
               Narrow(sequence->nextLabel);
  }
  return labels + "|" + std::to_string(Checksum(details)) + "|" +
         std::to_string(Checksum(course.Serialize(false)));
}

CObsNumSequence* DigitSequence(CCourse& course) {
  for (CObsNumSequence* sequence : course.numberSequences)
    if (sequence->kind == 1 && !sequence->filled && !sequence->numbers.empty()) return sequence;
  return nullptr;
}

struct CResultCase {
  const char* name;
  void (*build)(CCourse&);
  // After reversing the course, adding "1" beside the first obstacle,
  // removing the second number and reversing every sequence again.
  std::vector<std::string> expected;
};

const CResultCase kResultCases[] = {
    {"row",
     Row,
     {
      "o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 |1218512487|3062333275",
      "o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 |3502563790|2076486640",
      "o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 |2661082763|1017403612",
      "o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 |2890001140|1376077481",
     }},
    {"mixed",
     Mixed,
     {
      "o o o o o o o o o o o o o o o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 |2694077344|1807449022",
      "o o o o o o o o o o o o o o o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 |1646310287|573314466",
      "o o o o o o o o o o o o o o o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 |2778077194|376795736",
      "o o o o o o o o o o o o o o o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 |11170118|440411557",
     }},
    {"passages",
     Passages,
     {
      "o o o o o o o 1 *A 2 3a 3b 4 5 *B *C *D *E *F |1530497246|3519678574",
      "o o o o o o o *A *B *C *D *E *F 1 2 3 4a 4b 5 6 |1282359925|1077940359",
      "o o o o o o o *A *B *C *D *E *F 1 2 3a 3b 4 5 |2294669480|491685604",
      "o o o o o o o *A 1 2 3a 3b 4 5 *B *C *D *E *F |1626756813|463458411",
     }},
    {"crowded",
     Crowded,
     {
      "o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 |4228249750|1148045908",
      "o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 |428239680|1227702770",
      "o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 |1421050484|1140315443",
      "o o o o o o o o o o o o o o o o 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 |754268642|2053099769",
     }},
};

class NumberingResults : public testing::TestWithParam<CResultCase> {};

TEST_P(NumberingResults, AreThoseOfThePlainSearchAndRelabelling) {
  const CResultCase& c = GetParam();
  CCourse course(L"Results", L"");
  course.CourseWidth = 10000;
  course.CourseHeight = 8000;
  c.build(course);
  std::vector<std::string> actual;
  course.ReverseDirection();
  actual.push_back(Describe(course));
  CShape* first = *course.shapes.begin();
  PlaceNumber(course, L"1", first->placement.x - 200, first->placement.y + 250);
  actual.push_back(Describe(course));
  CObsNumSequence* digits = DigitSequence(course);
  ASSERT_NE(digits, nullptr);
  CObsNum* second = *std::next(digits->numbers.begin());
  course.EraseShape(second);
  delete second;
  actual.push_back(Describe(course));
  for (CObsNumSequence* sequence : course.numberSequences) sequence->Reverse();
  actual.push_back(Describe(course));
  ASSERT_EQ(actual.size(), c.expected.size()) << testing::PrintToString(actual);
  for (size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], c.expected[i]) << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NumberingResults, testing::ValuesIn(kResultCases),
                         [](const testing::TestParamInfo<CResultCase>& info) {
                           return std::string(info.param.name);
                         });

// Numbers relabelled by a reversal or a renumbering are measured once per
// look of their labels and moved into place; each must end with the bounds
// and size that measuring it anew gives, in every style, at any angle a file
// may give, with the points text and class the UKC style shows, and near and
// beyond the surface's limits.
struct CRelabelCase {
  const char* name;
  int32_t styleId;
  bool filled;
  // The angle of every third number, twice that of the next.
  int32_t degrees;
  int32_t ukcClass;
  bool showNumbers;
  // Where the numbers stand: a small course, or along the surface's edges
  // (only the drawing's top and bottom reach beyond the handles).
  int32_t spreadX, spreadY, originX, originY;
};

const CRelabelCase kRelabelCases[] = {
    {"circle", kCircleStyle, false, 0, 1, true, 300, 250, 600, 600},
    {"circle_filled_turned", kCircleStyle, true, 45, 1, true, 300, 250, 600, 600},
    {"square_turned", kSquareStyle, false, -120, 1, true, 300, 250, 600, 600},
    {"ukc_class_one", kUkcStyle, false, 0, 1, true, 300, 250, 600, 600},
    {"ukc_class_three_turned", kUkcStyle, true, 90, 3, true, 300, 250, 600, 600},
    {"near_the_right_limit", kCircleStyle, false, 0, 1, true, 40, 10, 32100, 400},
    {"near_the_top_limit", kUkcStyle, false, 30, 2, true, 10, -20, 500, -32600},
    {"near_the_bottom_limit", kSquareStyle, false, 0, 1, true, 10, 20, 500, 32550},
    {"beyond_the_limits", kSquareStyle, false, 0, 1, true, 2000, 2000, 30000, -40000},
    {"hidden", kCircleStyle, false, 0, 1, false, 300, 250, 600, 600},
};

class RelabelMeasure : public testing::TestWithParam<CRelabelCase> {};

TEST_P(RelabelMeasure, GivesTheBoundsOfMeasuringAnew) {
  const CRelabelCase& c = GetParam();
  CCourse course(L"Relabel", L"");
  course.CourseWidth = 10000;
  course.CourseHeight = 8000;
  course.UKCClass = c.ukcClass;
  course.ShowNumbers = c.showNumbers;
  PlaceShape(course, kSingleJump, 800, 800, 0);
  // Digits of one, two and three places, and letters of unlike widths.
  std::vector<std::wstring> labels;
  for (int32_t i = 1; i <= 104; i += i < 12 ? 1 : 23) labels.push_back(std::to_wstring(i));
  const wchar_t* letters[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H",
                              L"I", L"J", L"K", L"L", L"M", L"N", L"O", L"P"};
  for (const wchar_t* letter : letters) labels.push_back(letter);
  const wchar_t* points[] = {L"", L"15", L"?", L"20"};
  std::vector<CObsNum*> numbers;
  for (size_t i = 0; i < labels.size(); ++i) {
    const int32_t x = c.originX + int32_t(i % 9) * c.spreadX;
    const int32_t y = c.originY + int32_t(i / 9) * c.spreadY;
    CObsNum* number = PlaceNumber(course, labels[i], x, y, c.styleId, c.filled);
    // Unlike angles side by side, as a file may give them.
    CAngle angle;
    angle.Set(c.degrees * int32_t(i % 3));
    number->placement.angle = angle;
    number->pointsText = points[i % 4];
    numbers.push_back(number);
  }
  int32_t reversed = 0;
  for (CObsNumSequence* sequence : course.numberSequences) {
    if (sequence->numbers.empty()) continue;
    sequence->ReverseLabels();
    ++reversed;
  }
  EXPECT_EQ(reversed, 2);
  const auto measuredAnew = [&](const char* step) {
    for (CObsNum* number : numbers) {
      const CRect relabelled = number->bounds;
      const int32_t size = number->size;
      number->UpdateBounds();
      EXPECT_EQ(relabelled, number->bounds) << step << " " << Narrow(number->label);
      EXPECT_EQ(size, number->size) << step << " " << Narrow(number->label);
    }
  };
  measuredAnew("reversed");
  // Renumbering closes the digits' gaps and relabels from there on.
  for (CObsNumSequence* sequence : course.numberSequences) sequence->Renumber(nullptr);
  measuredAnew("renumbered");
}

INSTANTIATE_TEST_SUITE_P(Looks, RelabelMeasure, testing::ValuesIn(kRelabelCases),
                         [](const testing::TestParamInfo<CRelabelCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
