/*
 * Tests saving and exporting from a course window against real files in a temporary folder. The
 * name helpers are tested alone first; the rest run OnSave, OnSaveAs or SaveCourseAs while
 * CDialogSteps answers the dialogs in the order they appear. After each run the tests compare the
 * bytes on disk with the course's name, path and change state, since a save updates all of these
 * and an export, a cancel or a failure must leave them alone. Failures are forced by holding the
 * target file open, and refusals by a window that won't close.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/course_window.h"
#include "app/recent_files.h"
#include "app/save_file_names.h"
#include "core/files.h"
#include "core/ui_text.h"
#include "tests/app/course_window_commands_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace course_window_test;
using Steps = CDialogSteps;

// Gives an empty string when the file can't be read, else the buffer without its last three bytes.
// The tests compare the result with whole contents, such as the 14 characters of "the old course",
// so the cut must match what ReadWholeFile puts after the file's own bytes.
std::string FileBytes(const std::wstring& path) {
  std::vector<char> bytes;
  if (!ReadWholeFile(path, bytes)) return {};
  return std::string(bytes.data(), bytes.size() - 3);
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
  // on.
  ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
}

// Only a dot after the last separator starts an extension: in C:\my.dir\course the dot belongs to
// the folder and the path stays whole, while course.v2.vuv loses just its last part. An empty path
// falls back to the name.
TEST(SaveFileNames, ProposeThePathWithoutItsExtensionElseTheName) {
  const struct {
    const wchar_t *path, *name, *proposed;
  } cases[] = {
      {L"", L"Course 1", L"Course 1"},
      {L"C:\\courses\\agility.vuv", L"agility.vuv", L"C:\\courses\\agility"},
      {L"C:\\my.dir\\course", L"course", L"C:\\my.dir\\course"},
      {L"C:\\my.dir\\course.v2.vuv", L"course.v2.vuv", L"C:\\my.dir\\course.v2"},
      {L"C:/my.dir/course", L"course", L"C:/my.dir/course"},
      {L"course.vuv", L"course.vuv", L"course"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProposeSaveName(c.path, c.name), c.proposed) << c.path;
}

TEST(SaveFileNames, TheExtensionIsOnlyAfterTheLastSeparator) {
  const struct {
    const wchar_t *path, *extension;
  } cases[] = {{L"x", L""},         {L"x.VUV", L"VUV"},         {L"x.abc", L"abc"},
               {L"a.b\\x", L""},     {L"C:\\a.b\\x.gif", L"gif"}, {L"x.", L""}};
  for (const auto& c : cases) EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
}

TEST(SaveFileNames, TheFilterPairsDescriptionsWithPatterns) {
  const std::wstring filter = SaveFilter();
  std::vector<std::wstring> pieces;
  // Each piece ends at a zero, and the loop stops when the last zero is also the string's last
  // character. A second zero stored in the string would add an empty eleventh piece and fail the
  // comparison; the string's own terminator supplies it instead.
  for (size_t at = 0; at < filter.size();) {
    const size_t end = filter.find(L'\0', at);
    pieces.push_back(filter.substr(at, end - at));
    at = end + 1;
  }
  const std::vector<std::wstring> expected = {GetUiText(2007), L"*.vuv", GetUiText(2010), L"*.gif",
                                              GetUiText(2008), L"*.bmp", GetUiText(2009), L"*.eps",
                                              GetUiText(2011), L"*.txt"};
  EXPECT_EQ(pieces, expected);
  // The system finds the end at a double zero.
  EXPECT_EQ(filter.back(), L'\0');
}

class Files : public CourseWindowTest {
 protected:
  // An untitled course with changes.
  CCourseWindow* OpenEdited(const std::wstring& name, int32_t count = 6) {
    CCourseWindow* window = OpenFilled(name, count);
    // Set directly, this makes IsModified true without an edit, so a test can see whether a save
    // cleared it.
    window->GetCourse().changeCount = 1;
    return window;
  }

  // A course with changes whose file in the folder holds older bytes.
  CCourseWindow* OpenSaved(const std::wstring& name, const std::string& old, int32_t count) {
    const std::wstring path = folder_.File(name);
    // The old bytes needn't be a valid course: the course is built in memory and only given this
    // path, so the file is never loaded here.
    WriteBytes(path, old);
    auto* course = new CCourse(name, path);
    FillCourse(*course, kAkc, 14400, 12000, count);
    CCourseWindow* window = Open(course);
    course->changeCount = 1;
    return window;
  }

  // Made anew for each test, so Names() lists only what that test left. As a member it outlives
  // TearDown, which closes the windows first.
  CTempFolder folder_;
};

TEST_F(Files, SaveAsGivesCourseFilesTheirExtension) {
  const struct {
    const wchar_t *typed, *written;
  } cases[] = {{L"x", L"x.vuv"}, {L"y.VUV", L"y.VUV"}, {L"z.abc", L"z.abc.vuv"}};
  for (const auto& c : cases) {
    CCourseWindow* window = OpenEdited(L"Untitled");
    CCourse& course = window->GetCourse();
    std::wstring proposed;
    {
      Steps steps({[&](HWND dialog) {
                     // The proposed name has to be read before SaveAs types over it. The edit
                     // field is looked up under the same two ids that SaveAs tries.
                     wchar_t text[1024] = {};
                     GetDlgItemTextW(dialog, GetDlgItem(dialog, 0x47C) ? 0x47C : 0x480, text, 1024);
                     proposed = text;
                     Steps::SaveAs(folder_.File(c.typed))(dialog);
                   }});
      window->OnSaveAs(2061);
    }
    EXPECT_EQ(proposed, L"Untitled") << c.typed;
    const std::wstring path = folder_.File(c.written);
    EXPECT_EQ(course.GetFilePath(), path) << c.typed;
    EXPECT_EQ(course.GetName(), c.written) << c.typed;
    EXPECT_FALSE(course.IsModified()) << c.typed;
    EXPECT_EQ(FileBytes(path), CourseText(course)) << c.typed;
    EXPECT_EQ(CRecentFiles::Get().GetPaths().front(), path) << c.typed;
    // Nothing was written under the typed name itself.
    if (std::wstring(c.typed) != c.written) {
      EXPECT_FALSE(std::filesystem::exists(folder_.File(c.typed)));
    }
  }
  // The extension is matched without regard to case, so y.VUV stays as typed, while the unknown
  // .abc is kept as part of the name and gets .vuv after it.
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"x.vuv", "y.VUV", "z.abc.vuv"}));
}

TEST_F(Files, SaveWritesTheCoursesFileAndClearsTheChanges) {
  CCourseWindow* window = OpenSaved(L"saved.vuv", "old", 4);
  CCourse* course = &window->GetCourse();
  const std::wstring path = course->GetFilePath();
  {
    Steps steps({});
    window->OnSave(2059);
    // No steps are given, so a dialog would be cancelled but still counted; zero shows that a
    // course with a path is saved without asking.
    EXPECT_EQ(Steps::Count(), 0u);
  }
  EXPECT_EQ(FileBytes(path), CourseText(*course));
  EXPECT_FALSE(course->IsModified());
}

TEST_F(Files, SaveOfAnUntitledCourseAsksForAName) {
  CCourseWindow* window = OpenEdited(L"Untitled");
  {
    Steps steps({Steps::SaveAs(folder_.File(L"named"))});
    window->OnSave(2059);
  }
  EXPECT_EQ(window->GetCourse().GetFilePath(), folder_.File(L"named.vuv"));
  EXPECT_FALSE(window->GetCourse().IsModified());
}

TEST_F(Files, CancellingTheDialogChangesNothing) {
  CCourseWindow* window = OpenEdited(L"Untitled");
  {
    Steps steps({Steps::Press(IDCANCEL)});
    // SaveCourseAs returns 1 when the file was written, 2 when the user or another window's
    // refusal cancelled it, and 3 when writing failed.
    EXPECT_EQ(window->SaveCourseAs(), 2);
  }
  EXPECT_EQ(window->GetCourse().GetFilePath(), L"");
  EXPECT_TRUE(window->GetCourse().IsModified());
  EXPECT_TRUE(folder_.Names().empty());
}

// With ZANDREL_EXPORT_KEEP naming a folder, the exports are copied there for
// the outside readers of course_window_export_peer_test.py.
void Keep(const std::wstring& path, const std::wstring& name) {
  const char* keep = std::getenv("ZANDREL_EXPORT_KEEP");
  if (!keep) return;
  std::error_code error;
  // The error code keeps a failed copy from throwing, so these extra copies can't fail the test.
  std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                             std::filesystem::copy_options::overwrite_existing, error);
}

TEST_F(Files, ExportsWriteTheirFormatAndLeaveTheCourseAsItWas) {
  const struct {
    const wchar_t* name;
    const char* start;
    bool sizeDialog;
  } cases[] = {{L"course.GIF", "GIF87a", true},
               {L"course.bmp", "BM", true},
               {L"course.eps", "%!PS-Adobe-3.0 EPSF-3.0", true},
               {L"course.txt", "\xFF\xFE", false}};
  CCourseWindow* window = OpenEdited(L"Untitled", 12);
  CCourse& course = window->GetCourse();
  const std::wstring title = window->GetTitle();
  if (const char* keep = std::getenv("ZANDREL_EXPORT_KEEP")) {
    const CRect extent = course.GetCourseExtent(true, true);
    std::ofstream(std::filesystem::path(keep) / "extent.txt")
        << extent.right - extent.left << " " << extent.bottom - extent.top << "\n";
  }
  for (const auto& c : cases) {
    std::vector<Steps::Step> steps = {Steps::SaveAs(folder_.File(c.name))};
    // The pictures take two dialogs and the text list one. Comparing Count with the number of
    // steps also catches an unexpected message box.
    if (c.sizeDialog) steps.push_back(Steps::Press(IDOK));
    {
      Steps driver(steps);
      EXPECT_EQ(window->SaveCourseAs(), 1) << c.name;
      EXPECT_EQ(Steps::Count(), steps.size()) << c.name;
    }
    const std::string bytes = FileBytes(folder_.File(c.name));
    // Compares only the leading bytes, two for "BM" and six for "GIF87a". The upper-case
    // course.GIF shows that the format is chosen without regard to case.
    EXPECT_EQ(bytes.compare(0, std::strlen(c.start), c.start), 0) << c.name;
    EXPECT_EQ(course.GetName(), L"Untitled");
    EXPECT_EQ(course.GetFilePath(), L"");
    EXPECT_TRUE(course.IsModified());
    EXPECT_EQ(window->GetTitle(), title);
    Keep(folder_.File(c.name), c.name);
  }
  // The equipment list on the clipboard is the exported list without its
  // byte-order mark.
  window->OnCopyList(2109);
  const std::string list = FileBytes(folder_.File(L"course.txt"));
  const std::string clip = ClipboardBytes(CF_UNICODETEXT);
  // The file's two-byte mark is missing on the clipboard, but a two-byte terminator follows the
  // text, so the sizes balance: ten characters make 22 bytes in either. The clipboard block may be
  // larger than asked for, hence at least.
  ASSERT_GE(clip.size(), list.size());
  EXPECT_EQ(clip.substr(0, list.size() - 2), list.substr(2));
  EXPECT_EQ(clip.substr(list.size() - 2, 2), std::string("\0\0", 2));
  EXPECT_GT(list.size(), 20u);
}

TEST_F(Files, CancellingAPictureSizeExportsNothing) {
  CCourseWindow* window = OpenEdited(L"Untitled");
  {
    Steps steps({Steps::SaveAs(folder_.File(L"p.gif")), Steps::Press(IDCANCEL)});
    EXPECT_EQ(window->SaveCourseAs(), 2);
  }
  // The file name was already accepted when the size was cancelled, so the folder must still be
  // empty at the end.
  EXPECT_TRUE(folder_.Names().empty());
}

// The file held open by another program that lets nobody replace it: as
// root under Wine neither a read-only folder nor a read-only file stops a
// write, but a file in use does, on Windows as well.
class CFileInUse {
 public:
  // Sharing only reads makes another program's write, delete or replace fail while the handle is
  // open, yet the tests can still read the file. The file must exist first.
  explicit CFileInUse(const std::wstring& path)
      : m_file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~CFileInUse() {
    if (m_file != INVALID_HANDLE_VALUE) CloseHandle(m_file);
  }
  CFileInUse(const CFileInUse&) = delete;
  CFileInUse& operator=(const CFileInUse&) = delete;
  bool IsHeld() const { return m_file != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_file;
};

TEST_F(Files, AFailedSaveLeavesTheOldFileAndTheChanges) {
  CCourseWindow* window = OpenSaved(L"held.vuv", "the old course", 3);
  CCourse* course = &window->GetCourse();
  const std::wstring path = course->GetFilePath();
  {
    const CFileInUse held(path);
    // Without a held handle the save would succeed, so the test stops here rather than check a
    // failure that never came.
    ASSERT_TRUE(held.IsHeld());
    Steps steps({Steps::Press(IDOK)});
    window->OnSave(2059);
    ASSERT_EQ(Steps::Count(), 1u);
    EXPECT_NE(Steps::Texts()[0].find(FormatUiText1(2570, path)), std::wstring::npos);
  }
  EXPECT_EQ(FileBytes(path), "the old course");
  EXPECT_TRUE(course->IsModified());
  // No temporary file is left beside it.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"held.vuv"});
}

TEST_F(Files, AFailedSaveAsOrExportKeepsTheOldFileTheNameAndTheChanges) {
  CCourseWindow* window = OpenEdited(L"Untitled");
  const struct {
    const wchar_t* name;
    bool sizeDialog;
  } cases[] = {{L"held.vuv", false}, {L"held.gif", true}, {L"held.txt", false}};
  for (const auto& c : cases) {
    const std::wstring path = folder_.File(c.name);
    WriteBytes(path, "the old file");
    const CFileInUse held(path);
    ASSERT_TRUE(held.IsHeld());
    // The dialog, its question about replacing the file, the size, the
    // failure.
    std::vector<Steps::Step> steps = {Steps::SaveAs(path), Steps::Press(IDYES)};
    if (c.sizeDialog) steps.push_back(Steps::Press(IDOK));
    // That makes three steps for held.vuv and held.txt and four for held.gif, the last always
    // closing the failure message.
    steps.push_back(Steps::Press(IDOK));
    {
      Steps driver(steps);
      EXPECT_EQ(window->SaveCourseAs(), 3) << c.name;
      ASSERT_EQ(Steps::Count(), steps.size()) << c.name;
      EXPECT_NE(Steps::Texts().back().find(FormatUiText1(2570, path)), std::wstring::npos) << c.name;
    }
    EXPECT_EQ(FileBytes(path), "the old file") << c.name;
    EXPECT_EQ(window->GetCourse().GetName(), L"Untitled");
    EXPECT_EQ(window->GetCourse().GetFilePath(), L"");
    EXPECT_TRUE(window->GetCourse().IsModified());
  }
}

// A course window whose close asks and is refused, as when the user answers
// Cancel to the question about its unsaved changes.
class CRefusingWindow : public CCourseWindow {
 public:
  using CCourseWindow::CCourseWindow;
  // Returning false leaves the window open. TearDown calls Destroy instead of Close, so it can
  // still remove this window.
  bool Close() override {
    ++asked;
    return false;
  }
  int asked = 0;
};

TEST_F(Files, SavingOverAFileAnotherWindowShowsClosesThatWindow) {
  const std::wstring path = folder_.File(L"shared.vuv");
  auto* shown = new CCourse(L"shared.vuv", path);
  FillCourse(*shown, kUkc, 9000, 9000, 2);
  WriteBytes(path, CourseText(*shown));
  CCourseWindow* other = Open(shown);
  // The handle is taken now because the window object may be gone after the save, when only the
  // handle can still be asked about.
  const HWND otherWindow = other->GetHandle();
  CCourseWindow* window = OpenEdited(L"Untitled", 5);
  {
    Steps steps({Steps::SaveAs(path), Steps::Press(IDYES)});
    window->OnSaveAs(2061);
  }
  EXPECT_FALSE(IsAlive(otherWindow));
  // Forgotten only if it really closed; otherwise it stays listed so that TearDown destroys it.
  if (!IsAlive(otherWindow)) Forget(other);
  EXPECT_EQ(window->GetCourse().GetFilePath(), path);
  EXPECT_EQ(FileBytes(path), CourseText(window->GetCourse()));
}

TEST_F(Files, AWindowWithChangesIsAskedAndItsRefusalCancelsTheSave) {
  const std::wstring path = folder_.File(L"shared.vuv");
  auto* shown = new CCourse(L"shared.vuv", path);
  FillCourse(*shown, kUkc, 9000, 9000, 2);
  const std::string before = CourseText(*shown);
  WriteBytes(path, before);
  auto* other = new CRefusingWindow(shown);
  // Open would create a plain CCourseWindow, so this one is listed by hand for TearDown to close.
  windows_.push_back(other);
  shown->changeCount = 1;
  CCourseWindow* window = OpenEdited(L"Untitled", 5);
  {
    Steps steps({Steps::SaveAs(path), Steps::Press(IDYES)});
    EXPECT_EQ(window->SaveCourseAs(), 2);
  }
  EXPECT_EQ(other->asked, 1);
  EXPECT_TRUE(IsAlive(other->GetHandle()));
  // The old text is still there, so the other window is asked before anything is written over its
  // file.
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(window->GetCourse().GetFilePath(), L"");
  EXPECT_TRUE(window->GetCourse().IsModified());
}

}  // namespace
