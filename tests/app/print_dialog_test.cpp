/*
 * Drives the Print dialog and checks its controls, its preview and the job that comes out of the
 * printer. A test passes a script to a CDialogDriver, which runs it on the open dialog; the script
 * selects, clicks and ends the dialog with OK or Cancel. Screen tests copy the dialog's pixels
 * into a CShot, while printing tests send PostScript to a file, render it and count the dark
 * pixels in each cell. The fixture replaces the dialog's source of courses and its help opener,
 * and the program's printer handles are shared state that it releases after each test.
 */
#include "app/print_dialog.h"

#include <commdlg.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/course_print_dlg.h"
#include "app/help_pages.h"
#include "app/menu_builder.h"
#include "app/page_layout.h"
#include "app/printer_job.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/support/dib_picture_win32.h"
#include "tests/support/ghostscript_win32.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_printer_win32.h"
#include "tests/toolkit/dialog_driver.h"

namespace {

constexpr int kCourseList = 1000;
constexpr int kAdd = 1001;
constexpr int kClear = 1002;
constexpr int kPreview = 1003;
constexpr int kCopies = 1154;
constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kWhite = 0xFFFFFF;

// OpenCourses and RecordHelp stand in for the dialog's hooks and have no object to keep data in,
// so their data is global. SetUp resets both lists for each test.
std::vector<CCourse*> g_openCourses;
std::vector<CCourse*> OpenCourses() { return g_openCourses; }
std::vector<std::wstring> g_helpTopics;
void RecordHelp(const std::wstring& topic) { g_helpTopics.push_back(topic); }

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

struct CListEntry {
  std::wstring text;
  CCourse* course;
  // Sorting goes by text alone, so the order does not depend on addresses; equality also compares
  // the course, so a right caption with a wrong course is noticed.
  bool operator<(const CListEntry& o) const { return text < o.text; }
  bool operator==(const CListEntry& o) const { return text == o.text && course == o.course; }
};

std::vector<CListEntry> ListEntries(HWND dialog) {
  std::vector<CListEntry> entries;
  const HWND list = Item(dialog, kCourseList);
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the closing null that LB_GETTEXT writes; it lands on the string's
    // own terminator.
    std::wstring text(size_t(SendMessageW(list, LB_GETTEXTLEN, WPARAM(i), 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
    entries.push_back({text, reinterpret_cast<CCourse*>(SendMessageW(list, LB_GETITEMDATA, WPARAM(i), 0))});
  }
  return entries;
}

// Selects the entry as a click in the list would; -1 selects nothing.
void Select(HWND dialog, int index) {
  const HWND list = Item(dialog, kCourseList);
  // LB_SETCURSEL sends no notification to the parent. The WM_COMMAND that follows is what lets the
  // dialog enable Add or change its default button.
  SendMessageW(list, LB_SETCURSEL, WPARAM(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kCourseList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void SelectText(HWND dialog, const std::wstring& text) {
  // Starting at -1 searches the whole list from the top, and only an entry that matches in full
  // counts.
  const LRESULT index = SendDlgItemMessageW(dialog, kCourseList, LB_FINDSTRINGEXACT, WPARAM(-1),
                                            reinterpret_cast<LPARAM>(text.c_str()));
  ASSERT_NE(index, LB_ERR);
  Select(dialog, int(index));
}

void AddText(HWND dialog, const std::wstring& text) {
  SelectText(dialog, text);
  Click(Item(dialog, kAdd));
}

// The low word is the button's id; the high word only says that there is one.
int DefaultId(HWND dialog) { return LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != FALSE; }

// What the screen shows of a rectangle of the dialog's client area.
struct CShot {
  CShot(HWND dialog, const RECT& area)
      : width(area.right - area.left), height(area.bottom - area.top), picture(width, height) {
    // The children paint apart from the dialog.
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(dialog);
    // The area's top left corner becomes pixel (0, 0), so boxes found in a shot are relative to
    // the area and not to the dialog.
    BitBlt(picture.Dc(), 0, 0, area.right - area.left, area.bottom - area.top, dc, area.left, area.top, SRCCOPY);
    ReleaseDC(dialog, dc);
  }
  // Kept beside the test for a look.
  void Save(const std::string& name) const {
    // Without alpha: the themed controls leave some in the top byte.
    std::vector<uint32_t> pixels = picture.Pixels();
    // Masks a copy, so the shot itself keeps its pixels for later comparisons.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = width;
    // A negative height marks the rows as running from top to bottom.
    info.biHeight = -height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    // Rows of 32-bit pixels need no padding. The headers take 14 + 40 = 54 bytes, so a shot of 100
    // x 50 makes a file of 54 + 20000 = 20054 bytes.
    file.bfSize = file.bfOffBits + DWORD(pixels.size() * 4);
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size() * 4));
  }
  // Width and height must stay declared before the picture: members are initialised in this order,
  // and the picture takes its size from them.
  int32_t width;
  int32_t height;
  CDibPicture picture;
};

RECT ChildRect(HWND dialog, int id) {
  RECT rect = {};
  GetWindowRect(Item(dialog, id), &rect);
  // A null source window means screen coordinates; the two points are the corners of the
  // rectangle.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The bounding box of the pixels of one colour, or an empty box.
RECT BoxOf(const CShot& shot, uint32_t rgb) {
  // Starts inside out so that the first match sets all four sides. A single pixel at (5, 7) gives
  // {5, 7, 6, 8}, right and bottom being exclusive. With no match the width comes out negative,
  // which a check for a width above 0 catches.
  RECT box = {shot.width, shot.height, 0, 0};
  for (int32_t y = 0; y < shot.height; ++y)
    for (int32_t x = 0; x < shot.width; ++x)
      if (shot.picture.At(x, y) == rgb) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

// Counts what is neither sheet nor surrounding grey, so any other colour in the box is taken as
// part of a drawing.
int32_t CountInk(const CDibPicture& picture, const RECT& box) {
  int32_t n = 0;
  for (int32_t y = box.top; y < box.bottom; ++y)
    for (int32_t x = box.left; x < box.right; ++x) n += picture.At(x, y) != kWhite && picture.At(x, y) != kGrey;
  return n;
}

// Gives each test the test printer, two open courses and recorded help topics. If SetUp fails at
// the printer, the test body is skipped but TearDown still runs and puts the program's own hooks
// back.
class PrintDialog : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(InstallTestPrinter(why)) << why;
    CCoursePrintDlg::courseSource = OpenCourses;
    CCoursePrintDlg::helpOpener = RecordHelp;
    g_openCourses = {&jumping_, &agility_};
    g_helpTopics.clear();
  }
  void TearDown() override {
    CCoursePrintDlg::courseSource = GetOpenCourses;
    CCoursePrintDlg::helpOpener = OpenHelpTopic;
    ForgetProgramPrinter();
  }

  static void ForgetProgramPrinter() {
    // Both functions answer references to the program's handles, so they can be freed and set to
    // null in place. Leaving a freed handle there would hand it to the next dialog.
    for (HGLOBAL* handle : {&ProgramDevNames(), &ProgramDevMode()}) {
      if (*handle) GlobalFree(*handle);
      *handle = nullptr;
    }
  }

  // The default printer's handles turned to landscape, as Print Setup
  // leaves them.
  static void ChooseLandscape() {
    PRINTDLGW record = {};
    record.lStructSize = sizeof record;
    // With this flag PrintDlgW shows nothing and only fills in the default printer's handles. Both
    // handles must be null on entry, which the zeroed record sees to.
    record.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgW(&record));
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(record.hDevMode));
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    // A driver heeds dmOrientation only when its bit is set in dmFields.
    mode->dmFields |= DM_ORIENTATION;
    GlobalUnlock(record.hDevMode);
    // The program now owns these handles, and ForgetProgramPrinter frees them later. Earlier ones
    // are overwritten without being freed, so call that first, as the preview test does.
    ProgramDevNames() = record.hDevNames;
    ProgramDevMode() = record.hDevMode;
  }

  static std::wstring DeviceOf(HGLOBAL names) {
    const auto* block = static_cast<const DEVNAMES*>(GlobalLock(names));
    if (!block) return std::wstring();
    // The offsets in DEVNAMES count characters, not bytes, hence the cast before the addition. The
    // name is copied out while the block is still locked.
    const std::wstring device = reinterpret_cast<const wchar_t*>(block) + block->wDeviceOffset;
    GlobalUnlock(names);
    return device;
  }

  // Runs the dialog on the program's printer with the script driving it;
  // the copies it answered.
  static int32_t RunDriven(CPageList& pages, std::function<void(HWND)> script) {
    // The driver must exist before the call, which comes back only when the dialog has ended. The
    // script therefore has to finish with a click that closes it.
    CDialogDriver driver(std::move(script));
    return RunPrintDialog(pages, ProgramDevNames(), ProgramDevMode());
  }

  // Runs the Print command of the course with the script driving the dialog
  // and answers the job's PostScript, empty when nothing was printed.
  std::string PrintThrough(CCourse& course, std::function<void(HWND)> script, const std::wstring& file) {
    // The printer must be routed before the command runs, or the job would not go to this file.
    EXPECT_TRUE(RouteTestPrinterTo(file));
    {
      CDialogDriver driver(std::move(script));
      PrintCourseWindow(course);
      // Printing is expected to raise no message, and this is asked while the driver still exists.
      EXPECT_TRUE(CDialogDriver::Messages().empty());
    }
    return ReadSpooledJob(file);
  }

  // g_openCourses points at these members. Each test has a fixture of its own, so SetUp must fill
  // the list anew.
  CCourse jumping_{L"Saturday Jumping", L""};
  CCourse agility_{L"Sunday Agility", L""};
  CTempFolder folder_;
};

TEST_F(PrintDialog, ShowsTheCourseListAndItsOwnControls) {
  CPageList pages{&jumping_};
  EXPECT_EQ(RunDriven(pages, [this](HWND dialog) {
    EXPECT_EQ(GetWindowString(dialog), GetUiText(2367));
    std::vector<CListEntry> entries = ListEntries(dialog);
    std::sort(entries.begin(), entries.end());
    // The entry for an empty cell has no course behind it, hence the null. Both lists are sorted
    // because the order in the list box is not what is checked.
    std::vector<CListEntry> expected = {{GetUiText(2372), nullptr}, {L"Saturday Jumping", &jumping_},
                                        {L"Sunday Agility", &agility_}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);

    // Add follows the selection, and so does the default button.
    EXPECT_FALSE(Enabled(dialog, kAdd));
    EXPECT_TRUE(Enabled(dialog, IDOK));
    SelectText(dialog, L"Sunday Agility");
    EXPECT_TRUE(Enabled(dialog, kAdd));
    EXPECT_EQ(DefaultId(dialog), kAdd);
    Select(dialog, -1);
    EXPECT_FALSE(Enabled(dialog, kAdd));
    EXPECT_EQ(DefaultId(dialog), IDOK);

    // The system dialog's page range and collation never show, nor does the
    // preview's placeholder.
    for (int hidden : {kPreview, 1056, 1057, 1058, 1152, 1153, 1041, 1086, 1025, 1038})
      EXPECT_FALSE(IsWindowVisible(Item(dialog, hidden))) << hidden;

    // One access key each, none shared.
    std::set<wchar_t> keys;
    for (int id : {1093, 1004, 1040, 1007, kAdd, kClear, 1092, IDHELP}) {
      const std::wstring text = GetWindowString(Item(dialog, id));
      const size_t amp = text.find(L'&');
      ASSERT_LT(amp + 1, text.size()) << id;
      // Access keys ignore case, so "&Print" and "&properties" would collide; insert then reports
      // false for the second one.
      EXPECT_TRUE(keys.insert(wchar_t(towupper(text[amp + 1]))).second) << id;
    }

    // No caption is cut off and every control lies inside the dialog.
    RECT client = {};
    GetClientRect(dialog, &client);
    for (const CChild& child : ChildrenOf(dialog)) {
      if (!IsWindowVisible(child.window)) continue;
      EXPECT_TRUE(child.rect.left >= 0 && child.rect.top >= 0 && child.rect.right <= client.right &&
                  child.rect.bottom <= client.bottom)
          << child.id;
      if (child.text.empty() || child.id == 1075) continue;
      const HDC dc = GetDC(child.window);
      // A fresh DC has the system font selected, so the control's own font must go in before its
      // text is measured.
      const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child.window, WM_GETFONT, 0, 0)));
      std::wstring plain = child.text;
      // The "&" is not drawn as a character and would make the measured text too wide.
      plain.erase(std::remove(plain.begin(), plain.end(), L'&'), plain.end());
      SIZE extent = {};
      GetTextExtentPoint32W(dc, plain.c_str(), int(plain.size()), &extent);
      SelectObject(dc, font);
      ReleaseDC(child.window, dc);
      const bool isStatic = child.className == L"Static";
      // Controls other than plain text need room beside the caption: a button whose text is 50
      // pixels wide must be at least 56 wide, and 1040 at least 66.
      const int allowance = isStatic ? 0 : child.id == 1040 ? 16 : 6;
      EXPECT_LE(extent.cx + allowance, child.rect.right - child.rect.left) << child.id;
    }
    CShot(dialog, client).Save("print_dialog.bmp");
    Click(Item(dialog, IDCANCEL));
  }), 0);
  // Cancelling without an Add leaves the caller's page list as it was.
  EXPECT_EQ(pages, CPageList{&jumping_});
}

TEST_F(PrintDialog, ADoubleClickAddsAndPropertiesRenderAgain) {
  CPageList pages{&jumping_};
  EXPECT_EQ(RunDriven(pages, [](HWND dialog) {
    SelectText(dialog, L"Sunday Agility");
    // The notification is sent by hand, as a real double click would cause it, and after the
    // selection, because it is the selected entry that gets added.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kCourseList, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(Item(dialog, kCourseList)));
    // The printer's own properties come up and are answered; the dialog stays.
    Click(Item(dialog, 1004));
    EXPECT_EQ(CDialogDriver::Messages().size(), 1u);
    EXPECT_TRUE(IsWindowVisible(dialog));
    Click(Item(dialog, IDCANCEL));
  }), 0);
  // Add changes the caller's page list at once, whatever ends the dialog.
  EXPECT_EQ(pages, (CPageList{&jumping_, &agility_}));
}

TEST_F(PrintDialog, HelpOpensThePrintTopic) {
  CPageList pages{&jumping_};
  EXPECT_EQ(RunDriven(pages, [](HWND dialog) {
    Click(Item(dialog, IDHELP));
    EXPECT_EQ(g_helpTopics, std::vector<std::wstring>{L"Print"});
    EXPECT_TRUE(IsWindowVisible(dialog));
    Click(Item(dialog, IDCANCEL));
  }), 0);
  // Asked again once the dialog has closed, to show that ending it opens no second topic.
  EXPECT_EQ(g_helpTopics, std::vector<std::wstring>{L"Print"});
}

TEST_F(PrintDialog, PrintsWhatThePageHolds) {
  // The number of cells also sets the layout that is looked for on the paper, and pages is the
  // number of sheets expected. Two copies of one course are therefore one cell and two pages.
  struct Case {
    const char* what;
    std::function<void(HWND)> script;
    // Per cell whether it holds a drawing; empty: nothing is printed.
    std::vector<bool> cells;
    size_t pages;
  };
  const std::wstring empty = GetUiText(2372);
  const Case cases[] = {
      {"the same course twice",
       [](HWND dialog) {
         // The course whose Print command runs is already on the page, so a single Add makes two
         // cells.
         AddText(dialog, L"Saturday Jumping");
         Click(Item(dialog, IDOK));
       },
       {true, true},
       1},
      {"two copies",
       [](HWND dialog) {
         SetDlgItemTextW(dialog, kCopies, L"2");
         Click(Item(dialog, IDOK));
       },
       {true},
       2},
      {"cleared, an empty cell, then a course",
       [empty](HWND dialog) {
         // Clear takes away that first course too. What is left is the empty cell and the course
         // added after it, so the drawing must stand in the second cell.
         Click(Item(dialog, kClear));
         EXPECT_FALSE(Enabled(dialog, IDOK));
         AddText(dialog, empty);
         EXPECT_FALSE(Enabled(dialog, IDOK)) << "a page of empty cells";
         AddText(dialog, L"Sunday Agility");
         EXPECT_TRUE(Enabled(dialog, IDOK));
         EXPECT_EQ(DefaultId(dialog), IDOK);
         Click(Item(dialog, IDOK));
       },
       {false, true},
       1},
      {"cancelled",
       [](HWND dialog) {
         AddText(dialog, L"Sunday Agility");
         Click(Item(dialog, IDCANCEL));
       },
       {},
       0},
  };
  // Describes the same test printer the job goes to, so the cells computed here are those the
  // program should have drawn into.
  CPrinterJob sheet;
  sheet.InitNamed(L"WINSPOOL", kTestPrinterName, kTestPrinterPort);
  // 100 dots per inch: a third of the printer's.
  constexpr int32_t kDpi = 100, kShrink = 3, kSlack = 2;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a file of its own, so a job from an earlier case cannot be taken for one
    // printed after Cancel.
    const std::wstring file = folder_.File(L"job" + std::to_wstring(++n) + L".ps");
    const std::string ps = PrintThrough(jumping_, c.script, file);
    if (c.cells.empty()) {
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file))) << "a cancelled dialog printed";
      continue;
    }
    // PostScript jobs close with this comment, so its absence means that nothing was printed or
    // the job was cut short.
    ASSERT_NE(ps.find("%%EOF"), std::string::npos) << "no job";
    // The dialog hands back the printer it printed on; the program keeps it.
    EXPECT_EQ(DeviceOf(ProgramDevNames()), kTestPrinterName);
    // Drivers may append data of their own to the structure, so the block can be larger. A null
    // handle has size 0 and fails.
    EXPECT_GE(GlobalSize(ProgramDevMode()), sizeof(DEVMODEW));

    std::vector<CRenderedPage> rendered;
    std::string why;
    ASSERT_TRUE(RenderPostScript(file, kDpi, rendered, why)) << why;
    ASSERT_EQ(rendered.size(), c.pages);
    const std::vector<CRect> cells =
        ComputePageCells(c.cells.size(), sheet, CRect(0, 0, sheet.physicalWidth, sheet.physicalHeight));
    for (const CRenderedPage& page : rendered) {
      int32_t inside = 0;
      for (size_t k = 0; k < cells.size(); ++k) {
        const CRect& cell = cells[k];
        const int32_t ink = page.CountDark(cell.left / kShrink - kSlack, cell.top / kShrink - kSlack,
                                           cell.right / kShrink + kSlack, cell.bottom / kShrink + kSlack);
        inside += ink;
        if (c.cells[k]) {
          EXPECT_GT(ink, 0) << "cell " << k << " holds no drawing";
        } else {
          EXPECT_EQ(ink, 0) << "the empty cell " << k << " holds ink";
        }
      }
      // Ink counted cell by cell must add up to the ink of the whole page. That works only while
      // the widened cells do not overlap: with two cells on Letter the first is counted to row 533
      // and the second from row 566.
      EXPECT_EQ(page.CountDark(0, 0, page.width, page.height), inside) << "ink outside the cells";
    }
  }
}

TEST(PrintPreview, TheSheetFitsTheAreaKeepingItsProportions) {
  struct Case {
    int32_t w, h, sheetWidth, sheetHeight;
    CRect sheet;
  };
  // In the first case the width is 216 * 2550 / 3300 = 166.9. The expected sheet is 167 wide,
  // which leaves 49 columns: 24 on the left and 25 on the right.
  const Case cases[] = {
      // Letter upright in a square spans the height and stands centred.
      {216, 216, 2550, 3300, CRect(24, 0, 191, 216)},
      {216, 216, 3300, 2550, CRect(0, 24, 216, 191)},
      {200, 100, 100, 100, CRect(50, 0, 150, 100)},
      // Nothing to fit into, or nothing to fit: no sheet, and no division
      // by zero.
      {0, 216, 2550, 3300, CRect(0, 0, 0, 0)},
      {216, 0, 2550, 3300, CRect(0, 0, 0, 0)},
      {216, 216, 0, 3300, CRect(0, 0, 0, 0)},
      {216, 216, 2550, 0, CRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    const CRect sheet = FitSheetInArea(c.w, c.h, c.sheetWidth, c.sheetHeight);
    EXPECT_EQ(sheet, c.sheet) << c.w << "x" << c.h << " " << c.sheetWidth << "x" << c.sheetHeight;
  }
}

TEST_F(PrintDialog, ThePreviewShowsTheSheetInItsOrientation) {
  struct Case {
    const char* what;
    bool landscape;
  };
  for (const Case& c : {Case{"portrait", false}, Case{"landscape", true}}) {
    SCOPED_TRACE(c.what);
    // Without this the second round would start from the printer handles the first one left
    // behind.
    ForgetProgramPrinter();
    if (c.landscape) ChooseLandscape();
    CPageList pages{&jumping_};
    std::vector<std::wstring> messages;
    EXPECT_EQ(RunDriven(pages, [&c, &messages](HWND dialog) {
      const RECT area = ChildRect(dialog, kPreview);
      const int32_t w = area.right - area.left, h = area.bottom - area.top;
      CShot shot(dialog, area);
      shot.Save(std::string("print_preview_") + c.what + ".bmp");
      // Only the sheet is expected to be white in the preview, so the box of white pixels is the
      // sheet.
      const RECT sheet = BoxOf(shot, kWhite);
      const int32_t sw = sheet.right - sheet.left, sh = sheet.bottom - sheet.top;
      ASSERT_GT(sw, 0);
      // Letter is 8.5 x 11 inches; the sheet spans the side that decides
      // and is centred along the other, on grey.
      if (c.landscape) {
        EXPECT_EQ(sw, w);
        // For a preview 216 wide this gives 166 by whole-number division, while the sheet may be
        // rounded to 167, hence the tolerance of 1.
        EXPECT_NEAR(sh, w * 85 / 110, 1);
        // An odd remainder cannot be split evenly, so the two margins may differ by one pixel.
        EXPECT_NEAR(sheet.top, h - sheet.bottom, 1);
        EXPECT_EQ(shot.picture.At(w / 2, 0), kGrey);
      } else {
        EXPECT_EQ(sh, h);
        EXPECT_NEAR(sw, h * 85 / 110, 1);
        EXPECT_NEAR(sheet.left, w - sheet.right, 1);
        EXPECT_EQ(shot.picture.At(0, h / 2), kGrey);
      }
      EXPECT_GT(CountInk(shot.picture, sheet), 0) << "the course is not on the sheet";
      Click(Item(dialog, kClear));
      // A new shot is needed: its constructor makes the dialog paint what Clear changed before the
      // pixels are copied. The sheet's box stays valid because the orientation is the same.
      EXPECT_EQ(CountInk(CShot(dialog, area).picture, sheet), 0) << "Clear left the course in the preview";
      // Copied out because the driver is gone once RunDriven returns, and the check follows after
      // that.
      messages = CDialogDriver::Messages();
      Click(Item(dialog, IDCANCEL));
    }), 0);
    EXPECT_TRUE(messages.empty());
    if (c.landscape) {
      // Cancel hands back the printer it was given.
      const auto* devmode = static_cast<const DEVMODEW*>(GlobalLock(ProgramDevMode()));
      // GlobalLock answers null for a null handle, so a printer lost on Cancel stops the test
      // here, before the orientation is read.
      ASSERT_NE(devmode, nullptr);
      EXPECT_EQ(devmode->dmOrientation, DMORIENT_LANDSCAPE);
      GlobalUnlock(ProgramDevMode());
    }
  }
}

}  // namespace
