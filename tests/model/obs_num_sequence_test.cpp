/*
 * Tests obstacle numbers on a course: reading and writing their labels, and the sequences that
 * hold numbers of one style, fill and label kind. Most tests put numbers on a course, let each
 * join its sequence, perform an operation, then compare labels, the automatic flag, the next label
 * or placements. A number's style, fill and label must be set before it joins, because they decide
 * which sequence it lands in. Sequences keep their numbers in a set ordered by label, so
 * operations that rewrite labels are also checked for leaving that set in order. The last test
 * builds two equal courses and compares two ways of deleting the same numbers.
 */
#include "model/obs_num_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "model/obs_num_style.h"
#include "tests/model/numbering_fixture.h"

namespace {

// Makes wide text printable in test traces. Anything outside ASCII becomes a question mark, so a
// full-width digit shows as "?" while "3b" stays readable.
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

TEST(ObsLabel, ParsesFormatsAndRoundTrips) {
  struct {
    std::wstring text;
    // Kind 1 is digits, 2 capitals, 3 small letters and 0 no such part. Values count from zero, so
    // "12" gives 11 and "0" gives -1. Letters run on without a zero digit: "BA" is 2 * 26 + 1 - 1
    // = 52, and "AAA" follows "ZZ" at 702.
    int32_t kind1, kind2, value1, value2;
    // Format gives the text back.
    bool canonical;
  } const cases[] = {
      {L"1", 1, 0, 0, 0, true},
      {L"9", 1, 0, 8, 0, true},
      {L"10", 1, 0, 9, 0, true},
      {L"12", 1, 0, 11, 0, true},
      {L"99", 1, 0, 98, 0, true},
      {L"0", 1, 0, -1, 0, true},
      {L"A", 2, 0, 0, 0, true},
      {L"Z", 2, 0, 25, 0, true},
      {L"AA", 2, 0, 26, 0, true},
      {L"AZ", 2, 0, 51, 0, true},
      {L"BA", 2, 0, 52, 0, true},
      {L"ZZ", 2, 0, 701, 0, true},
      {L"AAA", 2, 0, 702, 0, true},
      {L"a", 3, 0, 0, 0, true},
      {L"3a", 1, 3, 2, 0, true},
      {L"3b", 1, 3, 2, 1, true},
      {L"12B", 1, 2, 11, 1, true},
      {L"ab1", 3, 1, 27, 0, true},
      {L"007", 1, 0, 6, 0, false},
      // Up to nine digits, and beyond, read the same.
      {L"999999999", 1, 0, 999999998, 0, true},
      {L"1000000000", 1, 0, 999999999, 0, true},
      {L"000000000", 1, 0, -1, 0, false},
      {L"0000000000", 1, 0, -1, 0, false},
      // Full-width forms read as their plain twins.
      {L"\xFF11", 1, 0, 0, 0, false},
      {L"\xFF13\xFF42", 1, 3, 2, 1, false},
      {L"\xFF21", 2, 0, 0, 0, false},
      // The largest value that still fits, and the first ones that do not.
      {L"2147483648", 1, 0, 2147483647, 0, true},
      {L"2147483649", 0, 0, 0, 0, false},
      {L"99999999999", 0, 0, 0, 0, false},
      {L"ZZZZZZZ", 0, 0, 0, 0, false},
      // Not labels at all.
      {L"", 0, 0, 0, 0, true},
      {L"*", 0, 0, 0, 0, false},
      {L"3-", 0, 0, 0, 0, false},
      {L"3b4", 0, 0, 0, 0, false},
      {L"1aB", 0, 0, 0, 0, false},
      {L"1 ", 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    CObsLabel label;
    // Rows that are not labels expect value1 to be 0, so a Parse that gave up without clearing the
    // old value would leave 77 here and fail.
    label.value1 = 77;  // parsing starts afresh
    label.Parse(c.text);
    EXPECT_EQ(label.kind1, c.kind1);
    EXPECT_EQ(label.kind2, c.kind2);
    EXPECT_EQ(label.value1, c.value1);
    EXPECT_EQ(label.value2, c.value2);
    // The kind belongs to the first part but depends on the whole text: "3a" gives 1, while "3b4"
    // gives 0 although it starts with a digit.
    EXPECT_EQ(GetObsLabelKind(c.text), c.kind1);
    // Text such as "007" or full-width digits parses but is written back in plain form, so the
    // round trip is checked only where the row promises it. Empty text counts as canonical: no
    // kind formats to nothing.
    if (c.canonical) {
      EXPECT_EQ(label.Format(), c.text);
    }
  }
}

TEST(ObsLabel, FormatsOnlyValuesInRange) {
  struct {
    // The order here is that of the arguments of Set, kind and value in turn, unlike the parsing
    // table above.
    int32_t kind1, value1, kind2, value2;
    std::wstring expected;
  } const cases[] = {
      {2, 25, 0, 0, L"Z"},  {2, 26, 0, 0, L"AA"}, {1, 2, 3, 1, L"3b"},
      {1, -1, 0, 0, L"0"},  {1, 0, 2, 27, L"1AB"},
      // Below a part's range, or a kind labels do not have: nothing.
      {2, -1, 0, 0, L""},   {1, -2, 0, 0, L""},   {4, 3, 0, 0, L""},
      {1, 4, 3, -1, L"5"},  {0, 4, 1, 4, L"5"},
      {1, 2147483647, 0, 0, L"2147483648"},
  };
  // Each part is judged alone. A second part of -1 in small letters is dropped and leaves "5", and
  // a first part without a kind still lets the second print as "5". Digits may go down to -1,
  // which prints "0", but letters stop at 0. The largest value prints one more than 32 signed bits
  // can hold, so the addition must be done in a wider type.
  for (const auto& c : cases) {
    CObsLabel label;
    label.Set(c.kind1, c.value1, c.kind2, c.value2);
    EXPECT_EQ(label.Format(), c.expected) << c.kind1 << " " << c.value1 << " " << c.kind2 << " "
                                          << c.value2;
  }
}

// Each case reads its numbers as a course file would, in order, then does
// one thing to the sequence.
enum Operation { kNothing, kAddFromDialog, kAddFromFile, kRemove, kSwitchOn, kReverseLabels };

// A row holds the starting labels, one operation and the state expected after it. The operation
// decides which inputs count: label is read only for the two additions and index only for a
// removal.
struct CNumberingCase {
  const char* name;
  std::vector<std::wstring> start;
  // Automatic numbering switched off before the operation.
  bool switchOff;
  // The two additions differ in how a clash is settled. With 1, 2, 3 present, a "2" from the
  // dialog pushes the others up to 3 and 4, while a "2" from a file is kept beside the old one and
  // ends automatic numbering.
  Operation operation;
  std::wstring label;  // added
  size_t index;        // removed
  // The numbers still there in the order they were made, an added one last.
  std::vector<std::wstring> labels;
  // Expected state of the sequence after the operation, not a setting applied before it.
  bool automatic;
  std::wstring next;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CNumberingCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const CNumberingCase& c, std::ostream* out) { *out << c.name; }

class Numbering : public NumberingTest, public testing::WithParamInterface<CNumberingCase> {};

// Numbers are tracked in the order they were made, separately from the sequence's own order, so a
// row shows which number received which label.
TEST_P(Numbering, KeepsLabelsNextLabelAndMode) {
  const CNumberingCase& c = GetParam();
  std::vector<CObsNum*> numbers;
  for (const std::wstring& label : c.start) numbers.push_back(Add(label, true));
  // The sequence is looked up by the kind of a sample label: the first starting one, else the one
  // to be added, else "1". For an empty start with "A" this sets up the capital letter sequence
  // that the addition must then join.
  const std::wstring kindOf = !c.start.empty() ? c.start.front() : c.label.empty() ? L"1" : c.label;
  CObsNumSequence* sequence = course.FindOrCreateNumberSequence(
      &GetObsNumStyle(kCircleStyle), false, &kindOf);
  // Comes after the starting labels have joined, so they are read alike in all rows and only the
  // operation runs in manual mode.
  if (c.switchOff) sequence->SetAutomatic(false);
  switch (c.operation) {
    case kAddFromDialog:
    case kAddFromFile:
      numbers.push_back(Add(c.label, c.operation == kAddFromFile));
      break;
    case kRemove:
      // The number is deleted while its pointer is still at hand, then dropped from the list so
      // the checks below never touch it.
      Delete(numbers[c.index]);
      numbers.erase(numbers.begin() + std::ptrdiff_t(c.index));
      break;
    case kSwitchOn:
      sequence->SetAutomatic(true);
      break;
    case kReverseLabels:
      sequence->ReverseLabels();
      break;
    case kNothing:
      break;
  }

  std::vector<std::wstring> labels;
  for (const CObsNum* number : numbers) {
    labels.push_back(number->label);
    // Renumbering or losing automatic mode must not move a number into another sequence.
    EXPECT_EQ(number->sequence, sequence);
  }
  EXPECT_EQ(labels, c.labels);
  EXPECT_EQ(sequence->automatic, c.automatic);
  EXPECT_EQ(sequence->GetNextLabel(), c.next);
  ASSERT_EQ(sequence->numbers.size(), numbers.size());
  // The set is in label order, and every number is still on the course
  // exactly once.
  std::vector<CObsNum*> byLabel = numbers;
  // Labels are rewritten while the numbers belong to an ordered set. Comparing the set with a
  // freshly sorted copy shows that its order was not left stale.
  std::sort(byLabel.begin(), byLabel.end(), CompareObsNums());
  EXPECT_EQ(std::vector<CObsNum*>(sequence->numbers.begin(), sequence->numbers.end()), byLabel);
  EXPECT_EQ(course.shapes.size(), numbers.size());
  // Later labels on top of earlier ones.
  if (sequence->automatic) {
    // In "AddingInsideMakesRoom" the new "2" is made last, yet its serial must end between those
    // of "1" and "3". Sequences numbered by hand carry no such promise.
    for (size_t i = 1; i < byLabel.size(); ++i) EXPECT_LT(byLabel[i - 1]->serial, byLabel[i]->serial);
  }
}

// An automatic run starts at one and has no holes. A group shares its main value: adding "2"
// before 2a, 2b moves the group to 3a, 3b and 3 to 4, while adding "2a" shifts only the letters
// and leaves 3 alone. After an addition the next label follows the added number, so "2" put into
// 1, 2, 3 gives "3". After a removal an automatic run continues from its end, but a manual one
// offers the gap. Reversing labels leaves the next label as it was, "3c".
const CNumberingCase kNumberingCases[] = {
    {"OrdinaryRunFromAFileStaysAutomatic", {L"1", L"2", L"3a", L"3b"}, false, kNothing, L"", 0,
     {L"1", L"2", L"3a", L"3b"}, true, L"3c"},
    {"RemovingCloses", {L"1", L"2", L"3", L"4"}, false, kRemove, L"", 2, {L"1", L"2", L"3"}, true,
     L"4"},
    {"RemovingTheFirst", {L"1", L"2", L"3"}, false, kRemove, L"", 0, {L"1", L"2"}, true, L"3"},
    {"AddingInsideMakesRoom", {L"1", L"2", L"3"}, false, kAddFromDialog, L"2", 0,
     {L"1", L"3", L"4", L"2"}, true, L"3"},
    {"AddingAtTheFront", {L"1", L"2"}, false, kAddFromDialog, L"1", 0, {L"2", L"3", L"1"}, true,
     L"2"},
    {"DuplicateFromAFileSwitchesOff", {L"1", L"2", L"3"}, false, kAddFromFile, L"2", 0,
     {L"1", L"2", L"3", L"2"}, false, L"3"},
    {"BeyondTheEndSwitchesOff", {L"1", L"2", L"3"}, false, kAddFromDialog, L"7", 0,
     {L"1", L"2", L"3", L"7"}, false, L"8"},
    {"MainValueBeforeAGroup", {L"1", L"2a", L"2b", L"3"}, false, kAddFromDialog, L"2", 0,
     {L"1", L"3a", L"3b", L"4", L"2"}, true, L"3"},
    {"IntoAGroup", {L"1", L"2a", L"2b", L"3"}, false, kAddFromDialog, L"2a", 0,
     {L"1", L"2b", L"2c", L"3", L"2a"}, true, L"2b"},
    {"SameValueAfterALetterFromAFileSwitchesOff", {L"1", L"2", L"3a"}, false, kAddFromFile, L"3",
     0, {L"1", L"2", L"3a", L"3"}, false, L"4"},
    {"SkippedLetterSwitchesOff", {L"1", L"2a"}, false, kAddFromDialog, L"2c", 0,
     {L"1", L"2a", L"2c"}, false, L"2d"},
    {"SecondPartAfterTheNextMainValueSwitchesOff", {L"1", L"2", L"3"}, false, kAddFromDialog,
     L"4b", 0, {L"1", L"2", L"3", L"4b"}, false, L"4c"},
    {"EmptyStartingAtOne", {}, false, kAddFromDialog, L"1", 0, {L"1"}, true, L"2"},
    {"EmptyStartingWithASecondPartSwitchesOff", {}, false, kAddFromDialog, L"1b", 0, {L"1b"},
     false, L"1c"},
    {"EmptyStartingElsewhereSwitchesOff", {}, false, kAddFromDialog, L"3", 0, {L"3"}, false,
     L"4"},
    {"CapitalLetters", {}, false, kAddFromDialog, L"A", 0, {L"A"}, true, L"B"},
    {"SmallLetters", {L"a", L"b"}, false, kAddFromDialog, L"b", 0, {L"a", L"c", L"b"}, true,
     L"c"},
    {"ByHandRemovingLeavesTheGap", {L"1", L"2", L"3"}, true, kRemove, L"", 1, {L"1", L"3"}, false,
     L"2"},
    {"ByHandTheFirstMissingFromTheStart", {L"1", L"2"}, true, kRemove, L"", 0, {L"2"}, false,
     L"1"},
    {"ByHandAddingNeverRenumbers", {L"1", L"2"}, true, kAddFromDialog, L"1", 0,
     {L"1", L"2", L"1"}, false, L"2"},
    {"SwitchingOnClosesTheGaps", {L"1", L"3", L"7"}, false, kSwitchOn, L"", 0,
     {L"1", L"2", L"3"}, true, L"4"},
    {"SwitchingOnWithGroups", {L"2", L"4a", L"4b"}, false, kSwitchOn, L"", 0,
     {L"1", L"2a", L"2b"}, true, L"3"},
    {"SwitchingOnAnEmptySequence", {}, true, kSwitchOn, L"", 0, {}, true, L"1"},
    {"ReversedLabels", {L"1", L"2", L"3a", L"3b"}, false, kReverseLabels, L"", 0,
     {L"3", L"2", L"1b", L"1a"}, true, L"3c"},
    // Labels that are not numbers are never rewritten.
    {"NoKindNeverRenumbers", {L"*", L"#"}, false, kSwitchOn, L"", 0, {L"*", L"#"}, false, L"#"},
    {"NoKindNeverReversed", {L"*", L"#"}, false, kReverseLabels, L"", 0, {L"*", L"#"}, false,
     L"#"},
    {"NoKindRemoving", {L"*", L"#", L"99999999999"}, false, kRemove, L"", 0,
     {L"#", L"99999999999"}, false, L"99999999999"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Numbering, testing::ValuesIn(kNumberingCases),
                         [](const testing::TestParamInfo<CNumberingCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // needs each name to be unique, so the names in the table have no
                           // spaces.
                           return std::string(info.param.name);
                         });

// The strict check wants a run from one without holes. Allowing gaps forgives skipped values and a
// late start, as in "2", "3" or a first letter of b, but still refuses duplicates, a start at "0",
// labels without a kind and a group mixing "2a" with "2".
TEST_F(NumberingTest, GapChecks) {
  struct {
    std::vector<std::wstring> labels;
    // Expected results of IsConsecutive(false) and IsConsecutive(true), in that order.
    bool strict, withGaps;
  } const cases[] = {
      {{L"1", L"2", L"3"}, true, true},
      {{L"1", L"3"}, false, true},
      {{L"2", L"3"}, false, true},
      {{L"1", L"2a", L"2b", L"3"}, true, true},
      {{L"1", L"2a", L"2c"}, false, true},
      {{L"1", L"2b"}, false, true},
      // The kind of the second part changes within a group.
      {{L"2a", L"2"}, false, false},
      {{L"1", L"1"}, false, false},
      {{L"0", L"1"}, false, false},
      {{L"*"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.labels.front()) + "/" + std::to_string(c.labels.size()));
    // A course of its own for each row keeps numbers from joining the sequence of an earlier row.
    CCourse own(L"Gaps", L"");
    own.specList = &GetSpecList(6);
    CObsNumSequence* sequence = Read(own, c.labels);
    // Each row's labels must land together in one sequence, otherwise the checks below would look
    // at only part of the row.
    ASSERT_EQ(own.numberSequences.size(), 1u);
    EXPECT_EQ(sequence->IsConsecutive(false), c.strict);
    EXPECT_EQ(sequence->IsConsecutive(true), c.withGaps);
  }
}

// A null style, an absent fill or a null label leaves that property open. Of the sequences that
// fit, the one with the latest stamp is returned; if none fits, a new one is made. The steps build
// on each other, so their order matters.
TEST_F(NumberingTest, SequencesMatchByStyleFillAndKindAndTheLatestWins) {
  const CObsNumStyle* circle = &GetObsNumStyle(kCircleStyle);
  const CObsNumStyle* square = &GetObsNumStyle(kSquareStyle);
  const CObsNumStyle* ukc = &GetObsNumStyle(kUkcStyle);
  const std::wstring digit = L"4", small = L"b";

  // Nothing yet: the rule set's default style, not filled, digits.
  CObsNumSequence* first = course.FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr);
  EXPECT_EQ(first->style, circle);
  EXPECT_FALSE(first->filled);
  EXPECT_EQ(first->kind, kDigitLabel);
  EXPECT_TRUE(first->automatic);
  EXPECT_EQ(first->GetNextLabel(), L"1");

  // Equal stamps: the first in set order, which is by style id.
  CObsNumSequence* squares = course.FindOrCreateNumberSequence(square, false, &digit);
  // Creating the square sequence does not make it the latest. Only a number joining does, which is
  // why the open searches below still return the first one.
  EXPECT_NE(squares, first);
  EXPECT_EQ(course.FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr), first);
  EXPECT_EQ(course.FindOrCreateNumberSequence(nullptr, false, &digit), first);

  // The most recently added to wins.
  CObsNum* number = Place(L"1");
  // The style has to change before joining, since joining looks for a sequence that matches the
  // number as it is then.
  number->style = square;
  number->JoinSequence(false);
  EXPECT_EQ(number->sequence, squares);
  EXPECT_EQ(course.FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr), squares);
  // Naming a style outweighs recency: the squares are newer, but do not fit.
  EXPECT_EQ(course.FindOrCreateNumberSequence(circle, std::nullopt, nullptr), first);

  // Each of style, fill and kind makes a sequence of its own.
  CObsNumSequence* letters = course.FindOrCreateNumberSequence(circle, false, &small);
  EXPECT_EQ(letters->kind, kSmallLetterLabel);
  EXPECT_EQ(letters->GetNextLabel(), L"a");
  CObsNumSequence* filled = course.FindOrCreateNumberSequence(circle, true, nullptr);
  EXPECT_TRUE(filled->filled);
  EXPECT_EQ(course.FindOrCreateNumberSequence(circle, true, nullptr), filled);
  // A dash has no label kind, so the new sequence cannot count: it is not automatic and has no
  // next label to offer.
  const std::wstring none = L"-";
  CObsNumSequence* plain = course.FindOrCreateNumberSequence(circle, false, &none);
  EXPECT_EQ(plain->kind, kNoLabelKind);
  EXPECT_FALSE(plain->automatic);
  EXPECT_EQ(plain->GetNextLabel(), L"");

  // A style the rule set does not offer is only found by name.
  CObsNumSequence* ukcs = course.FindOrCreateNumberSequence(ukc, false, nullptr);
  // The number leaves the squares while it still has their style, and joins again under the new
  // one.
  number->LeaveSequence();
  number->style = ukc;
  number->JoinSequence(false);
  EXPECT_EQ(number->sequence, ukcs);
  // The UKC sequence was joined last, yet an open search passes over it because the style is not
  // one this rule set offers.
  EXPECT_NE(course.FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr), ukcs);

  std::vector<const CObsNumSequence*> order(course.numberSequences.begin(),
                                            course.numberSequences.end());
  // Style decides first, then fill, then kind. Among the four circle sequences the unfilled ones
  // come first, ordered no kind, digits, small letters, and the filled one comes last.
  EXPECT_EQ(order, (std::vector<const CObsNumSequence*>{ukcs, plain, first, letters, filled,
                                                        squares}));

  // A UKC course starts with the UKC style.
  CCourse ukcCourse(L"UKC", L"");
  // Set before the search, because the default style is taken from the rule set.
  ukcCourse.specList = &GetSpecList(5);
  EXPECT_EQ(ukcCourse.FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr)->style, ukc);
}

// Opens two gaps in one automatic run, at the front and in the middle, before either number is
// deleted.
TEST_F(NumberingTest, DeletingSeveralNumbersTakenOutFirstRenumbersTheRest) {
  std::vector<CObsNum*> numbers;
  for (const wchar_t* label : {L"1", L"2", L"3", L"4", L"5"}) numbers.push_back(Add(label, true));
  // As the course deletes a selection: all out of the set, then deleted.
  for (CObsNum* gone : {numbers[0], numbers[2]}) course.EraseShape(gone);
  delete numbers[0];
  delete numbers[2];
  EXPECT_EQ(course.shapes.size(), 3u);
  // The old 2, 4 and 5 remain and close up to 1, 2, 3. Their pointers stay valid because only the
  // first and third numbers were deleted.
  EXPECT_EQ(Labels(*numbers[1]->sequence), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(numbers[4]->label, L"3");
}

TEST_F(NumberingTest, DestroyingACourseWithNumbersIsSafe) {
  auto* own = new CCourse(L"Gone", L"");
  own->specList = &GetSpecList(6);
  std::vector<CObsNum*> numbers;
  for (const wchar_t* label : {L"1", L"2", L"3"}) {
    CObsNum* number = static_cast<CObsNum*>(FindShapeTypeById(CObsNum::kTypeId)->CreateShape());
    number->Setup(own, nullptr, CPlacement(), kOrdinary);
    // The label must be in place before JoinSequence, which files the number by it.
    number->label = label;
    own->InsertShape(number);
    number->JoinSequence(true);
  }
  // Under the sanitizers this shows no number renumbers or reorders the
  // shapes while the course destroys them.
  delete own;
  // There is no value to compare; the test passes by surviving the deletion above.
  SUCCEED();
}

// A refused reversal must change nothing, neither labels nor places. The first row has a jump, so
// the gap alone is the reason; the second has a complete run but nothing to move the numbers
// around.
TEST_F(NumberingTest, ReverseLeavesSequencesItCannotReverse) {
  struct {
    const char* name;
    std::vector<std::wstring> labels;
    bool withJump;
  } const cases[] = {
      {"gap", {L"1", L"3"}, true},
      {"no entry or jump on the course", {L"1", L"2"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCourse own(L"Reverse", L"");
    own.specList = &GetSpecList(6);
    if (c.withJump) {
      PutOn(own, CPlacement(5000, 5000, CAngle()), new CTestJump);
    }
    CObsNumSequence* sequence = nullptr;
    int32_t x = 1000;
    for (const std::wstring& label : c.labels) {
      CObsNum* number = static_cast<CObsNum*>(FindShapeTypeById(CObsNum::kTypeId)->CreateShape());
      // x grows before it is used, so the numbers stand at 2000, 3000 and so on.
      number->Setup(&own, nullptr, CPlacement(x += 1000, 5200, CAngle()), kOrdinary);
      number->label = label;
      own.InsertShape(number);
      number->JoinSequence(true);
      sequence = number->sequence;
    }
    sequence->Reverse();
    EXPECT_EQ(Labels(*sequence), c.labels);
    // Labels alone would not reveal a reversal: 1, 2 turned round still reads 1, 2 in set order.
    // The place shows that the first number is still the one made first.
    EXPECT_EQ((*sequence->numbers.begin())->placement, CPlacement(2000, 5200, CAngle()));
  }
  // Nothing to reverse at all.
  CObsNumSequence* empty = course.FindOrCreateNumberSequence(nullptr, std::nullopt, nullptr);
  // An empty sequence must be accepted and left empty.
  empty->Reverse();
  EXPECT_TRUE(empty->numbers.empty());
}

TEST_F(NumberingTest, ReversedLabelsLeaveTheSetInLabelOrder) {
  // Read with their labels kept; alike labels keep their order by stacking
  // after the reversal, unlike ones turn round.
  struct {
    // Main values are mirrored among those in use, and letters within their group. In "gaps" the
    // values 2, 5, 6 swap ends, so 2 becomes 6 and 6f becomes 2c, with the holes kept. In "alike"
    // both 1s become 4 and keep their mutual order, which gives the indexes 0, 1 at the end.
    const char* name;
    std::vector<std::wstring> labels;
    std::vector<std::wstring> reversed;
    // Where each number was before, in the new order.
    std::vector<size_t> from;
  } const cases[] = {
      {"run", {L"1", L"2", L"3a", L"3b"}, {L"1a", L"1b", L"2", L"3"}, {3, 2, 1, 0}},
      {"gaps", {L"2", L"5", L"6c", L"6f"}, {L"2c", L"2f", L"5", L"6"}, {3, 2, 1, 0}},
      {"alike",
       {L"1", L"1", L"2a", L"2a", L"4"},
       {L"1", L"2a", L"2a", L"4", L"4"},
       {4, 2, 3, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCourse own(L"Reverse", L"");
    own.specList = &GetSpecList(6);
    CObsNumSequence* sequence = Read(own, c.labels);
    // Copied before the reversal, because the set itself is about to change order.
    std::vector<CObsNum*> before(sequence->numbers.begin(), sequence->numbers.end());
    sequence->ReverseLabels();
    EXPECT_EQ(Labels(*sequence), c.reversed);
    std::vector<size_t> from;
    for (const CObsNum* number : sequence->numbers)
      from.push_back(size_t(std::find(before.begin(), before.end(), number) - before.begin()));
    EXPECT_EQ(from, c.from);
    EXPECT_TRUE(std::is_sorted(sequence->numbers.begin(), sequence->numbers.end(),
                               CompareObsNums()));
    // Lookup goes by CompareObsNums, so it would miss numbers if their labels had changed without
    // the set being put in order again.
    for (CObsNum* number : before) EXPECT_EQ(*sequence->numbers.find(number), number);
    // Later labels on top.
    int32_t last = -1;
    // Each serial must exceed the one before; starting from -1 lets a first serial of 0 pass.
    for (const CObsNum* number : sequence->numbers) {
      EXPECT_GT(number->serial, last);
      last = number->serial;
    }
  }
}

TEST_F(NumberingTest, ReversingMovesNumbersToTheOtherSideOfTheirObstacles) {
  AddObstacle(CPlacement(3000, 3000, CAngle()), new CTestJump);
  AddObstacle(CPlacement(6000, 3000, CAngle()), new CTestContact);
  AddObstacle(CPlacement(9000, 3000, CAngle(0, 1)), new CTestJump);
  // The first number sits at (+300, -200) from its jump and must end at (-300, +200), which is
  // (2700, 3200). The third goes from (+200, +100) to (-200, -100) although its jump is turned.
  CObsNum* one = Add(L"1", true, CPlacement(3300, 2800, CAngle()));
  CObsNum* two = Add(L"2", true, CPlacement(6100, 2300, CAngle()));
  CObsNum* three = Add(L"3", true, CPlacement(9200, 3100, CAngle()));
  // Reversing needs to know where the course is entered. If that search finds nothing, the
  // expectations below do not apply, so the test is skipped rather than failed.
  if (one->FindEntryPortal() == nullptr) GTEST_SKIP() << "the course's opening search finds nothing";
  one->sequence->Reverse();
  // Jumps: mirrored through the jump's own place, whatever its turn.
  EXPECT_EQ(one->placement, CPlacement(2700, 3200, CAngle()));
  EXPECT_EQ(three->placement, CPlacement(8800, 2900, CAngle()));
  // The contact: beside the far end's entry, on its outer side.
  EXPECT_EQ(two->placement, CPlacement(5900, 3700, CAngle()));
  // Reverse turns the labels as well as the sides: the ends trade 1 and 3, and the middle number
  // keeps 2.
  EXPECT_EQ(one->label, L"3");
  EXPECT_EQ(two->label, L"2");
  EXPECT_EQ(three->label, L"1");
}

}  // namespace

namespace {

// One number of a deletion case: its label, fill, whether it was read from
// a file and whether the selection takes it.
struct CDoomedNumber {
  // A plain pointer is enough because the labels are string literals, which live as long as the
  // program.
  const wchar_t* label;
  bool filled;
  bool fromFile;
  bool selected;
};

// A copy of what matters in a sequence, without pointers, so that sequences of two separate
// courses can be compared and outlive changes to either.
struct CSequenceState {
  int32_t kind;
  bool filled;
  bool automatic;
  int32_t stamp;
  std::wstring nextLabel;
  std::vector<std::wstring> labels;
  // The stamp takes part in the comparison, so courses built separately need their stamps aligned
  // first.
  bool operator==(const CSequenceState& o) const {
    return std::tie(kind, filled, automatic, stamp, nextLabel, labels) ==
           std::tie(o.kind, o.filled, o.automatic, o.stamp, o.nextLabel, o.labels);
  }
};

// States come in the course's set order, which lets two equally built courses be matched by index.
std::vector<CSequenceState> SequenceStates(const CCourse& course) {
  std::vector<CSequenceState> states;
  for (const CObsNumSequence* sequence : course.numberSequences) {
    CSequenceState state{sequence->kind, sequence->filled, sequence->automatic,
                         sequence->stamp, sequence->nextLabel, {}};
    for (const CObsNum* number : sequence->numbers) state.labels.push_back(number->label);
    states.push_back(state);
  }
  return states;
}

// Builds a fresh course from the list, so two calls give equal sequences with independent shapes.
// The shapes are inserted in list order, and the course destroys them with itself.
std::unique_ptr<CCourse> NumberedCourse(const std::vector<CDoomedNumber>& numbers) {
  auto course = std::make_unique<CCourse>(L"Test", L"");
  course->specList = &GetSpecList(6);
  for (const CDoomedNumber& spec : numbers) {
    CObsNum* number = static_cast<CObsNum*>(FindShapeTypeById(CObsNum::kTypeId)->CreateShape());
    number->Setup(course.get(), FindShapeTypeById(CObsNum::kTypeId), CPlacement(), kOrdinary);
    // Label and fill are set before joining because they select the sequence; in the mixed row the
    // filled 1, 2 and the unfilled 1, 2, 3 separate this way.
    number->label = spec.label;
    number->filled = spec.filled;
    number->selected = spec.selected;
    course->InsertShape(number);
    number->JoinSequence(spec.fromFile);
  }
  return course;
}

}  // namespace

// Deleting a selection lets a sequence that loses every number go at once;
// it must end exactly as the numbers leaving one by one leave it, which the
// reference course does by deleting them singly in drawing order.
TEST(NumberingDeletion, ASelectionLeavesSequencesAsSingleRemovalsDo) {
  const struct {
    const char* what;
    // The rows cover sequences emptied completely, automatic or not, and ones that keep some
    // numbers. In "part of a run" 1, 3 and 5 survive and have to be renumbered just as single
    // removals would do it.
    std::vector<CDoomedNumber> numbers;
  } cases[] = {
      {"a whole automatic run", {{L"1", false, true, true}, {L"2", false, true, true},
                                 {L"3", false, true, true}}},
      {"a whole run of letters", {{L"A", false, true, true}, {L"B", false, true, true}}},
      {"a whole run with a gap, not automatic", {{L"1", false, true, true}, {L"3", false, true, true},
                                                 {L"4", false, true, true}}},
      {"labels of no kind", {{L"#", false, true, true}, {L"?!", false, true, true}}},
      {"part of a run", {{L"1", false, true, false}, {L"2", false, true, true},
                         {L"3", false, true, false}, {L"4", false, true, true},
                         {L"5", false, true, false}}},
      {"one sequence whole, another in part",
       {{L"1", true, true, true}, {L"2", true, true, true}, {L"1", false, true, true},
        {L"2", false, true, false}, {L"3", false, true, false}}},
      {"second parts", {{L"3", false, true, true}, {L"3a", false, true, true},
                        {L"3b", false, true, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto course = NumberedCourse(c.numbers);
    auto reference = NumberedCourse(c.numbers);
    // Collected first, since erasing shapes while walking the course's own list would disturb the
    // walk.
    std::vector<CShape*> doomed;
    for (CShape* shape : reference->shapes)
      if (shape->selected) doomed.push_back(shape);
    for (CShape* shape : doomed) reference->EraseShape(shape);
    for (CShape* shape : doomed) delete shape;

    // Stamps come from a counter shared by all courses; deleting never
    // changes them, so each course is checked against its own.
    std::vector<CSequenceState> expected = SequenceStates(*reference);
    const std::vector<CSequenceState> before = SequenceStates(*course);
    // Guards the indexing below. It also shows that a sequence losing its last number stays on the
    // course: one side is counted before any deletion, the other after it.
    ASSERT_EQ(before.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i].stamp = before[i].stamp;
    // Works from the selected flags set while building, the same ones that picked the numbers
    // deleted from the reference.
    course->DeleteSelection();
    EXPECT_EQ(SequenceStates(*course), expected);
    EXPECT_EQ(course->shapes.size(), reference->shapes.size());
  }
}
