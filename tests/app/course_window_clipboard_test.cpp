/*
 * Calls the copy and paste commands of real course windows and examines what reaches the system
 * clipboard: course text with a picture, a bitmap or an equipment list. Expected text comes from
 * writing the course directly, and the expected picture from drawing it directly. The clipboard
 * outlives each test, so a test first puts there what it is going to read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/course_window.h"
#include "core/dc_graphics.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/spec_list.h"
#include "tests/app/course_window_commands_fixture.h"
#include "tests/app/recording_command.h"
#include "tests/support/dib_picture_win32.h"
#include "tests/support/message_box_watcher_win32.h"
#include "tests/toolkit/dialog_driver.h"
#include "toolkit/gui_metrics.h"
#include "app/shape_toolbar.h"

namespace {

using namespace course_window_test;

class Clipboard : public CourseWindowTest {
 protected:
  // A course read from its text into a course of its own.
  static std::unique_ptr<CCourse> ReadBack(const std::string& text) {
    auto course = std::make_unique<CCourse>(L"Read back", L"");
    std::istringstream in(text);
    // The ASSERT macros cannot be used in a function that returns a value, so a failed read is
    // reported and the course is returned all the same.
    EXPECT_TRUE(course->ReadCourseText(in, false));
    return course;
  }
};

// The share of pixels of a that no pixel of b within one pixel matches.
double UnmatchedShare(const CDibPicture& a, const CDibPicture& b, int32_t width, int32_t height) {
  // One pixel of shift is forgiven, but the measure works in one direction only: something drawn
  // in b alone can go unnoticed. Callers therefore compare both ways round.
  int64_t unmatched = 0;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t colour = a.At(x, y);
      bool found = false;
      for (int32_t dy = -1; dy <= 1 && !found; ++dy)
        for (int32_t dx = -1; dx <= 1 && !found; ++dx) {
          const int32_t nx = x + dx, ny = y + dy;
          found = nx >= 0 && ny >= 0 && nx < width && ny < height && b.At(nx, ny) == colour;
        }
      unmatched += !found;
    }
  return double(unmatched) / (double(width) * height);
}

TEST_F(Clipboard, CopyWithNothingSelectedPutsTheWholeCourseAsTextAndPicture) {
  CCourseWindow* window = OpenFilled(L"Copy", 8);
  CCourse& course = window->GetCourse();
  window->OnCopy(2105);

  const std::vector<UINT> formats = ClipboardFormats();
  EXPECT_TRUE(HasFormat(formats, CF_TEXT));
  EXPECT_TRUE(HasFormat(formats, CF_ENHMETAFILE));

  const std::string expected = CourseText(course);
  EXPECT_EQ(expected.rfind("\r\n \r\nBegin Zandrel", 0) == 0 || expected.find("Begin Zandrel") != std::string::npos,
            true);
  const std::string bytes = ClipboardBytes(CF_TEXT);
  // A global memory block may be larger than was asked for, so the clipboard can hold more bytes
  // than the text and its zero. Only the start is compared.
  ASSERT_GE(bytes.size(), expected.size() + 1);
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
  EXPECT_EQ(bytes[expected.size()], '\0');
  EXPECT_EQ(ReadClipboardText(window->GetHandle()), expected);
  const auto back = ReadBack(expected);
  EXPECT_EQ(back->shapes.size(), course.shapes.size());
  // Writing the course that was read back must give the same text again, which shows more than the
  // equal number of shapes.
  EXPECT_EQ(CourseText(*back), expected);
}

TEST_F(Clipboard, ThePictureSpansTheCourseExtentAt1536UnitsPerInch) {
  CCourseWindow* window = OpenFilled(L"Picture", 12);
  CCourse& course = window->GetCourse();
  window->OnCopy(2105);
  const CRect extent = course.GetCourseExtent(true, true);
  const int32_t width = extent.right - extent.left, height = extent.bottom - extent.top;

  HENHMETAFILE picture = nullptr;
  {
    const COpenClipboard clipboard(nullptr);
    ASSERT_TRUE(clipboard.IsOpen());
    const HENHMETAFILE held = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE));
    ASSERT_NE(held, nullptr);
    // The clipboard owns the handle it gives out, and that handle is not to be relied on once the
    // clipboard is closed. The copy belongs to the test, which deletes it after playing it.
    picture = CopyEnhMetaFileW(held, nullptr);
  }
  ASSERT_NE(picture, nullptr);
  ENHMETAHEADER header = {};
  ASSERT_TRUE(GetEnhMetaFileHeader(picture, sizeof header, &header));
  // The frame is in hundredths of a millimetre; a pixel of slack on each
  // side for the device's rounding.
  const int32_t dpi = GetScreenDpi();
  // An inch is 2540 hundredths of a millimetre. At 96 dpi the slack is 5080 / 96 = 52, plus 2, so
  // 54, or about half a millimetre.
  const int32_t slack = 2 * 2540 / dpi + 2;
  // 1536 course units make an inch, so a course 15360 units wide needs a frame of 25400. The
  // product is formed in 64 bits because it can outgrow 32.
  EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, RoundDiv(int64_t(width) * 2540, 1536), slack);
  EXPECT_NEAR(header.rclFrame.bottom - header.rclFrame.top, RoundDiv(int64_t(height) * 2540, 1536), slack);
  EXPECT_NEAR(header.rclFrame.left, 0, slack);
  EXPECT_NEAR(header.rclFrame.top, 0, slack);

  // Played at one pixel per 16 units, it shows what drawing the course
  // there directly shows.
  const int32_t pixelsWide = RoundDiv(int64_t(width) * dpi, 1536);
  const int32_t pixelsHigh = RoundDiv(int64_t(height) * dpi, 1536);
  CDibPicture played(pixelsWide, pixelsHigh), direct(pixelsWide, pixelsHigh);
  ASSERT_TRUE(played.IsValid() && direct.IsValid());
  played.Clear(0x00FF00);
  const RECT target = {0, 0, pixelsWide, pixelsHigh};
  ASSERT_TRUE(PlayEnhMetaFile(played.Dc(), picture, &target));
  {
    CDCGraphics graphics(direct.Dc(), false);
    // Puts the top left corner of the extent at pixel (0, 0), where the picture's frame starts as
    // well. Without this the two images would be offset from each other.
    graphics.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(extent.left, extent.top), dpi, 1536));
    course.Draw(graphics, false, false, true);
  }
  // GDI may hold drawing calls back in a batch. They have to be carried out before the pixels are
  // read from memory.
  GdiFlush();
  DeleteEnhMetaFile(picture);
  // Nothing of the green underneath shows: the picture covers its frame.
  EXPECT_EQ(played.CountInColumn(pixelsWide / 2, 0x00FF00), 0);
  EXPECT_LT(UnmatchedShare(played, direct, pixelsWide, pixelsHigh), 0.01);
  EXPECT_LT(UnmatchedShare(direct, played, pixelsWide, pixelsHigh), 0.01);
}

TEST_F(Clipboard, CopyWithOneShapeSelectedPutsThatShape) {
  CCourseWindow* window = OpenFilled(L"Copy one", 6);
  CCourse& course = window->GetCourse();
  CShape* chosen = *course.shapes.begin();
  chosen->SetSelected(true);
  window->OnCopy(2105);
  const std::string text = ReadClipboardText(window->GetHandle());
  EXPECT_EQ(text, CourseText(course, true));
  const auto back = ReadBack(text);
  // The text matched above could be wrong in the same way on both sides; counting the shapes shows
  // independently that the others stayed out.
  EXPECT_EQ(back->shapes.size(), 1u);
}

TEST_F(Clipboard, CopyAsBitmapPutsAPalettedDibOfTheChosenSize) {
  CCourseWindow* window = OpenFilled(L"Bitmap", 6);
  const CRect extent = window->GetCourse().GetCourseExtent(true, true);
  // The size the dialog starts with. The driver only presses OK, so this percentage is the one
  // used.
  SetSettingInt(L"ClipboardDIBZoomPercent", 50);
  {
    CDialogDriver driver([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
    window->OnCopyBitmap(2107);
  }
  const std::vector<UINT> formats = ClipboardFormats();
  ASSERT_TRUE(HasFormat(formats, CF_DIB));
  const std::string dib = ClipboardBytes(CF_DIB);
  ASSERT_GE(dib.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER header;
  std::memcpy(&header, dib.data(), sizeof header);
  EXPECT_EQ(header.biBitCount, 8);
  // With 8 bits per pixel, a colour count of 0 stands for the full 256.
  EXPECT_TRUE(header.biClrUsed == 256 || header.biClrUsed == 0) << header.biClrUsed;
  // At 100 percent a pixel covers 16 units, so at 50 percent it covers 32: an extent of 16000
  // units gives 16000 * 50 / 1600 = 500 pixels.
  EXPECT_EQ(header.biWidth, RoundDiv(int64_t(extent.right - extent.left) * 50, 1600));
  // A DIB stored from the top row down has a negative height.
  EXPECT_EQ(std::abs(header.biHeight), RoundDiv(int64_t(extent.bottom - extent.top) * 50, 1600));
}

TEST_F(Clipboard, CancellingTheBitmapSizeLeavesTheClipboardAlone) {
  CCourseWindow* window = OpenFilled(L"Bitmap", 3);
  // The length of 5 takes in the closing zero.
  PutClipboardText(window->GetHandle(), std::string("kept", 5));
  {
    CDialogDriver driver([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    window->OnCopyBitmap(2107);
  }
  EXPECT_FALSE(HasFormat(ClipboardFormats(), CF_DIB));
  EXPECT_EQ(ReadClipboardText(window->GetHandle()), "kept");
}

TEST_F(Clipboard, CopyListPutsTheEquipmentListOfTheSelectionOrTheCourse) {
  CCourseWindow* window = OpenFilled(L"List", 7);
  CCourse& course = window->GetCourse();
  for (bool selected : {false, true}) {
    if (selected) (*course.shapes.begin())->SetSelected(true);
    window->OnCopyList(2109);
    std::wostringstream expected;
    course.WriteEquipmentList(expected, selected);
    const std::string bytes = ClipboardBytes(CF_UNICODETEXT);
    // The block holds UTF-16 text and may be longer than what was written, so the comparison below
    // stops at the first zero.
    const std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    EXPECT_EQ(text.substr(0, text.find(L'\0')), expected.str()) << selected;
    EXPECT_FALSE(expected.str().empty());
  }
}

TEST_F(Clipboard, PasteReplacesOnlyAFreshUntitledCourse) {
  // The text of a UKC course of another size with three jumps.
  CCourse source(L"Source", L"");
  FillCourse(source, kUkc, 20000, 16000, 3);
  const std::string text = CourseText(source);

  const struct {
    // A paste replaces the course only when it has neither a change nor a path. Each of the other
    // two cases breaks just one of these conditions.
    const char* what;
    bool edited;
    const wchar_t* path;
    bool replaced;
  } cases[] = {{"fresh", false, L"", true},
               {"edited", true, L"", false},
               {"saved", false, L"C:\\courses\\saved.vuv", false}};
  for (const auto& c : cases) {
    auto* course = new CCourse(L"Target", c.path);
    course->SetSpecList(kAkc);
    course->SetCourseSize(9000, 7000);
    // A replacing read keeps what the course holds, and an untouched new
    // course holds nothing.
    if (c.edited || c.path[0] != 0) Place(*course, 200, 3000, 3000);
    // Setting up the course may itself count as a change. Clearing the count leaves the next
    // statement as the only thing that marks a course as edited.
    course->ResetChangeCount(true);
    if (c.edited) course->changeCount = 1;
    const size_t before = course->shapes.size();
    CCourseWindow* window = Open(course);
    PutClipboardText(window->GetHandle(), text + '\0');
    CStateCommand paste(2111);
    UpdatePaste(&paste);
    EXPECT_TRUE(paste.IsEnabled());
    window->OnPaste(2111);
    if (c.replaced) {
      EXPECT_EQ(course->specList, &GetSpecList(kUkc)) << c.what;
      EXPECT_EQ(course->CourseWidth, 20000) << c.what;
      EXPECT_EQ(course->CourseHeight, 16000) << c.what;
      EXPECT_EQ(course->shapes.size(), source.shapes.size()) << c.what;
    } else {
      EXPECT_EQ(course->specList, &GetSpecList(kAkc)) << c.what;
      EXPECT_EQ(course->CourseWidth, 9000) << c.what;
      // The paste added the shapes to those already there, while the course kept its own size and
      // spec list.
      EXPECT_EQ(course->shapes.size(), before + source.shapes.size()) << c.what;
      // What came in is selected, what was there is not.
      EXPECT_EQ(size_t(course->CountSelected()), source.shapes.size()) << c.what;
    }
    // The toolbar has to follow the course in both outcomes, also when the paste has just changed
    // the spec list.
    EXPECT_EQ(GetShapeToolbar().GetCurrentSpecList(), course->specList) << c.what;
  }
}

TEST_F(Clipboard, PastingGarbageShowsTheReadersMessageAndChangesNothing) {
  CCourseWindow* window = OpenFilled(L"Garbage", 4);
  CCourse& course = window->GetCourse();
  const std::string before = CourseText(course);
  // The 22 bytes are 21 characters and the closing zero.
  PutClipboardText(window->GetHandle(), std::string("Not a course at all\r\n", 22));
  CMessageBoxWatcher boxes;
  window->OnPaste(2111);
  EXPECT_EQ(boxes.Texts().size(), 1u);
  EXPECT_EQ(CourseText(course), before);
  // A paste that fails must not leave the course marked as changed either.
  EXPECT_FALSE(course.IsModified());
}

TEST_F(Clipboard, TextIsReadNoFurtherThanItsBlock) {
  CCourseWindow* window = OpenFilled(L"Block", 1);
  const HWND owner = window->GetHandle();
  const struct {
    std::string put, read;
  } cases[] = {
      {std::string("ab\0cd", 5), "ab"},  // stops at the first zero
      {std::string("\0", 1), ""},
  };
  for (const auto& c : cases) {
    PutClipboardText(owner, c.put);
    EXPECT_EQ(ReadClipboardText(owner), c.read);
  }
  // Without a zero of its own the text ends with its block. (Wine closes
  // such a block with a zero in its last byte, so the last letter may go.)
  for (size_t size : {13u, 4096u, 70001u}) {
    std::string put(size, 'x');
    // Every seventh character differs from the filling: position 7 holds h and position 28 holds
    // c. Text read from the wrong place would therefore not match.
    for (size_t i = 0; i < size; i += 7) put[i] = 'a' + char(i % 26);
    PutClipboardText(owner, put);
    const std::string read = ReadClipboardText(owner);
    // The result may be one character short but never longer than the block, so reading beyond its
    // end would be noticed.
    EXPECT_GE(read.size() + 1, size) << size;
    EXPECT_LE(read.size(), size) << size;
    EXPECT_EQ(put.compare(0, read.size(), read), 0) << size;
  }
  {
    // The inner block closes the clipboard again before the calls below need it.
    const COpenClipboard clipboard(owner);
    EmptyClipboard();
  }
  CStateCommand paste(2111);
  UpdatePaste(&paste);
  EXPECT_FALSE(paste.IsEnabled());
  EXPECT_EQ(ReadClipboardText(owner), "");
}

TEST_F(Clipboard, ACourseCopiedInOneWindowPastedIntoAnotherMatches) {
  CCourseWindow* from = OpenFilled(L"From", 9, kUkc);
  // The target is untitled and untouched, so the paste replaces it, size and spec list included.
  // Pasting into a course already in use would only add shapes, and the two texts would differ.
  CCourseWindow* to = Open(new CCourse(L"To", L""));
  from->OnCopy(2105);
  to->OnPaste(2111);
  EXPECT_EQ(CourseText(to->GetCourse()), CourseText(from->GetCourse()));
}

}  // namespace
