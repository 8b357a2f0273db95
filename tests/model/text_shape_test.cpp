/*
 * Exercises the text kind from each source a text can come from: the dialog, the stored record and
 * the quoted strings of older course files. CText keeps an encoded string, a live document and a
 * box size that must agree, so most tests change one source and compare the others. ExpectSound
 * gathers the rules that hold whatever was read, and many tests end with it. The fixture gives
 * each test its own settings key, since the display mode found there decides font sizes, and a
 * dialog bridge to the CShapeDlg defined here. Drawing is checked through recorded calls.
 */
#include "model/text_shape.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/serial.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/set_up_options.h"
#include "model/shape_type.h"
#include "tests/support/recording_graphics.h"

// What the text dialog shows and what the user left in it.
class CShapeDlg {
 public:
  std::string formattedText;
  bool showBox = false;
  bool hidable = false;
  // Stays -1 until proposeBorder is called, so a test can tell that no border was proposed.
  int32_t border = -1;
};

namespace {

// Copies character by character, which is right for the plain ASCII names of the tests.
std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Settings of each test's own, new for every run, and the dialog bridge of
// the stand-in above.
class TextTest : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    // The clock reading makes the key new for each run, so no setting left by an earlier run can
    // be read. If the key cannot be opened, the assertion fails and the test body does not run.
    const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Text\\" + Widen(info->name()) +
                              L"." + std::to_wstring(run)),
              0);
    // Written out so that texts keep their own sizes; only the display mode test sets it to 1.
    SetSettingInt(L"VelloranMode", 0);
    CTextDlgAccess access;
    access.put = [](CShapeDlg& dialog, const std::string& text, bool showBox, bool hidable) {
      dialog.formattedText = text;
      dialog.showBox = showBox;
      dialog.hidable = hidable;
    };
    // Separate from put because a border is proposed only for some texts. The take function hands
    // back whatever border is in the dialog by then.
    access.proposeBorder = [](CShapeDlg& dialog, int32_t border) { dialog.border = border; };
    access.take = [](CShapeDlg& dialog) {
      CTextDlgValues values;
      values.formattedText = dialog.formattedText;
      values.showBox = dialog.showBox;
      values.hidable = dialog.hidable;
      values.borderPlacement = dialog.border;
      return values;
    };
    SetTextDlgAccess(access);
  }
  void TearDown() override {
    SetTextDlgAccess({});
    CloseSettingsKey();
  }

  // An imperial course of 1440 by 1200 inches.
  static std::unique_ptr<CCourse> MakeCourse() {
    // Ten units make an inch here, so 1440 inches become 14400 units. The wrap widths and border
    // positions expected below are derived from these two sizes.
    auto course = std::make_unique<CCourse>(L"Test", L"");
    course->Metric = false;
    course->CourseWidth = 14400;
    course->CourseHeight = 12000;
    return course;
  }
};

// The stored form of paragraphs of one size, wrapped at the given width.
std::string Encoded(const std::wstring& text, int32_t size, int32_t wrap, bool shrink = true) {
  CFmtTextDoc document(size, 360);
  // The wrap width and the shrink flag travel inside the encoded string. AddText passes nothing
  // else about the layout, yet a text encoded at 1000 without shrinking gets a box of 1280.
  document.SetWrapWidth(wrap);
  document.SetShrinkToFit(shrink);
  document.InsertText(text);
  // Sets the size over the whole document, so the encoding has a single size from start to end.
  document.SelectAll();
  document.SetFontSize(size);
  return document.Encode(0, document.GetLength());
}

CText* NewText(CCourse* course, const CPlacement& placement) {
  CShapeType* type = FindShapeTypeById(310);
  // Relies on kind 310 creating a CText. The caller owns the result until it is inserted into a
  // course.
  auto* text = static_cast<CText*>(type->CreateShape());
  text->Setup(course, type, placement, kOrdinary);
  return text;
}

// A text as its tool dialog leaves it, placed on the course.
CText* AddText(CCourse& course, const CPlacement& placement, const std::string& encoded,
               bool showBox = true, bool hidable = false) {
  CText* text = NewText(&course, placement);
  CTextDlgValues values;
  values.formattedText = encoded;
  values.showBox = showBox;
  values.hidable = hidable;
  // Fills the document and the box before the course sees the text, so the bounds are worked out
  // from the final size.
  text->StoreValues(values);
  course.InsertShape(text);
  text->UpdateBounds();
  return text;
}

std::string Stored(CText& text) {
  COutSerial out(64);
  text.Serialize(out);
  return out.GetData();
}

std::unique_ptr<CText> ReadText(CCourse* course, const std::string& bytes) {
  // The record holds no position, so the text is given one here, and Setup has run before anything
  // is read.
  std::unique_ptr<CText> text(NewText(course, CPlacement(1000, 1000, CAngle())));
  CInSerial in(bytes);
  text->Serialize(in);
  return text;
}

// What any text must hold whatever it was read from: an even box around
// the margins, and a format within the dialog's ranges.
void ExpectSound(CText& text) {
  // Positions and handles use half of the box, so an odd size would lose a unit when halved.
  EXPECT_EQ(text.boxWidth % 2, 0);
  EXPECT_EQ(text.boxHeight % 2, 0);
  // The margins alone: 140 at the left and right, 100 above and 92 below. A box can shrink to them
  // but no further.
  EXPECT_GE(text.boxWidth, 280);
  EXPECT_GE(text.boxHeight, 192);
  EXPECT_GE(text.document.GetWrapWidth(), CText::kMinWrapWidth);
  EXPECT_LE(text.document.GetWrapWidth(), CText::kMaxWrapWidth);
  for (int32_t p = 0; p < text.document.GetLength(); ++p) {
    // Reads the size of one character by selecting it. This moves the text's selection, so a test
    // that cares about the selection must look at it before calling ExpectSound.
    text.document.SetSelection(p, p + 1, false);
    EXPECT_GE(text.document.GetFontSize(), CText::kMinFontSize) << p;
    EXPECT_LE(text.document.GetFontSize(), CText::kMaxFontSize) << p;
  }
  EXPECT_EQ(text.placement.angle, CAngle());
  // What is stored reads back as the same document.
  COutSerial out(64);
  text.Serialize(out);
  // Given the same course and kind as the text, so that reading works under the same conditions.
  // The encodings are compared rather than the bytes, which covers the characters and their
  // formats.
  CText again;
  again.Setup(text.course, text.type, text.placement, kOrdinary);
  CInSerial in(out.GetData());
  again.Serialize(in);
  EXPECT_EQ(again.document.Encode(0, again.document.GetLength()),
            text.document.Encode(0, text.document.GetLength()));
}

std::vector<std::string> TextCalls(const CRecordingGraphics& graphics) {
  std::vector<std::string> calls;
  for (const std::string& call : graphics.calls)
    if (call.rfind("text ", 0) == 0) calls.push_back(call);
  return calls;
}

// The text and the left and baseline of a recorded text run.
struct CRun {
  std::string text;
  int32_t x;
  int32_t baseline;
};

CRun ParseRun(const std::string& call) {
  // Drops the leading "text " and reads the rest word by word: the text, four rectangle numbers,
  // the left and the baseline. It works only for runs without spaces.
  std::istringstream words(call.substr(5));
  CRun run;
  int32_t l, t, r, b;
  words >> run.text >> l >> t >> r >> b >> run.x >> run.baseline;
  return run;
}

TEST_F(TextTest, TheKindIsAMovableTextWithFourCornerHandles) {
  CShapeType* type = FindShapeTypeByCommand(2508);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type, FindShapeTypeById(310));
  EXPECT_EQ(type, FindShapeTypeByName("Text"));
  // No choice: placing a text always opens the dialog.
  EXPECT_FALSE(type->HasEditOnCreate());
  EXPECT_TRUE(type->GetEditOnCreate());
  type->SetEditOnCreate(false);
  EXPECT_TRUE(type->GetEditOnCreate());

  std::unique_ptr<CCourse> course = MakeCourse();
  // Without shrinking the layout keeps its wrap width, so the box is 1000 + 2 * 140 = 1280 wide
  // and the corners lie 640 to either side.
  CText* text = AddText(*course, CPlacement(5000, 5000, CAngle()), Encoded(L"Hi", 240, 1000, false));
  EXPECT_EQ(text->GetHandleMode(), kMoveOnly);
  EXPECT_EQ(text->GetCategory(), 1);
  ASSERT_EQ(text->GetHandleCount(), 4);
  EXPECT_EQ(text->boxWidth, 1280);
  const int32_t e = text->boxHeight / 2;
  // Left corners before right ones, upper before lower, with y growing downwards. The index is the
  // handle's number, so the order matters to any code that drags one.
  const CPoint corners[] = {{-640, -e}, {-640, e}, {640, -e}, {640, e}};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(text->GetHandle(i), corners[i]) << i;
  EXPECT_FALSE(text->IsAnnotation());
  text->hidable = true;
  EXPECT_TRUE(text->IsAnnotation());
}

TEST_F(TextTest, TheBoxAddsTheMarginsAndIsMadeEven) {
  // Without shrinking the layout is exactly the wrap width wide.
  for (const auto& c : {std::pair{1000, 1280}, std::pair{1001, 1282}, std::pair{600, 880}}) {
    // 1001 + 280 gives 1281, which is rounded up to 1282; the other two widths are even already.
    CFmtTextDoc document(240, 360);
    document.SetWrapWidth(c.first);
    document.InsertText(L"word");
    int32_t width = 0, height = 0;
    CText::MeasureTextBox(document, width, height);
    EXPECT_EQ(width, c.second) << c.first;
    const int32_t textHeight = document.GetHeight();
    // The vertical margins add up to 192, which is even, so only an odd text height needs the
    // extra unit.
    EXPECT_EQ(height, textHeight + 192 + textHeight % 2) << c.first;
  }
  // Heights of both parities meet the rounding.
  bool odd = false, even = false;
  for (int32_t size = 60; size < 80; ++size) {
    CFmtTextDoc document(size, 360);
    document.InsertText(L"x");
    (document.GetHeight() % 2 != 0 ? odd : even) = true;
    int32_t width = 0, height = 0;
    CText::MeasureTextBox(document, width, height);
    EXPECT_EQ(height % 2, 0) << size;
  }
  // Makes sure the loop met both cases. If the font gave only even heights, the rounding would
  // have gone untested.
  EXPECT_TRUE(odd && even);
}

TEST_F(TextTest, TheDefaultFormatWrapsAtWholeMetresOrTenFeetOfTheCourse) {
  // The margins of 280 come off the course width first, and the rest is cut to whole steps. On an
  // imperial course a step is 1200: 14400 leaves 14120, so 11 steps make 13200. A width of 1480
  // leaves exactly one step, while 1479 leaves none and falls back to 600. A metre is about 393.7
  // units: 1200 leaves 920, so two metres make 787. The 600 is a minimum, as 700 shows in metres,
  // but a course only 500 wide holds it to 500.
  const struct {
    bool metric;
    int32_t width;
    int32_t wrap;
  } cases[] = {
      {false, 30000, 28800}, {false, 14400, 13200}, {false, 1480, 1200}, {false, 1479, 600},
      {false, 500, 500},     {true, 30000, 29527},  {true, 11811, 11417}, {true, 1200, 787},
      {true, 700, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    std::unique_ptr<CCourse> course = MakeCourse();
    course->Metric = c.metric;
    course->CourseWidth = c.width;
    // Starts from values that no case expects, so a setting the function forgot would show up.
    CFmtTextDoc document(999, 999);
    document.InsertText(L"old");
    CText::SetDefaultTextFormat(document, *course);
    EXPECT_EQ(document.GetWrapWidth(), c.wrap);
    EXPECT_EQ(document.GetTabWidth(), 360);
    EXPECT_TRUE(document.IsShrinkToFit());
    EXPECT_EQ(document.GetCaret(), 0);
    document.SelectAll();
    EXPECT_TRUE(document.IsFontSizeUniform());
    EXPECT_EQ(document.GetFontSize(), 240);
  }
}

TEST_F(TextTest, TheDisplayModeSizesEveryTextAlike) {
  std::unique_ptr<CCourse> course = MakeCourse();
  // Turns the mode on before the document is formatted; the default size then becomes 280 instead
  // of 240.
  SetSettingInt(L"VelloranMode", 1);
  CFmtTextDoc document(999, 999);
  CText::SetDefaultTextFormat(document, *course);
  EXPECT_EQ(document.GetFontSize(), 280);

  // A stored text of another size is read at the mode's size, and stored so.
  const std::string small = Encoded(L"Note", 100, 1200);
  CText written;
  written.formattedText = small;
  // The record takes its string from formattedText but its wrap width from the document, so a text
  // built by hand needs both.
  written.document.SetWrapWidth(1200);
  std::unique_ptr<CText> read = ReadText(course.get(), Stored(written));
  // The string is rewritten along with the document, so saving the course afterwards stores the
  // mode's size.
  EXPECT_NE(read->formattedText, small);
  read->document.SelectAll();
  EXPECT_TRUE(read->document.IsFontSizeUniform());
  EXPECT_EQ(read->document.GetFontSize(), 280);
  ExpectSound(*read);
}

TEST_F(TextTest, ASmallTextIsStoredAsItsEncodingWrapWidthAndFlags) {
  std::unique_ptr<CCourse> course = MakeCourse();
  const std::string encoded = Encoded(L"Hi", 240, 600);
  // Bytes from 28 to 31 are quoted in a record. This makes sure the encoding has none, so the
  // stored bytes can be compared literally.
  for (char c : encoded) ASSERT_TRUE(uint8_t(c) < 28 || uint8_t(c) > 31);  // no quoting below
  CText* text = AddText(*course, CPlacement(5000, 5000, CAngle()), encoded, true, false);
  const std::string bytes = Stored(*text);
  // The string ends with 0x1d. The wrap width follows with its low byte first, 0x58 and 0x02 for
  // 600, then the box flag and the hidable flag. The length of 4 is needed because the last byte
  // is zero and would otherwise end the literal early.
  EXPECT_EQ(bytes, encoded + "\x1d" + std::string("\x58\x02\x01\x00", 4));

  std::unique_ptr<CText> read = ReadText(course.get(), bytes);
  EXPECT_EQ(read->formattedText, encoded);
  // The document closes its last paragraph too, so the plain text ends with a line break that was
  // not typed.
  EXPECT_EQ(read->document.GetPlainText(0, read->document.GetLength()), L"Hi\r\n");
  EXPECT_EQ(read->document.GetWrapWidth(), 600);
  EXPECT_EQ(read->boxWidth, text->boxWidth);
  EXPECT_EQ(read->boxHeight, text->boxHeight);
  EXPECT_TRUE(read->showBox);
  EXPECT_FALSE(read->hidable);
  EXPECT_EQ(Stored(*read), bytes);
  ExpectSound(*read);

  text->hidable = true;
  text->showBox = false;
  read = ReadText(course.get(), Stored(*text));
  EXPECT_FALSE(read->showBox);
  EXPECT_TRUE(read->hidable);
}

TEST_F(TextTest, FormatsBeyondTheDialogsRangesAreHeldToThem) {
  const struct {
    int32_t size, wrap;
    int32_t readSize, readWrap;
  } cases[] = {
      {20, 100, 60, 600},
      {1500, 31000, 1200, 30000},
      {-40, -5, 60, 600},
      {0, 0, 60, 600},
      {240, 1200, 240, 1200},
  };
  std::unique_ptr<CCourse> course = MakeCourse();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    CText written;
    // Sets the members directly, because the aim is a record that holds values beyond the ranges.
    written.formattedText = Encoded(L"One\nTwo", c.size, c.wrap);
    written.document.SetWrapWidth(c.wrap);
    // Reading is what applies the limits: sizes are held to 60 to 1200 and wrap widths to 600 to
    // 30000, so 20 becomes 60 and 31000 becomes 30000.
    std::unique_ptr<CText> read = ReadText(course.get(), Stored(written));
    read->document.SelectAll();
    EXPECT_TRUE(read->document.IsFontSizeUniform());
    EXPECT_EQ(read->document.GetFontSize(), c.readSize);
    EXPECT_EQ(read->document.GetWrapWidth(), c.readWrap);
    EXPECT_EQ(read->document.GetPlainText(0, read->document.GetLength()), L"One\r\nTwo\r\n");
    ExpectSound(*read);
    // The stored form is the sound one from now on.
    EXPECT_EQ(ReadText(course.get(), Stored(*read))->formattedText, read->formattedText);
  }
}

// Only the characters beyond the ranges change size, and the text is left
// as a read leaves it: nothing selected, the caret at the start in the
// first character's format.
TEST_F(TextTest, HoldingSizesToTheRangeChangesOnlyTheCharactersBeyondIt) {
  const struct {
    int32_t from, to, size;
  } runs[] = {{0, 1, 20}, {3, 5, 2000}, {6, 8, 40}};
  // A line break takes one position, so a and b are at 0 and 1, c and d at 3 and 4, and e at 6
  // with the closing break at 7. Positions 1, 2 and 5 keep the 240 and must come through
  // unchanged.
  CFmtTextDoc source(240, 360);
  source.SetWrapWidth(2400);
  source.InsertText(L"ab\ncd\ne");
  for (const auto& run : runs) {
    source.SetSelection(run.from, run.to, false);
    source.SetFontSize(run.size);
  }
  std::unique_ptr<CCourse> course = MakeCourse();
  CText written;
  written.formattedText = source.Encode(0, source.GetLength());
  written.document.SetWrapWidth(2400);
  std::unique_ptr<CText> read = ReadText(course.get(), Stored(written));
  CFmtTextDoc& document = read->document;

  // Checked before the loop further down, which moves the selection.
  EXPECT_EQ(document.GetSelectionStart(), 0);
  EXPECT_EQ(document.GetSelectionEnd(), 0);
  EXPECT_FALSE(document.IsCaretAtStart());
  // The first character was stored at 20 and is held to 60, and the caret takes up the corrected
  // size.
  EXPECT_EQ(document.GetFontSize(), 60);
  EXPECT_EQ(document.GetDirtyRect(), CRect(0, 0, 1334, 1725));
  CRecordingGraphics graphics;
  document.Draw(graphics);
  // With nothing selected the document must draw its text without beginning any path.
  for (const std::string& call : graphics.calls) EXPECT_NE(call.rfind("begin", 0), 0u) << call;

  std::vector<int32_t> sizes;
  for (int32_t p = 0; p < document.GetLength(); ++p) {
    document.SetSelection(p, p + 1, false);
    sizes.push_back(document.GetFontSize());
  }
  EXPECT_EQ(sizes, (std::vector<int32_t>{60, 240, 240, 1200, 1200, 240, 60, 60}));
  // What is stored is the text as held.
  const struct {
    int32_t from, to, size;
  } held[] = {{0, 1, 60}, {3, 5, 1200}, {6, 8, 60}};
  // Applies the expected corrections to the source by hand. Equal encodings then show that nothing
  // else in the text was altered.
  for (const auto& run : held) {
    source.SetSelection(run.from, run.to, false);
    source.SetFontSize(run.size);
  }
  EXPECT_EQ(read->formattedText, source.Encode(0, source.GetLength()));
}

TEST_F(TextTest, CutAndDamagedRecordsReadAsSoundTexts) {
  std::unique_ptr<CCourse> course = MakeCourse();
  CText* text = AddText(*course, CPlacement(5000, 5000, CAngle()),
                        Encoded(L"Two\nlines\x10", 240, 2400), true, true);
  const std::string bytes = Stored(*text);
  // Tries each shorter length, from an empty record to one that lacks only its last byte.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::unique_ptr<CText> read = ReadText(course.get(), bytes.substr(0, cut));
    ExpectSound(*read);
  }
  for (size_t at = 0; at < bytes.size(); ++at) {
    // Each byte is replaced in turn by a value with only the high bit set, by zero and by the
    // largest 7-bit value, so the string, its end mark, the width and the flags are all hit.
    for (char value : {'\x80', '\x00', '\x7f'}) {
      SCOPED_TRACE(testing::Message() << at << " " << int(value));
      std::string damaged = bytes;
      damaged[at] = value;
      std::unique_ptr<CText> read = ReadText(course.get(), damaged);
      ExpectSound(*read);
      // Whatever was read stores and reads back as itself.
      const std::string again = Stored(*read);
      // One read may correct a damaged record, but a second must change nothing more, or a course
      // would alter with each save.
      EXPECT_EQ(Stored(*ReadText(course.get(), again)), again);
    }
  }
}

TEST_F(TextTest, OlderQuotedStringsBecomeParagraphs) {
  // A line holds a box flag, the quoted strings and then letters for the alignment. Without a
  // letter, two strings under flag 0 come out centred (1) and a single one at the left (0); L and
  // C override that. A missing flag or one of -1 gives a box. In the octal row \101 is 65, the
  // letter A, and \501 is 321, which less 256 is 65 again; \351 is 233, the same character as the
  // raw byte after it.
  const struct {
    const char* line;
    const wchar_t* text;
    bool showBox;
    int32_t alignment;
  } cases[] = {
      {" 1 \"Hello\"", L"Hello", true, 0},
      {" 0 \"one\" \"two\"", L"one\r\ntwo", false, 1},
      {" 0 \"one\" \"two\" L", L"one\r\ntwo", false, 0},
      {" 0 \"one\" C", L"one", false, 1},
      // No flag at all: a box, and the strings still read.
      {" \"one\"", L"one", true, 0},
      {" -1 \"one\"", L"one", true, 0},
      {"", L"", true, 0},
      // Escapes: quote, backslash, octal (taken modulo 256), Latin-1 bytes.
      {" 0 \"say \\\"hi\\\" \\\\\"", L"say \"hi\" \\", false, 0},
      {" 0 \"\\101\\501\\351\xe9\"", L"AA\u00e9\u00e9", false, 0},
      // What does not fit ends the list; an unfinished string is dropped.
      {" 0 \"one\" | \"two\" C", L"one", false, 1},
      {" 0 \"one\" x \"two\"", L"one", false, 0},
      {" 0 \"one\" \"tw", L"one", false, 0},
      {" 0 \"one\" \"a\\9\" \"b\"", L"one", false, 0},
      {" 0 \"one\" \"a\\18\" \"b\"", L"one", false, 0},
      {" 0 \"one\" \"a\\q\"", L"one", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<CCourse> course = MakeCourse();
    CAngle angle;
    // The line's placement is turned on purpose, to show below that the text comes out upright.
    angle.Set(90);
    std::unique_ptr<CText> text(NewText(course.get(), CPlacement(3000, 4000, angle)));
    std::istringstream line(c.line);
    text->LoadLegacy(L"Text", line);
    // Each paragraph closes with a line break, so a line without strings still gives one empty
    // paragraph.
    const std::wstring expected = std::wstring(c.text) + L"\r\n";
    EXPECT_EQ(text->document.GetPlainText(0, text->document.GetLength()), expected);
    EXPECT_EQ(text->showBox, c.showBox);
    EXPECT_FALSE(text->hidable);
    text->document.SelectAll();
    EXPECT_TRUE(text->document.IsAlignmentUniform());
    EXPECT_EQ(text->document.GetAlignment(), c.alignment);
    // The default for this course: 14400 less the margins, cut to whole steps of 1200.
    EXPECT_EQ(text->document.GetWrapWidth(), 13200);
    // Neither header nor footer: it stays where the line put it, upright.
    EXPECT_EQ(text->placement, CPlacement(3000, 4000, CAngle()));
    EXPECT_EQ(course->TopBorder, 0);
    EXPECT_EQ(course->BottomBorder, 0);
    ExpectSound(*text);
  }
}

TEST_F(TextTest, OlderLinesWithAnyByteReadAsSoundTexts) {
  std::unique_ptr<CCourse> course = MakeCourse();
  for (int32_t byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string raw(1, char(byte));
    // Three octal digits, highest first: 233 becomes 3, 5, 1. The final zero ends the array so
    // that it can be turned into a string.
    const char octal[] = {'\\', char('0' + byte / 64), char('0' + byte / 8 % 8), char('0' + byte % 8), 0};
    // The raw byte stands inside a string in the first line and after one in the second, where the
    // escape takes its place inside. Quotes, backslashes and control characters thus meet the
    // reader in both positions.
    for (const std::string& line : {" 0 \"x" + raw + "y\" \"z\" C", " 1 \"x" + std::string(octal) + "\" " + raw}) {
      std::unique_ptr<CText> text(NewText(course.get(), CPlacement(3000, 4000, CAngle())));
      std::istringstream words(line);
      text->LoadLegacy(L"Text", words);
      ExpectSound(*text);
      // The flag at index 1 marks the line with the escape. Its character must follow the x
      // unchanged; control characters below 32 are checked only for leaving a sound text.
      if (line[1] == '1' && byte >= 32) {
        EXPECT_EQ(text->document.GetCharAt(1), byte);
      }
    }
  }
}

TEST_F(TextTest, OlderHeadersAndFootersGrowTheirBorder) {
  const struct {
    const char* line;
    bool centred;
    bool footer;
  } cases[] = {
      {" 1 \"Title\" \"Second\" C F", true, true},
      {" 1 \"Title\" H", false, false},
      {" 0 \"Title\" C H", true, false},
      {" 0 \"Title\" \"Second\" L F", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::unique_ptr<CCourse> course = MakeCourse();
    std::unique_ptr<CText> text(NewText(course.get(), CPlacement(3000, 4000, CAngle())));
    std::istringstream line(c.line);
    text->LoadLegacy(L"Text", line);
    const int32_t h = text->boxHeight;
    // A header or footer drops its box even where the flag asks for one.
    EXPECT_FALSE(text->showBox);
    // A centred text sits at half the course width, 14400 / 2 = 7200. Otherwise its left edge
    // meets the course's left edge, so its centre is half a box in.
    EXPECT_EQ(text->placement.x, c.centred ? 7200 : text->boxWidth / 2);
    // The box touches the course from outside: a footer's centre is half a box below 12000, a
    // header's half a box above 0. The position on the line is ignored.
    EXPECT_EQ(text->placement.y, c.footer ? 12000 + h / 2 : -(h / 2));
    // Only the border that holds the text grows, by exactly the height of the box.
    EXPECT_EQ(course->BottomBorder, c.footer ? h : 0);
    EXPECT_EQ(course->TopBorder, c.footer ? 0 : h);
    text->document.SelectAll();
    EXPECT_EQ(text->document.GetAlignment(), c.centred ? 1 : 0);
    ExpectSound(*text);
  }
}

TEST_F(TextTest, AnOlderCourseFileReadsItsFooter) {
  std::unique_ptr<CCourse> course = MakeCourse();
  std::istringstream file(
      "Begin Zandrel\r\nVersion 2000\r\nDimensions 120 100\r\n"
      "Text 60 50 0 1 \"Novice\" \"Round 2\" C F\r\n"
      "End Zandrel\r\n");
  // Goes through the whole course reader, not LoadLegacy alone. The grown bottom border shows that
  // the letters at the end of the line arrived there.
  ASSERT_TRUE(course->ReadCourseText(file, false));
  ASSERT_EQ(course->shapes.size(), 1u);
  CShape* shape = *course->shapes.begin();
  ASSERT_EQ(shape->type, FindShapeTypeById(310));
  auto* text = static_cast<CText*>(shape);
  EXPECT_EQ(text->document.GetPlainText(0, text->document.GetLength()), L"Novice\r\nRound 2\r\n");
  EXPECT_EQ(course->BottomBorder, text->boxHeight);
  EXPECT_EQ(text->placement.x, 7200);
}

TEST_F(TextTest, TheGroundIsTheBoxOrBesideTheCourseOnlyTheText) {
  // Without a box the placement decides, and the course runs from 0 up to but not including its
  // size: y 11999 is inside, while 12000, x 14400 and x -1 are outside. A visible box is filled
  // whole even beside the course.
  const struct {
    CPoint at;
    bool showBox;
    bool wholeBox;
  } cases[] = {
      {{5000, 5000}, true, true},
      {{5000, 5000}, false, true},
      {{5000, 11999}, false, true},
      {{5000, -400}, true, true},
      {{5000, -400}, false, false},
      {{5000, 12000}, false, false},
      {{14400, 5000}, false, false},
      {{-1, 5000}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y << " " << c.showBox);
    std::unique_ptr<CCourse> course = MakeCourse();
    CText* text = AddText(*course, CPlacement(c.at.x, c.at.y, CAngle()),
                          Encoded(L"Hi", 240, 1000, false), c.showBox);
    const int32_t a = text->boxWidth / 2, e = text->boxHeight / 2;
    // Either the full box or the box less its margins of 140 at the sides, 100 above and 92 below.
    // Both are relative to the placement, which is added in the expected calls.
    const CRect area = c.wholeBox ? CRect(-a, -e, a, e) : CRect(140 - a, 100 - e, a - 140, e - 92);
    CRecordingGraphics graphics;
    text->PrepareGraphics(graphics);
    text->Draw(graphics);
    const CPoint p(c.at);
    // The first flag of "begin" is the outline, present only with a visible box; the ground is
    // filled either way.
    const std::vector<std::string> expected = {
        std::string("begin ") + (c.showBox ? "1" : "0") + " 1",
        "move " + std::to_string(p.x + area.left) + " " + std::to_string(p.y + area.top),
        "line " + std::to_string(p.x + area.right) + " " + std::to_string(p.y + area.top),
        "line " + std::to_string(p.x + area.right) + " " + std::to_string(p.y + area.bottom),
        "line " + std::to_string(p.x + area.left) + " " + std::to_string(p.y + area.bottom),
    };
    ASSERT_GE(graphics.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(graphics.calls[i], expected[i]) << i;
    ASSERT_FALSE(graphics.endStates.empty());
    // Compares the last eleven characters of the state kept when the first path ended, the white
    // of the ground.
    EXPECT_EQ(graphics.endStates[0].substr(graphics.endStates[0].size() - 11), "255 255 255");
    // The graphics' placement is the shape's again afterwards.
    EXPECT_EQ(graphics.GetPlacement(), text->placement);
  }
}

TEST_F(TextTest, TextRunsStartInsideTheMargins) {
  std::unique_ptr<CCourse> course = MakeCourse();
  CText* text = AddText(*course, CPlacement(5000, 4000, CAngle()),
                        Encoded(L"First\nSecond", 240, 3000, false));
  CRecordingGraphics graphics;
  text->PrepareGraphics(graphics);
  text->Draw(graphics);
  const std::vector<std::string> calls = TextCalls(graphics);
  ASSERT_EQ(calls.size(), 2u);
  const CRun first = ParseRun(calls[0]), second = ParseRun(calls[1]);
  EXPECT_EQ(first.text, "First");
  EXPECT_EQ(second.text, "Second");
  // The text is not shrunk, so the box is 3000 + 280 wide and the runs start at 5000 - 1640 + 140
  // = 3500.
  const int32_t left = 5000 - text->boxWidth / 2 + 140;
  const int32_t top = 4000 - text->boxHeight / 2 + 100;
  EXPECT_EQ(first.x, left);
  EXPECT_EQ(second.x, left);
  // Each baseline lies within its line, the lines filling the text area.
  const int32_t lineHeight = text->document.GetHeight() / 2;
  EXPECT_GT(first.baseline, top);
  EXPECT_LT(first.baseline, top + lineHeight);
  EXPECT_EQ(second.baseline, first.baseline + lineHeight);
}

TEST_F(TextTest, HidableTextsFollowTheCoursesSwitch) {
  std::unique_ptr<CCourse> course = MakeCourse();
  CText* hidable = AddText(*course, CPlacement(5000, 4000, CAngle()), Encoded(L"Note", 240, 3000), true, true);
  CText* plain = AddText(*course, CPlacement(5000, 8000, CAngle()), Encoded(L"Title", 240, 3000), true, false);
  for (bool show : {true, false}) {
    SCOPED_TRACE(show);
    course->ShowHidableTexts = show;
    for (CText* text : {hidable, plain}) {
      CRecordingGraphics graphics;
      text->PrepareGraphics(graphics);
      text->Draw(graphics);
      // Only one of the four combinations draws nothing: the hidable text while the switch is off.
      EXPECT_EQ(graphics.calls.empty(), text == hidable && !show);
    }
  }
}

TEST_F(TextTest, TheDialogGetsTheTextAndAProposedBorder) {
  // A border is proposed when the text lies beyond that side of the course and no other shape
  // does. The second row has another text above the course as well, so nothing is proposed and the
  // dialog keeps its -1.
  const struct {
    CPoint at;
    CPoint other;  // a second shape outside, or inside the course
    int32_t proposed;
  } cases[] = {
      {{5000, -500}, {5000, 5000}, kTopBorder},
      {{5000, -500}, {9000, -500}, -1},
      {{5000, 12600}, {5000, 5000}, kBottomBorder},
      {{-900, 5000}, {5000, 5000}, kLeftBorder},
      {{15300, 5000}, {5000, 5000}, kRightBorder},
      {{15300, 5000}, {15000, 9000}, -1},
      {{5000, 5000}, {5000, 6000}, -1},
      // Above and left at once: the first that applies.
      {{-900, -500}, {5000, 5000}, kTopBorder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y);
    std::unique_ptr<CCourse> course = MakeCourse();
    const std::string encoded = Encoded(L"Title", 240, 3000);
    CText* text = AddText(*course, CPlacement(c.at.x, c.at.y, CAngle()), encoded, false, true);
    // Added before the dialog is loaded, since the proposal depends on the other shapes.
    AddText(*course, CPlacement(c.other.x, c.other.y, CAngle()), encoded);
    CShapeDlg dialog;
    text->LoadDialog(dialog);
    EXPECT_EQ(dialog.formattedText, text->formattedText);
    EXPECT_FALSE(dialog.showBox);
    EXPECT_TRUE(dialog.hidable);
    EXPECT_EQ(dialog.border, c.proposed);
    // Remembers that the dialog was filled from a placed text, which StoreDialog needs before it
    // moves the text into a border.
    EXPECT_TRUE(text->loadedFromShape);
  }
}

TEST_F(TextTest, AChosenBorderMovesAnEditedTextIntoIt) {
  const struct {
    int32_t border;
    bool fromShape;
    CPoint expected;  // with w and h the new box's halves: in units of them
  } cases[] = {
      {kNoBorder, true, {0, 0}},
      {kTopBorder, true, {0, -1}},
      {kBottomBorder, true, {0, 1}},
      {kLeftBorder, true, {-1, 0}},
      {kRightBorder, true, {1, 0}},
      {9, true, {0, 0}},
      // A new text from the tool stays where it was placed.
      {kTopBorder, false, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.border);
    std::unique_ptr<CCourse> course = MakeCourse();
    CText* text = AddText(*course, CPlacement(5000, 4000, CAngle()), Encoded(L"A", 240, 3000));
    CShapeDlg dialog;
    // Leaving this out makes the text look like a new one from the tool, so the chosen border has
    // no effect.
    if (c.fromShape) text->LoadDialog(dialog);
    // Longer and larger than the old text, so a position worked out from the old box would be
    // wrong.
    dialog.formattedText = Encoded(L"A longer title", 400, 6000);
    dialog.showBox = true;
    dialog.border = c.border;
    text->StoreDialog(dialog);
    EXPECT_EQ(text->formattedText, dialog.formattedText);
    EXPECT_EQ(text->document.GetPlainText(0, text->document.GetLength()), L"A longer title\r\n");
    EXPECT_TRUE(text->showBox);
    int32_t w = 0, h = 0;
    CText::MeasureTextBox(text->document, w, h);
    EXPECT_EQ(text->boxWidth, w);
    EXPECT_EQ(text->boxHeight, h);
    // The text moves only across the chosen border, until its box touches the course from outside:
    // the right border gives x 14400 + w / 2 and leaves y at 4000. An unknown choice such as 9
    // moves nothing.
    const int32_t x = c.expected.x < 0 ? -(w / 2) : c.expected.x > 0 ? 14400 + w / 2 : 5000;
    const int32_t y = c.expected.y < 0 ? -(h / 2) : c.expected.y > 0 ? 12000 + h / 2 : 4000;
    EXPECT_EQ(text->placement, CPlacement(x, y, CAngle()));
  }
}

TEST_F(TextTest, WithoutADialogBridgeTheTextKeepsItsValues) {
  std::unique_ptr<CCourse> course = MakeCourse();
  CText* text = AddText(*course, CPlacement(5000, 4000, CAngle()), Encoded(L"Kept", 240, 3000));
  const std::string before = Stored(*text);
  SetTextDlgAccess({});
  CShapeDlg dialog;
  // Differs from the text in both content and border, so a value taken over by mistake would
  // change the record or the placement.
  dialog.formattedText = Encoded(L"Other", 240, 3000);
  dialog.border = kTopBorder;
  text->LoadDialog(dialog);
  text->StoreDialog(dialog);
  EXPECT_EQ(Stored(*text), before);
  EXPECT_EQ(text->placement, CPlacement(5000, 4000, CAngle()));
}

TEST_F(TextTest, TurningOrFlippingMovesATextButKeepsItUpright) {
  std::unique_ptr<CCourse> course = MakeCourse();
  CText* left = AddText(*course, CPlacement(3000, 4000, CAngle()), Encoded(L"Left", 240, 3000));
  CText* right = AddText(*course, CPlacement(7000, 4000, CAngle()), Encoded(L"Right", 240, 3000));
  course->SelectAll();
  CAngle quarter;
  quarter.Set(90);
  course->RotateSelection(quarter);
  EXPECT_EQ(left->placement.angle, CAngle());
  EXPECT_EQ(right->placement.angle, CAngle());
  // The texts started 4000 apart on one row, so after a quarter turn they share x and are 4000
  // apart in y. The distance is compared without its sign, as the direction of the turn does not
  // matter here.
  EXPECT_EQ(left->placement.x, right->placement.x);
  EXPECT_EQ(std::abs(left->placement.y - right->placement.y), 4000);
  for (bool horizontal : {true, false}) {
    // Taken anew in each round, because the second flip starts from where the first left the text.
    const CPlacement before = left->placement;
    course->Flip(horizontal);
    EXPECT_EQ(left->placement.angle, CAngle()) << horizontal;
    EXPECT_NE(left->placement, before) << horizontal;
  }
}

TEST_F(TextTest, TheSetUpViewDropsHidableTexts) {
  std::unique_ptr<CCourse> course = MakeCourse();
  AddText(*course, CPlacement(5000, 4000, CAngle()), Encoded(L"Note", 240, 3000), true, true);
  CText* title = AddText(*course, CPlacement(5000, 8000, CAngle()), Encoded(L"Title", 240, 3000));
  // Changes this course itself: the title that remains is the same object as before, not a copy.
  course->MakeSetUpView(CSetUpOptions());
  ASSERT_EQ(course->shapes.size(), 1u);
  EXPECT_EQ(*course->shapes.begin(), title);
}

TEST_F(TextTest, ACourseKeepsItsTextsThroughItsSerialForm) {
  std::unique_ptr<CCourse> course = MakeCourse();
  course->TopBorder = 1000;  // a header lies in the border
  AddText(*course, CPlacement(5000, -300, CAngle()), Encoded(L"Header\nline", 300, 4800), false, true);
  const std::string bytes = course->Serialize(false);
  std::unique_ptr<CCourse> copy = MakeCourse();
  ASSERT_TRUE(copy->Deserialize(bytes, false));
  ASSERT_EQ(copy->shapes.size(), 1u);
  auto* text = static_cast<CText*>(*copy->shapes.begin());
  ASSERT_EQ(text->type, FindShapeTypeById(310));
  const CText* original = static_cast<CText*>(*course->shapes.begin());
  EXPECT_EQ(text->formattedText, original->formattedText);
  EXPECT_EQ(text->placement, original->placement);
  EXPECT_EQ(text->boxWidth, original->boxWidth);
  EXPECT_EQ(text->boxHeight, original->boxHeight);
  EXPECT_TRUE(text->hidable);
  EXPECT_FALSE(text->showBox);
  // Storing the copy must give the same bytes, which also covers values not compared one by one
  // above.
  EXPECT_EQ(copy->Serialize(false), bytes);
}

}  // namespace
