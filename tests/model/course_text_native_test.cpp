// Failed reads tell the user; the native leg captures the messages.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/compression.h"
#include "core/message_sink_native.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/model/course_fixture.h"

namespace {

using namespace course_test;

// The captured messages are shared by the whole process. Resetting them on both sides of a test
// keeps its counts exact and leaves nothing behind for the next one.
class CourseTextMessages : public CourseTest {
 protected:
  void SetUp() override {
    CourseTest::SetUp();
    ResetMessageSink();
  }
  void TearDown() override {
    ResetMessageSink();
    CourseTest::TearDown();
  }
};

const wchar_t kNewerVersionText[] =
    L"The course you attempted to open can only be opened with a more current version of "
    L"Zandrel than this one.";

// Builds a file body from a serial form: compress first, then encode as base64. A failure here is
// only an EXPECT, since ASSERT needs a function that returns void.
std::string BodyOf(const std::string& serial) {
  std::string packed;
  EXPECT_TRUE(CompressString(serial, packed, true, std::string()));
  return Base64EncodeString(packed, 64);
}

std::string FileWithBody(const std::string& body) {
  return "Begin Zandrel\r\nVersion 3\r\n" + body + "\r\nEnd Zandrel\r\n";
}

// A failed read returns false, shows exactly one error and leaves the serial form of the course as
// it was. The source course has another width and its own shape, so anything taken over halfway
// would show.
TEST_F(CourseTextMessages, AFailedReadNamesItsCauseAndLeavesTheCourseAlone) {
  CCourse other(L"Test", L"");
  other.CourseWidth = 20000;
  AddTestShape(other, 500, 500);
  std::string newer = other.Serialize(false);
  // The serial form starts with its version, so this makes otherwise good data look newer than the
  // reader accepts.
  newer[0] = 4;
  const std::string good = BodyOf(other.Serialize(false));
  std::string damaged = good;
  // Swaps one character in the middle for a different base64 letter. Length and alphabet stay
  // valid, so the fault lies in the decoded data and not in the text.
  damaged[good.size() / 2] = damaged[good.size() / 2] == 'Q' ? 'R' : 'Q';

  const struct {
    const char* name;
    std::string text;
    // Null stands for UI text 2568, expected when the input has no begin line at all. Once a begin
    // line was seen, the newer-version message is expected.
    const wchar_t* message;
  } cases[] = {
      {"no begin", "Version 3\r\nAAAleNpjZlR0sHigxwAFjEAAJJiZGbiAHAYGZmbGFHl5ADl+Amw=\r\nEnd Zandrel\r\n", nullptr},
      {"nothing at all", "", nullptr},
      {"begin only", "> Begin Zandrel\r\n", kNewerVersionText},
      {"no version item", "Begin Zandrel\r\nAAAleNpjZlR0sHigxwAFjEAAJJiZGbiAHAYGZmbGFHl5ADl+Amw=\r\nEnd Zandrel\r\n", kNewerVersionText},
      {"no end", "Begin Zandrel\r\nVersion 3\r\n" + good + "\r\n", kNewerVersionText},
      {"end before the body", "Begin Zandrel\r\nVersion 3\r\nEnd Zandrel\r\n", kNewerVersionText},
      {"damaged body", FileWithBody(damaged), kNewerVersionText},
      {"truncated body", FileWithBody(good.substr(0, good.size() - 8)), kNewerVersionText},
      {"newer serial version", FileWithBody(BodyOf(newer)), kNewerVersionText},
      {"a later begin disarms", "Begin Zandrel\r\nVersion Begin\r\n" + good + "\r\nEnd Zandrel\r\n", kNewerVersionText},
      {"older version word without size", "Begin Zandrel\r\nVersion 2000\r\nTestKind 1 1 0\r\n", kNewerVersionText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMessageSink();
    CCourse course(L"Test", L"");
    course.TopBorder = 300;
    AddTestShape(course, 100, 100);
    const std::string before = course.Serialize(false);
    std::istringstream in(c.text);
    EXPECT_FALSE(course.ReadCourseText(in, false));
    EXPECT_EQ(course.Serialize(false), before);
    // The test must stop here if nothing was shown, because the next lines index the first
    // message.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, c.message ? std::wstring(c.message) : GetUiText(2568));
    EXPECT_EQ(ShownMessages()[0].kind, MessageKind::Error);
  }
}

// Uses the same helpers as the failing cases, which shows that those fail through their damage and
// not through the framing.
TEST_F(CourseTextMessages, AGoodReadSaysNothing) {
  CCourse other(L"Test", L"");
  CCourse course(L"Test", L"");
  std::istringstream in(FileWithBody(BodyOf(other.Serialize(false))));
  EXPECT_TRUE(course.ReadCourseText(in, false));
  EXPECT_TRUE(ShownMessages().empty());
}

// Each bad line stands between good ones, so the shapes of size 5, 6 and 7 prove that reading goes
// on after it. Positions must fit a signed 16-bit value: 274 * 120 = 32880 and 3277 * 10 = 32770
// exceed 32767, as does y = 12000 + 175 * 120 = 33000.
TEST_F(CourseTextMessages, BadOlderLinesAreSkippedWithOneWarning) {
  const struct {
    const char* name;
    const char* line;
  } cases[] = {
      {"unknown name", "Barrel 10 10 0"},
      {"no angle", "TestKind 10 10"},
      {"angle far below", "TestKind 10 10 -999"},
      {"x not a number", "TestKind ten 10 0"},
      {"y missing", "TestKind 10"},
      {"x beyond the serial range", "TestKind 274 10 0"},
      {"y beyond the serial range", "TestKind 10 -175 0"},
      {"saturated x", "TestKind 99999999999999999999999 10 0"},
      {"inches beyond the range", "TestKind 0 10 0 (3277 0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMessageSink();
    CCourse course(L"Test", L"");
    std::istringstream in(std::string("Begin Zandrel\r\nVersion 2000\r\nDimensions 120 100\r\n"
                                      "TestKind 10 10 0 5\r\n") +
                          c.line + "\r\nTestKind 20 20 0 6\r\nTestKind 30 30 0 7\r\nEnd Zandrel\r\n");
    EXPECT_TRUE(course.ReadCourseText(in, false));
    const std::vector<CTestShape*> shapes = Shapes(course.shapes);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->size, 5);
    EXPECT_EQ(shapes[2]->size, 7);
    // The read still succeeds, and the skipped line costs one warning instead of an error.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, GetUiText(2576));
    EXPECT_EQ(ShownMessages()[0].kind, MessageKind::Warning);
  }
}

TEST_F(CourseTextMessages, AnOlderFileWithoutItsEndLineKeepsWhatItReadAndWarns) {
  CCourse course(L"Test", L"");
  std::istringstream in("Begin Zandrel\r\nVersion 2000\r\nDimensions 120 100\r\nTestKind 10 10 0\r\nBarrel 1 1 0\r\n");
  // In the older format a missing end line does not fail the read, unlike in version 3. The
  // unknown Barrel line and the missing end together still give one message.
  EXPECT_TRUE(course.ReadCourseText(in, false));
  EXPECT_EQ(course.shapes.size(), 1u);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].kind, MessageKind::Warning);

}

// A closing parenthesis without its opening one is a stray character: the
// lengths before it are whole feet, so neither the size nor the shapes move.
TEST_F(CourseTextMessages, AClosingParenthesisWithoutItsOpeningOneReadsWholeFeet) {
  CCourse course(L"Test", L"");
  std::istringstream in("Begin Zandrel\r\nVersion 2000\r\nDimensions 50 40 6 6)\r\n"
                        "TestKind 10 10 0 6)\r\nTestKind 20 20 0 7 (6 6)\r\nEnd Zandrel\r\n");
  EXPECT_TRUE(course.ReadCourseText(in, false));
  // 50 * 120 = 6000 and 40 * 120 = 4800; inches taken from the stray part would have added 60 to
  // each.
  EXPECT_EQ(course.CourseWidth, 6000);
  EXPECT_EQ(course.CourseHeight, 4800);
  const std::vector<CTestShape*> shapes = Shapes(course.shapes);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0]->placement.x, 1200);
  EXPECT_EQ(shapes[0]->placement.y, 4800 - 1200);
  EXPECT_EQ(shapes[0]->size, 6);
  // This line has both parentheses, so its inches count: 20 * 120 + 6 * 10 = 2460. The y value is
  // measured up from the bottom edge, hence the subtraction.
  EXPECT_EQ(shapes[1]->placement.x, 2460);
  EXPECT_EQ(shapes[1]->placement.y, 4800 - 2460);
  EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace
