// What reading numbers does to their sequences: labels, stacking, modes and
// the bytes written afterwards. The expected results were taken from the
// reader that renumbered at every number read, on files made to renumber,
// restack and switch automatic numbering off in every way a read can; a
// faster reader must give them exactly.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/shape.h"
#include "model/shape_type.h"

namespace {

constexpr int32_t kSingleJump = 260;

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

// "J" is a jump; "*" before a label makes a filled number. The numbers keep
// their labels as given: none of them joins a sequence here.
std::string MakeFile(const std::vector<std::string>& items) {
  CCourse course(L"Made", L"");
  int32_t x = 1000;
  for (const std::string& item : items) {
    const int32_t typeId = item == "J" ? kSingleJump : CObsNum::kTypeId;
    CShape* shape = FindShapeTypeById(typeId)->CreateShape();
    shape->Setup(&course, FindShapeTypeById(typeId), CPlacement(x, 3000, CAngle()), kOrdinary);
    if (typeId == CObsNum::kTypeId) {
      auto* number = static_cast<CObsNum*>(shape);
      const bool filled = item[0] == '*';
      number->filled = filled;
      for (size_t i = filled ? 1 : 0; i < item.size(); ++i)
        number->label += item[i] == '~' ? wchar_t(0xFF13) : wchar_t(item[i]);
    }
    course.InsertShape(shape);
    shape->UpdateBounds();
    x += 400;
  }
  return course.Serialize(false);
}

// Drawing order with labels, then each sequence's mode and next label, then
// a checksum of the bytes the course writes.
std::string Describe(CCourse& course) {
  std::string text;
  for (CShape* shape : course.shapes) {
    auto* number = dynamic_cast<CObsNum*>(shape);
    text += number == nullptr ? "J" : (number->filled ? "*" : "") + Narrow(number->label);
    text += ' ';
  }
  for (const CObsNumSequence* sequence : course.numberSequences) {
    if (sequence->numbers.empty()) continue;
    text += "|" + std::to_string(sequence->kind) + (sequence->automatic ? "a" : "m") +
            Narrow(sequence->nextLabel);
  }
  const std::string bytes = course.Serialize(false);
  text += "|" + std::to_string(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                     uInt(bytes.size())));
  return text;
}

struct CReadCase {
  std::vector<std::string> items;
  // A replacing read into a new course, then the same file merged into a
  // course numbered 1, 2, 3 from the dialog.
  std::string read;
  std::string merged;
};

const CReadCase kReadCases[] = {
    {{"1", "J", "2", "J", "3", "J", "4"},
     "J J J 1 2 3 4 |1a5|1885145603",
     "J J J 1 2 3 1 2 3 4 |1m5|862964050"},
    {{"1", "2", "1b", "J", "3"},
     "J 1b 2 3 3 |1m4|3607038331",
     "J 1 2 3 1 2 1b 3 |1m4|709521061"},
    {{"2", "1", "J", "3"},
     "J 2 1 3 |1m4|1832309803",
     "J 1 2 3 2 1 3 |1m4|3816320786"},
    {{"1", "2", "2", "3"},
     "1 2 2 3 |1m4|1584722574",
     "1 2 3 1 2 2 3 |1m4|962156678"},
    {{"1", "2", "3a", "J", "3b", "4"},
     "J 1 2 3a 3b 4 |1a5|124227780",
     "J 1 2 3 1 2 3a 3b 4 |1m5|140868057"},
    {{"1", "1b", "2", "2a", "2b"},
     "1b 2 2 2a 2b |1m2c|3264966677",
     "1 2 3 1 1b 2 2a 2b |1m2c|1897422924"},
    {{"1", "2", "3a", "3B", "3c"},
     "1 2 3a 3b 3c |1a3d|576144369",
     "1 2 3 1 2 3a 3B 3c |1m3d|3148607873"},
    {{"1", "2", "4b", "3"},
     "1 2 4b 3 |1m4|647089614",
     "1 2 3 1 2 4b 3 |1m4|674064470"},
    {{"1a", "1b", "2"},
     "1a 1b 2 |1a3|3423597393",
     "1 2 3 1a 1b 2 |1m3|1807743710"},
    {{"A", "B", "J", "C", "b", "a", "c"},
     "J A B C b a c |2aD|3md|2337393630",
     "J 1 2 3 A B C b a c |1a4|2aD|3md|3837631720"},
    {{"1", "0", "007", "~", "2"},
     "1 0 007 ? 2 |1m3|2524344480",
     "1 2 3 1 0 007 ? 2 |1m3|3765340986"},
    {{"1", "*1", "2", "*2", "J", "*1b", "3"},
     "J 1 2 *1b *2 *3 3 |1a4|1a1c|408321040",
     "J 1 2 3 1 2 *1b *2 *3 3 |1m4|1a1c|1789899051"},
    {{"4", "5", "J", "6"},
     "J 4 5 6 |1m7|1051018217",
     "J 1 2 3 4 5 6 |1a7|2968254672"},
    {{"1", "2", "3", "3b", "3a", "4"},
     "1 2 3a 3b 4 4 |1m5|928722273",
     "1 2 3 1 2 3 3b 3a 4 |1m5|121224443"},
};

class ReadNumbering : public testing::TestWithParam<CReadCase> {};

TEST_P(ReadNumbering, GivesTheLabelsStackingAndBytesOfTheRenumberingReader) {
  const CReadCase& c = GetParam();
  const std::string file = MakeFile(c.items);
  {
    CCourse course(L"Read", L"");
    ASSERT_TRUE(course.Deserialize(file, false));
    EXPECT_EQ(Describe(course), c.read);
  }
  CCourse course(L"Merged", L"");
  for (int32_t i = 0; i < 3; ++i) {
    CShape* shape = FindShapeTypeById(CObsNum::kTypeId)->CreateShape();
    shape->Setup(&course, FindShapeTypeById(CObsNum::kTypeId),
                 CPlacement(1000 + 400 * i, 6000, CAngle()), kOrdinary);
    auto* number = static_cast<CObsNum*>(shape);
    number->label = std::to_wstring(i + 1);
    course.InsertShape(number);
    number->JoinSequence(false);
    number->UpdateBounds();
  }
  ASSERT_TRUE(course.Deserialize(file, true));
  EXPECT_EQ(Describe(course), c.merged);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadNumbering, testing::ValuesIn(kReadCases));

// The older format joins its numbers line by line, then numbers every
// gap-free sequence automatically.
TEST(ReadNumberingOlder, GivesTheLabelsAndStackingOfTheRenumberingReader) {
  const struct {
    std::vector<const char*> labels;
    std::string expected;
  } cases[] = {
      {{"1", "2", "3"}, "1 2 3 |1a4|448229592"},
      {{"2", "1", "3"}, "1 2 3 |1a4|1548895477"},
      {{"1", "2", "1b", "3"}, "1b 2 3 3 |1m4|1854260264"},
      {{"1", "3", "2"}, "1 2 3 |1a4|2613633910"},
      {{"1", "2", "2", "4"}, "1 2 2 4 |1m5|2477654156"},
  };
  for (const auto& c : cases) {
    std::string text = "Begin Zandrel\r\nVersion 2000\r\nDimensions 120 100\r\n";
    int32_t x = 10;
    for (const char* label : c.labels) {
      text += "ObstacleNumber " + std::to_string(x) + " 20 0 x F " + label + "\r\n";
      x += 3;
    }
    text += "End Zandrel\r\n";
    CCourse course(L"Older", L"");
    std::istringstream in(text);
    ASSERT_TRUE(course.ReadCourseText(in, false));
    EXPECT_EQ(Describe(course), c.expected);
  }
}

}  // namespace
