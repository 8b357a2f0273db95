/*
 * Checks the text form in which courses are saved, mailed and pasted. Writing compresses the
 * serial form, encodes it as base64 and sets it between a begin and an end line; reading undoes
 * those steps after cleaning up lines and items. Older files have no such body and list the size
 * and shapes in plain lines, which are read through a separate set of rules. A plain read replaces
 * the course, while a merge adds shapes to it and selects them. Results are mostly compared
 * through the serial form, so one comparison covers every serialized property.
 */
#include "model/course_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/compression.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/course_text_lines.h"
#include "model/obs_num_sequence.h"
#include "model/spec_list.h"
#include "tests/model/course_fixture.h"

namespace {

using namespace course_test;

using CourseText = CourseTest;

// An empty imperial course, compressed by another zlib than ours.
const char kHandBuiltFile[] =
    " \r\n \r\nBegin Zandrel \r\nVersion 3 \r\nFor a free viewer, go to www.example.org/viewer \r\n"
    "AAAleNpjZlR0sHigxwAFjEAAJJiZGbiAHAYGZmbGFHl5ADl+Amw= \r\nEnd Zandrel \r\n \r\n";

std::string Write(CCourse& course, bool selectionOnly = false) {
  std::ostringstream out;
  course.WriteCourseText(out, selectionOnly);
  return out.str();
}

bool Read(CCourse& course, const std::string& text, bool merge = false) {
  std::istringstream in(text);
  return course.ReadCourseText(in, merge);
}

// Splits at CR LF only. Text after the last line end is reported as a failure instead of being
// returned, so the writer has to finish its last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

// A course with something in every part of the serial form.
void Fill(CCourse& course) {
  // The values here and below are meant to stand out from those of a new course, so a property
  // lost on the way changes the comparison.
  course.CourseWidth = 18000;
  course.TopBorder = 600;
  course.specList = &GetSpecList(2);
  course.ShowObsCoords = true;
  course.Metric = true;
  course.OldColor = 7;
  course.coordPoints = {CPoint(100, 200)};
  // A dozen shapes with different places, angles, labels and colours make the body long enough to
  // fill more than one line.
  for (int i = 0; i < 12; ++i) {
    CTestShape* shape = AddTestShape(course, 1000 + 700 * i, 2000 + 300 * i, 15 * i);
    shape->label = "shape " + std::to_string(i);
    shape->colorIndex = i;
  }
}

std::string ReadLines(const std::string& text) {
  std::istringstream in(text);
  std::string all, line;
  while (ReadCourseTextLine(in, line)) all += "[" + line + "]";
  return all;
}

// The position is carried from call to call by NextCourseTextItem, and the loop ends when no item
// is left. Brackets make the borders between items visible.
std::string Items(const std::string& line) {
  std::string all, item;
  for (size_t pos = 0; NextCourseTextItem(line, pos, item);) all += "[" + item + "]";
  return all;
}

// CR, LF and CR LF all end a line, and blank or quote-only lines vanish. A star at the end joins
// the next line that has text, keeping a blank in front of the star. The eighth bit is dropped
// before lines are split: 0x8A becomes a line feed, 0x8D a carriage return, and 0xC1 0xE2 becomes
// "Ab".
TEST(CourseTextLines, LinesAreTrimmedJoinedAndMaskedToSevenBits) {
  const struct {
    std::string text;
    std::string lines;
  } cases[] = {
      {"one\r\ntwo\nthree\rfour", "[one][two][three][four]"},
      {"\r\n\r\n  \r\n>>\r\none\r\n\r\n", "[one]"},
      {"> > quoted > \r\n\t>indented\t\r\n", "[quoted][indented]"},
      {"> wrapped*\r\n> line*\r\n> end\r\nnext", "[wrappedlineend][next]"},
      {"wrapped *\r\n\r\n   \r\nrest", "[wrapped rest]"},
      {"last without end*", "[last without end]"},
      {"a\x8A" "b\x8D" "c", "[a][b][c]"},
      {std::string("\xC1\xE2\xA0", 3), "[Ab]"},
      {"", ""},
      {"*", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadLines(c.text), c.lines) << c.text;
}

// An equals sign ends its item and stays in it, so "abc==def" gives "abc=", "=" and "def". Base64
// padding thus closes an item even when other text follows directly.
TEST(CourseTextLines, ItemsEndAtBlanksTabsAndAfterAnEqualsSign) {
  const struct {
    const char* line;
    const char* items;
  } cases[] = {
      {"Begin Zandrel", "[Begin][Zandrel]"},
      {"  a\t\tb  ", "[a][b]"},
      {"abc==def", "[abc=][=][def]"},
      {"Amw= End", "[Amw=][End]"},
      {"=", "[=]"},
      {" \t ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.line), c.items) << c.line;
}

TEST_F(CourseText, TheWriterFramesTheCompressedSerialForm) {
  CCourse course(L"Test", L"");
  Fill(course);
  const std::string text = Write(course);
  const std::vector<std::string> lines = SplitLines(text);
  // Nine is the least that the checks below need: five head lines, one full body line, the last
  // body line, the end line and a blank one.
  ASSERT_GE(lines.size(), 9u);
  const std::vector<std::string> head(lines.begin(), lines.begin() + 5);
  EXPECT_EQ(head, (std::vector<std::string>{" ", " ", "Begin Zandrel ", "Version 3 ",
                                            "For a free viewer, go to www.zandrel.example/viewer "}));
  EXPECT_EQ(lines[lines.size() - 2], "End Zandrel ");
  EXPECT_EQ(lines.back(), " ");

  std::string body;
  // The end line and the blank line follow the body, so its last line is the third from the end.
  const size_t last = lines.size() - 3;
  for (size_t i = 5; i < last; ++i) {
    EXPECT_EQ(lines[i].size(), 64u) << i;
    body += lines[i];
  }
  // Full body lines carry no trailing blank but the last one does, so it may be 64 + 1 = 65
  // characters long. The blank is cut off before decoding.
  ASSERT_EQ(lines[last].back(), ' ');
  EXPECT_LE(lines[last].size(), 65u);
  body += lines[last].substr(0, lines[last].size() - 1);
  EXPECT_EQ(body.size() % 4, 0u);
  std::string bytes;
  // Undoes the writer's steps in reverse order, without using the course reader, so an error
  // shared by writer and reader cannot hide.
  ASSERT_TRUE(UncompressString(Base64Decode(body), bytes, std::string()));
  EXPECT_EQ(bytes, course.Serialize(false));
}

TEST_F(CourseText, AWrittenCourseReadsBackWithEveryProperty) {
  CCourse course(L"Test", L"");
  Fill(course);
  CCourse copy(L"Copy", L"");
  ASSERT_TRUE(Read(copy, Write(course)));
  EXPECT_EQ(copy.Serialize(false), course.Serialize(false));

  // A selection carries only the selected shapes, into a merge.
  (*course.shapes.begin())->selected = true;
  CCourse pasted(L"Paste", L"");
  // The first true writes only the selection, the second merges it into the other course.
  ASSERT_TRUE(Read(pasted, Write(course, true), true));
  ASSERT_EQ(pasted.shapes.size(), 1u);
  EXPECT_EQ((*pasted.shapes.begin())->placement, (*course.shapes.begin())->placement);
  EXPECT_TRUE((*pasted.shapes.begin())->selected);
}

// The shape that was selected before the paste must lose its selection, or the next action on the
// selection would touch both. The pasted shape comes second because it is added above the existing
// one.
TEST_F(CourseText, AfterAPasteOnlyThePastedShapesAreSelected) {
  CCourse source(L"Test", L"");
  AddTestShape(source, 3000, 3000)->selected = true;
  CCourse course(L"Test", L"");
  CTestShape* own = AddTestShape(course, 1000, 1000);
  own->selected = true;
  ASSERT_TRUE(Read(course, Write(source, true), true));
  const std::vector<CTestShape*> shapes = Shapes(course.shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_FALSE(own->selected);
  EXPECT_TRUE(shapes[1]->selected);
}

TEST_F(CourseText, AFileCompressedElsewhereReads) {
  CCourse course(L"Test", L"");
  // These two values must be overwritten by the read; the result has to equal a course that was
  // never changed.
  course.CourseWidth = 5000;
  course.TopBorder = 1200;
  ASSERT_TRUE(Read(course, kHandBuiltFile));
  CCourse fresh(L"Test", L"");
  EXPECT_EQ(course.Serialize(false), fresh.Serialize(false));
}

// A copy that went through mail in the ways mail programs mangle text:
// trailing blanks dropped, long lines wrapped, every line quoted.
std::string MailCopy(const std::string& text, const char* quote, size_t wrapAt) {
  std::string mail = std::string(quote) + "Here is the course, Anna wrote:\r\n";
  for (const std::string& line : SplitLines(text)) {
    // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the line
    // becomes empty as intended.
    std::string rest = line.substr(0, line.find_last_not_of(' ') + 1);
    while (rest.size() > wrapAt) {
      // The star marks a wrapped line that the reader joins again. The quote mark is not counted
      // in the wrap length.
      mail += quote + rest.substr(0, wrapAt) + "*\r\n";
      rest = rest.substr(wrapAt);
    }
    mail += quote + rest + "\r\n";
  }
  // The closing text holds the word Begin on purpose: after the end line it must not start another
  // course.
  return mail + quote + "Best wishes\r\n" + quote + "Begin again? No.\r\n";
}

TEST_F(CourseText, MailedAndJoinedCopiesReadLikeTheFile) {
  CCourse course(L"Test", L"");
  Fill(course);
  const std::string text = Write(course);
  const std::string viewer = "For a free viewer, go to www.zandrel.example/viewer ";
  // Changes the first match in a copy, leaving the written text intact for the other cases. Text
  // that is not found is reported, so a case cannot quietly test an unchanged file.
  const auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string copy = text;
    const size_t at = copy.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return copy.replace(at, from.size(), to);
  };
  const std::vector<std::string> lines = SplitLines(text);
  // The five head lines come first, so index 5 is the first line of the body.
  const std::string& bodyLine = lines[5];
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"quoted", MailCopy(text, "> ", 1000)},
      {"quoted twice and wrapped", MailCopy(text, "> > ", 30)},
      {"wrapped without quotes", MailCopy(text, "", 17)},
      {"version joined to the viewer line", replaced("Version 3 \r\n" + viewer, "Version 3" + viewer)},
      {"version joined with a blank", replaced("Version 3 \r\n" + viewer, "Version 3 " + viewer)},
      {"begin joined to the version", replaced("Begin Zandrel \r\nVersion", "Begin ZandrelVersion")},
      {"body line split by a blank", replaced(bodyLine, bodyLine.substr(0, 20) + " " + bodyLine.substr(20))},
      {"no viewer line", replaced(viewer + "\r\n", "")},
      {"eighth bits set", [&text] {
         std::string high = text;
         // Sets the top bit of every character, line ends included; the reader has to mask it off
         // before it looks for lines.
         for (char& c : high) c = char(c | 0x80);
         return high;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCourse copy(L"Copy", L"");
    ASSERT_TRUE(Read(copy, c.text));
    EXPECT_EQ(copy.Serialize(false), course.Serialize(false));
  }
}

// An empty course as input is a success that does nothing, for a plain read as well as a merge.
// The shape and the border are there so that a reset would show.
TEST_F(CourseText, TheEmptyCourseChangesNothing) {
  for (const std::string& text : {std::string(kEmptyCourseText), std::string(kEmptyCourseText) + '\0',
                                  std::string("Begin Zandrel\r\nVersion 2000\r\nVersion Empty\r\n")}) {
    for (bool merge : {false, true}) {
      CCourse course(L"Test", L"");
      AddTestShape(course, 100, 100);
      course.TopBorder = 300;
      const std::string before = course.Serialize(false);
      EXPECT_TRUE(Read(course, text, merge));
      EXPECT_EQ(course.Serialize(false), before);
    }
  }
}

TEST_F(CourseText, OlderFilesSetTheSizeAndPlaceShapesFromTheBottomEdge) {
  CCourse course(L"Test", L"");
  // The plain read of an older file must reset these, even though the file does not mention them.
  course.TopBorder = 500;
  course.ShowBorders = false;
  course.ShowObsCoords = true;
  course.DisplayOriginX = 1;
  course.DisplayOriginY = 1;
  course.specList = &GetSpecList(3);
  ASSERT_TRUE(Read(course,
                   "Begin Zandrel\r\nVersion 2000\r\nDimensions 120 100\r\n"
                   "TestKind 30 40 0 25 big\r\n"
                   "OtherTestKind 10 20 270 (6 -6)\r\n"
                   "TestKind 1 1 -90\r\n"
                   "TestKind -10 50 0\r\n"  // left of the course: removed
                   "End Zandrel\r\nTestKind 5 5 0\r\n"));
  // Feet count 120 each: 120 * 120 = 14400 and 100 * 120 = 12000.
  EXPECT_EQ(course.CourseWidth, 14400);
  EXPECT_EQ(course.CourseHeight, 12000);
  EXPECT_EQ(course.TopBorder, 0);
  EXPECT_TRUE(course.ShowBorders);
  EXPECT_FALSE(course.ShowObsCoords);
  EXPECT_EQ(course.DisplayOriginX, 0);
  EXPECT_EQ(course.DisplayOriginY, 2);
  EXPECT_EQ(course.specList->GetId(), GetDefaultSpecListIndex());

  const std::vector<CTestShape*> shapes = Shapes(course.shapes);
  // Three remain of five: the shape at x = -10 lies outside the course, and the one after the end
  // line is not read.
  ASSERT_EQ(shapes.size(), 3u);
  // x = 30 * 120 = 3600. y counts from the bottom edge in the file and from the top in the model,
  // so 12000 - 40 * 120 = 7200.
  EXPECT_EQ(shapes[0]->placement, CPlacement(3600, 7200, CAngle()));
  EXPECT_EQ(shapes[0]->legacyName, L"TestKind");
  EXPECT_EQ(shapes[0]->size, 25);
  EXPECT_EQ(shapes[0]->label, "big");
  // Inches add 10 each and may be negative: x = 10 * 120 + 60 = 1260, and the height above the
  // bottom is 20 * 120 - 60 = 2340.
  EXPECT_EQ(shapes[1]->placement.x, 1260);
  EXPECT_EQ(shapes[1]->placement.y, 12000 - 2340);
  // 270 degrees is stored as the equal angle of -90.
  EXPECT_EQ(shapes[1]->placement.angle.degrees, -90);
  EXPECT_EQ(shapes[1]->legacyName, L"OtherTestKind");
  EXPECT_EQ(shapes[2]->placement.x, 120);
  EXPECT_EQ(shapes[2]->placement.y, 11880);
  EXPECT_FALSE(shapes[0]->selected);
  EXPECT_NE(shapes[0]->bounds, CRect());
}

// Both sides are held between 1200 and 30000. 5 feet would be 600 and is raised to 1200; 500 feet
// would be 60000 and is cut to 30000. Missing numbers give the minimum, and huge ones end at the
// limit on their side. Inside the range, 100 feet 6 inches stays 12060.
TEST_F(CourseText, OlderSizesAreClampedToWhatTheCourseAllows) {
  const struct {
    const char* line;
    int32_t width, height;
  } cases[] = {
      {"Dimensions 5 500", 1200, 30000},
      {"Dimensions 100 50 (6 3)", 12060, 6030},
      {"Dimensions", 1200, 1200},
      {"Dimensions 99999999999999999999 -99999999999999999999", 30000, 1200},
      {"Dimensions 1x 80", 1200, 9600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CCourse course(L"Test", L"");
    ASSERT_TRUE(Read(course, std::string("Begin Zandrel\r\nVersion 2000\r\n") + c.line + "\r\nEnd Zandrel\r\n"));
    EXPECT_EQ(course.CourseWidth, c.width);
    EXPECT_EQ(course.CourseHeight, c.height);
  }
}

// Labels 2 and 1 leave no gap, so the sequence becomes automatic although the file lists them
// backwards. With 3 and 1 the 2 is missing, so the labels are kept as manual numbers.
TEST_F(CourseText, OlderNumbersWithoutGapsAreNumberedAutomatically) {
  const struct {
    const char* labels[2];
    bool automatic;
  } cases[] = {{{"2", "1"}, true}, {{"3", "1"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.automatic);
    std::string text = "Begin Zandrel\r\nVersion 2000\r\nDimensions 120 100\r\n";
    for (const char* label : c.labels) text += std::string("ObstacleNumber 20 20 0 x F ") + label + "\r\n";
    CCourse course(L"Test", L"");
    ASSERT_TRUE(Read(course, text + "End Zandrel\r\n"));
    ASSERT_EQ(course.numberSequences.size(), 1u);
    EXPECT_EQ((*course.numberSequences.begin())->automatic, c.automatic);
  }
}

// A merge ignores the size in the file. Its 50 feet would be 6000, but the shape is placed from
// the bottom of the receiving course: 10000 - 10 * 120 = 8800. The added shape ends up selected,
// unlike after a plain read.
TEST_F(CourseText, AnOlderMergeKeepsTheCourseAndSelectsWhatItAdds) {
  CCourse course(L"Test", L"");
  course.TopBorder = 500;
  course.CourseHeight = 10000;
  ASSERT_TRUE(Read(course, "Begin Zandrel\r\nVersion 2000\r\nDimensions 50 50\r\nTestKind 10 10 0\r\nEnd Zandrel\r\n",
                   true));
  EXPECT_EQ(course.CourseWidth, 14400);
  EXPECT_EQ(course.CourseHeight, 10000);
  EXPECT_EQ(course.TopBorder, 500);
  ASSERT_EQ(course.shapes.size(), 1u);
  EXPECT_EQ((*course.shapes.begin())->placement, CPlacement(1200, 10000 - 1200, CAngle()));
  EXPECT_TRUE((*course.shapes.begin())->selected);
}

}  // namespace
