/*
 * Drives the real main frame with its document windows, covering start-up size, layout, opening
 * files, the about and splash windows, menu swapping and closing. The suite creates one frame that
 * the tests share, and each test's teardown closes the document windows so that the next one
 * starts without any. Posted messages take effect only when something dispatches them, which is
 * why tests call Pump before they check the outcome of a close. The exit test destroys the frame
 * and therefore has to stay last.
 */
#include "app/frame_window.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/about_window.h"
#include "app/course_window.h"
#include "app/menu_builder.h"
#include "app/recent_files.h"
#include "app/shape_toolbar.h"
#include "core/message_box.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/support/message_box_watcher_win32.h"
#include "tests/support/temp_folder.h"
#include "toolkit/document_window.h"

namespace {

// A course text that OpenCourseFile accepts. WriteFile opens its stream in binary mode, so the
// line ends reach the disk exactly as written here.
const char kEmptyCourse[] = "Begin Zandrel\r\nVersion Empty\r\nEnd Zandrel\r\n";

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A quit message is dropped so that it cannot end the test run. A test that expects one must
    // take it from the queue itself before calling Pump, as the exit test does.
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void WriteFile(const std::wstring& path, const std::string& text) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary);
  out << text;
}

// The course windows from the active one down the window order, by name.
std::vector<std::wstring> CourseNames() {
  std::vector<std::wstring> names;
  // The cast gives null for document windows that are not courses, such as the stubs further down,
  // and these are left out.
  for (CDocWindow* window = CDocWindow::ActiveWindow; window; window = window->GetNext())
    if (auto* course = dynamic_cast<CCourseWindow*>(window)) names.push_back(course->GetCourse().GetName());
  return names;
}

// Travels through the LPARAM of the enumeration: the class name goes in, the matching handles come
// out.
struct CFindClass {
  const wchar_t* name;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectOfClass(HWND window, LPARAM param) {
  auto* find = reinterpret_cast<CFindClass*>(param);
  wchar_t kind[64] = {};
  GetClassNameW(window, kind, 64);
  if (!lstrcmpW(kind, find->name)) find->found.push_back(window);
  // TRUE keeps the enumeration going, so all matches are collected and not just the first.
  return TRUE;
}

std::vector<HWND> WindowsOfClass(const wchar_t* name) {
  CFindClass find{name, {}};
  // Visits this thread's top-level windows and returns only when it is done, so the local
  // structure may be passed by address.
  EnumThreadWindows(GetCurrentThreadId(), CollectOfClass, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

RECT ChildRect(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  // A null source window means screen coordinates. The rectangle is converted as two points,
  // giving positions that compare directly with the frame's client area.
  MapWindowPoints(nullptr, GetFrameWindow(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// One frame for the whole suite: its menus are program-wide objects, built
// once like the program builds them.
class FrameWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Frame");
    // The exit test opens this key again and reads these four values. The odd number keeps a value
    // left by an earlier run from passing for one stored at exit.
    for (const wchar_t* name : {L"MDIleft", L"MDItop", L"MDIwidth", L"MDIheight"}) SetSettingInt(name, -99999);
    RegisterFrameClass();
    // Missing values are the defaults; the first run stores nothing else.
    OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Frame\\Fresh");
    CreateMainFrame();
    ShowWindow(GetFrameWindow(), SW_SHOWNORMAL);
    Pump();
  }
  static void TearDownTestSuite() {
    // After the exit test the frame is already gone, and then only the queue and the settings key
    // are left to deal with.
    if (GetFrameWindow()) {
      CloseAllDocWindows();
      DestroyWindow(GetFrameWindow());
    }
    Pump();
    CloseSettingsKey();
  }
  void TearDown() override {
    CloseAllDocWindows();
    Pump();
  }
};

TEST_F(FrameWindow, FirstRunFillsTheWorkAreaLessTwentyPixels) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT frame;
  GetWindowRect(GetFrameWindow(), &frame);
  // The frame starts 10 pixels in from the screen's corner unless the work area begins further in:
  // with work.left at 60 the result is 60, with 0 it is 10. The size does not depend on that
  // shift, so a work area 1024 wide gives 1004.
  EXPECT_EQ(frame.left, std::max<LONG>(10, work.left));
  EXPECT_EQ(frame.top, std::max<LONG>(10, work.top));
  EXPECT_EQ(frame.right - frame.left, work.right - work.left - 20);
  EXPECT_EQ(frame.bottom - frame.top, work.bottom - work.top - 20);
  wchar_t title[64] = {};
  GetWindowTextW(GetFrameWindow(), title, 64);
  EXPECT_EQ(std::wstring(title), GetUiText(2001));
  EXPECT_TRUE(IsWindowUnicode(GetFrameWindow()));
  EXPECT_EQ(FindWindowW(L"Zandrel 3", nullptr), GetFrameWindow());
}

TEST_F(FrameWindow, MinimumTrackSize) {
  MINMAXINFO info = {};
  // Sending the message directly asks the frame for its limits without resizing it.
  SendMessageW(GetFrameWindow(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 320);
  EXPECT_EQ(info.ptMinTrackSize.y, 245);
}

TEST_F(FrameWindow, BarsPaletteAndClientShareTheClientArea) {
  RECT client;
  GetClientRect(GetFrameWindow(), &client);
  const RECT toolbar = ChildRect(GetMainToolbar().GetWindow());
  const RECT status = ChildRect(GetFrameStatusBar());
  const RECT mdi = ChildRect(GetMdiClient());
  // The client area of the frame is divided without gaps here: 118 pixels on the left stay free of
  // the MDI client, the toolbar's height sets its top and the status bar its bottom.
  EXPECT_EQ(mdi.left, 118);
  EXPECT_EQ(mdi.right, client.right);
  EXPECT_EQ(mdi.top, toolbar.bottom - toolbar.top);
  EXPECT_EQ(mdi.bottom, status.top);
  EXPECT_GT(toolbar.bottom - toolbar.top, 0);

  ToggleToolbar(2138);
  ToggleStatusBar(2140);
  const RECT bare = ChildRect(GetMdiClient());
  EXPECT_EQ(bare.top, 0);
  EXPECT_EQ(bare.bottom, client.bottom);
  EXPECT_FALSE(IsWindowVisible(GetMainToolbar().GetWindow()));
  EXPECT_FALSE(IsWindowVisible(GetFrameStatusBar()));
  // The second pair of toggles has to bring back the same edges. It also leaves both bars visible
  // for later tests, which use the same frame.
  ToggleToolbar(2138);
  ToggleStatusBar(2140);
  const RECT back = ChildRect(GetMdiClient());
  EXPECT_EQ(back.top, mdi.top);
  EXPECT_EQ(back.bottom, mdi.bottom);
}

TEST_F(FrameWindow, OneFileSpelledDifferentlyKeepsOneWindow) {
  CTempFolder folder;
  const std::wstring path = folder.File(L"Ring.vuv");
  WriteFile(path, kEmptyCourse);
  const std::wstring dir = folder.Path().wstring();
  std::wstring upper = path;
  CharUpperW(&upper[0]);
  // Leaves the folder and enters it again by name, for example C:\T\x\..\x\ring.VUV, so plain text
  // comparison with the first path fails even without regard to case.
  const std::wstring dotted = dir + L"\\..\\" + folder.Path().filename().wstring() + L"\\ring.VUV";
  ASSERT_TRUE(OpenCourseFile(path));
  const std::deque<std::wstring> recent = CRecentFiles::Get().GetPaths();
  ASSERT_TRUE(OpenCourseFile(upper));
  ASSERT_TRUE(OpenCourseFile(dotted));
  // The current directory belongs to the whole process, so it is saved here and put back right
  // after the relative open.
  wchar_t here[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, here);
  SetCurrentDirectoryW(dir.c_str());
  ASSERT_TRUE(OpenCourseFile(L"ring.vuv"));
  SetCurrentDirectoryW(here);
  EXPECT_EQ(CourseNames(), std::vector<std::wstring>{L"Ring.vuv"});
  // Nothing was read again, so the recent files are as they were.
  EXPECT_EQ(CRecentFiles::Get().GetPaths(), recent);
  EXPECT_EQ(CRecentFiles::Get().GetPaths().front(), path);
}

TEST_F(FrameWindow, ARelativePathIsKeptInFull) {
  CTempFolder folder;
  WriteFile(folder.File(L"rel.vuv"), kEmptyCourse);
  wchar_t here[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, here);
  SetCurrentDirectoryW(folder.Path().wstring().c_str());
  ASSERT_TRUE(OpenCourseFile(L"rel.vuv"));
  // Restored before the checks, so a path kept in relative form could no longer lead to the file
  // and would differ from the full one expected below.
  SetCurrentDirectoryW(here);
  ASSERT_NE(CCourseWindow::GetActive(), nullptr);
  EXPECT_EQ(CCourseWindow::GetActive()->GetCourse().GetFilePath(), folder.File(L"rel.vuv"));
  EXPECT_EQ(CRecentFiles::Get().GetPaths().front(), folder.File(L"rel.vuv"));
}

TEST_F(FrameWindow, ADamagedFileOpensNoWindowAndLeavesTheRecentFiles) {
  CTempFolder folder;
  const std::wstring bad = folder.File(L"bad.vuv");
  WriteFile(bad, "this is no course\r\n");
  // The path is put on the list by hand, so that the failed open has an entry to remove.
  CRecentFiles::Get().Add(bad);
  // In place before the open, because the failure is expected to show exactly one message box.
  CMessageBoxWatcher watcher;
  EXPECT_FALSE(OpenCourseFile(bad));
  EXPECT_EQ(watcher.Texts().size(), 1u);
  EXPECT_TRUE(CourseNames().empty());
  for (const std::wstring& path : CRecentFiles::Get().GetPaths()) EXPECT_NE(path, bad);
}

TEST_F(FrameWindow, DroppedFilesOpenInDropOrderTheLastActive) {
  CTempFolder folder;
  std::wstring names;
  for (const wchar_t* name : {L"one.vuv", L"two.vuv", L"three.vuv"}) {
    WriteFile(folder.File(name), kEmptyCourse);
    names += folder.File(name);
    names += L'\0';
  }
  // Each name ends in a zero and the list ends in one more, as the drop format requires: one,
  // zero, two, zero, three, zero, zero.
  names += L'\0';
  HGLOBAL drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  ASSERT_NE(drop, nullptr);
  auto* files = static_cast<DROPFILES*>(GlobalLock(drop));
  // The offset counts bytes from the start of the block to the first name, which follows the
  // header directly. The wide flag says that the names are UTF-16.
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::memcpy(files + 1, names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(drop);
  OnDropFiles(static_cast<HDROP>(drop));
  // Each opened file goes to the front of the window order, so the list reads in reverse of the
  // drop.
  EXPECT_EQ(CourseNames(), (std::vector<std::wstring>{L"three.vuv", L"two.vuv", L"one.vuv"}));
}

TEST_F(FrameWindow, NewCourseOpensAnUntitledWindow) {
  NewCourse(2049);
  NewCourse(2049);
  // Both courses have an empty path, yet they must not be taken for one file that is already open.
  ASSERT_EQ(CourseNames().size(), 2u);
  EXPECT_TRUE(CCourseWindow::GetActive()->GetCourse().GetFilePath().empty());
}

TEST_F(FrameWindow, AboutTwiceGivesTwoWindowsAndOkClosesOne) {
  HWND first = ShowAboutWindow(false);
  HWND second = ShowAboutWindow(false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(WindowsOfClass(L"About Zandrel").size(), 2u);
  wchar_t title[64] = {};
  GetWindowTextW(first, title, 64);
  EXPECT_EQ(std::wstring(title), GetUiText(2217));
  RECT client;
  GetClientRect(first, &client);
  EXPECT_EQ(client.right, 486);
  HWND ok = GetDlgItem(first, IDOK);
  ASSERT_NE(ok, nullptr);
  RECT button;
  GetWindowRect(ok, &button);
  MapWindowPoints(nullptr, first, reinterpret_cast<POINT*>(&button), 2);
  // The button sits under the pictures, centred, and fits in the window.
  EXPECT_EQ(button.top, 316);
  EXPECT_LE(button.bottom, client.bottom);
  // Centred means that the left margin equals the right one. An odd remainder allows a difference
  // of one: a button 75 wide may span 205 to 280, leaving 205 and 206.
  EXPECT_NEAR(button.left, 486 - button.right, 1);
  EXPECT_TRUE(GetWindowLongW(first, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetSplashWindow(), nullptr);
  SendMessageW(ok, BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(WindowsOfClass(L"About Zandrel"), std::vector<HWND>{second});
  // Only the first window was closed by its button, so the other is destroyed here and does not
  // stay open for the following tests.
  DestroyWindow(second);
}

// The owner of the message box the hook saw, and OK pressed on it.
HWND g_boxOwner = nullptr;
LRESULT CALLBACK RecordBoxOwner(int code, WPARAM wParam, LPARAM lParam) {
  // The hook is called when a window is about to be activated, with its handle in wParam. Message
  // boxes have the dialog class #32770, which filters out other windows.
  if (code == HCBT_ACTIVATE) {
    wchar_t kind[32] = {};
    GetClassNameW(reinterpret_cast<HWND>(wParam), kind, 32);
    if (!lstrcmpW(kind, L"#32770")) {
      g_boxOwner = GetWindow(reinterpret_cast<HWND>(wParam), GW_OWNER);
      // Posted and not sent, because the box is still being activated. Its own message loop picks
      // up the OK later, which lets the blocking ShowMessage call return.
      PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FrameWindow, TheSplashClosesItselfAndNeverOwnsAMessage) {
  const DWORD start = GetTickCount();
  HWND splash = ShowAboutWindow(true);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(GetSplashWindow(), splash);
  RECT r;
  GetWindowRect(splash, &r);
  EXPECT_EQ(r.right - r.left, 486);
  EXPECT_EQ(r.bottom - r.top, 328);
  EXPECT_FALSE(GetWindowLongW(splash, GWL_STYLE) & WS_CAPTION);

  // With the splash active, a box that simply took the active window as its owner would end up
  // owned by it.
  SetActiveWindow(splash);
  ASSERT_EQ(GetActiveWindow(), splash);
  // A value that is neither null nor a real owner. If the hook never saw a box, the check for null
  // below would fail instead of passing by accident.
  g_boxOwner = reinterpret_cast<HWND>(1);
  HHOOK hook = SetWindowsHookExW(WH_CBT, RecordBoxOwner, nullptr, GetCurrentThreadId());
  ShowMessage(L"A damaged course", MessageKind::Error);
  UnhookWindowsHookEx(hook);
  // Windows destroys owned windows together with their owner, so a box owned by the splash would
  // vanish when the splash closes itself.
  EXPECT_EQ(g_boxOwner, nullptr);

  // The splash can only close while messages are dispatched. The limit of 6000 milliseconds turns
  // a splash that stays open into a failed check and not an endless loop.
  while (IsWindow(splash) && GetTickCount() - start < 6000) {
    Pump();
    Sleep(10);
  }
  EXPECT_FALSE(IsWindow(splash));
  EXPECT_GE(GetTickCount() - start, 1250u);
  EXPECT_EQ(GetSplashWindow(), nullptr);
  // Once it is gone, boxes are owned by the active window again.
  SetActiveWindow(GetFrameWindow());
  g_boxOwner = reinterpret_cast<HWND>(1);
  hook = SetWindowsHookExW(WH_CBT, RecordBoxOwner, nullptr, GetCurrentThreadId());
  ShowMessage(L"Another", MessageKind::Error);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(g_boxOwner, GetActiveWindow() ? GetActiveWindow() : GetFrameWindow());
}

// A document window that swaps the frame's menus as a course window does,
// and that may refuse to close as a course with unsaved changes does.
class CStubDocWindow : public CDocWindow {
 public:
  // Creates and shows its windows at once, so a plain new is enough to make it the active
  // document. The tests never delete a stub themselves; they end it by closing.
  explicit CStubDocWindow(const std::wstring& title) : CDocWindow(title, true) {
    CreateWindows();
    GetToolbar().AddSeparator(6);
    Show(nullptr, false);
  }
  // While refuse is set, the base class is not called at all, so the window stays exactly as it
  // was.
  bool Close() override { return refuse ? false : CDocWindow::Close(); }
  // Activation puts this window's menu into the frame and deactivation restores the frame's own,
  // so the frame has its own menu back once the last document is closed.
  void OnMdiActivate() override { SetChildFrameMenu(GetMenuBar()); }
  void OnMdiDeactivate() override { ResetFrameMenu(); }

  bool refuse = false;
};

// A missing bar counts as hidden. IsWindowVisible also requires visible parents, so a bar inside a
// hidden window is hidden too.
bool IsShownIn(HWND bar) { return bar && IsWindowVisible(bar); }

TEST_F(FrameWindow, EachDocumentWindowBringsItsOwnMenuAndBars) {
  HWND frame = GetFrameWindow();
  const HMENU own = GetMenu(frame);
  EXPECT_EQ(own, GetFrameMenuBar().GetHandle());
  auto* first = new CStubDocWindow(L"first");
  EXPECT_EQ(GetMenu(frame), first->GetMenuBar().GetHandle());
  EXPECT_TRUE(IsShownIn(first->GetToolbar().GetWindow()));
  EXPECT_TRUE(IsShownIn(first->GetStatusBar()));
  EXPECT_FALSE(IsShownIn(GetMainToolbar().GetWindow()));
  EXPECT_FALSE(IsShownIn(GetFrameStatusBar()));
  auto* second = new CStubDocWindow(L"second");
  EXPECT_EQ(GetMenu(frame), second->GetMenuBar().GetHandle());
  EXPECT_TRUE(IsShownIn(second->GetToolbar().GetWindow()));
  EXPECT_FALSE(IsShownIn(first->GetToolbar().GetWindow()));
  first->Activate();
  EXPECT_EQ(GetMenu(frame), first->GetMenuBar().GetHandle());
  EXPECT_TRUE(IsShownIn(first->GetToolbar().GetWindow()));
  EXPECT_FALSE(IsShownIn(second->GetToolbar().GetWindow()));
  CloseAllCourses(2192);
  Pump();
  EXPECT_EQ(CDocWindow::ActiveWindow, nullptr);
  EXPECT_EQ(GetMenu(frame), own);
  EXPECT_TRUE(IsShownIn(GetMainToolbar().GetWindow()));
  EXPECT_TRUE(IsShownIn(GetFrameStatusBar()));
}

TEST_F(FrameWindow, ARefusedCloseStopsExitAndTheSessionEnd) {
  auto* kept = new CStubDocWindow(L"kept");
  kept->refuse = true;
  new CStubDocWindow(L"closable");
  ExitApplication(2076);
  EXPECT_NE(GetFrameWindow(), nullptr);
  EXPECT_TRUE(IsWindow(kept->GetHandle()));
  // FALSE objects to the end of the session, because one document refused to close.
  EXPECT_EQ(SendMessageW(GetFrameWindow(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_NE(GetFrameWindow(), nullptr);
  kept->refuse = false;
  // Now the documents close and the answer is TRUE, but the frame must survive: another program
  // may still object, and then the session goes on.
  EXPECT_EQ(SendMessageW(GetFrameWindow(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(CDocWindow::ActiveWindow, nullptr);
  EXPECT_NE(GetFrameWindow(), nullptr);
}

// Ends the dialog titled g_dialogToCancel as its Cancel does, once it is there.
wchar_t g_dialogToCancel[64];
void CALLBACK CancelDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  if (HWND dialog = FindWindowW(L"#32770", g_dialogToCancel)) {
    // The timer repeats until the dialog is found. It is stopped before the cancel is sent, so no
    // further tick looks for a dialog that is already ending.
    KillTimer(nullptr, timer);
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }
}

// A modal dialog disables the frame. A close of a course window or of the
// program arriving then (the task bar's, a session's end) must wait: the
// dialog and the command that opened it still use the course.
TEST_F(FrameWindow, NothingClosesUnderAModalDialog) {
  NewCourse(2049);
  auto* window = CCourseWindow::GetActive();
  ASSERT_NE(window, nullptr);
  const HWND course = window->GetHandle();
  SetActiveWindow(GetFrameWindow());
  // Handled by the dialog's own loop, before the timer ends it.
  PostMessageW(course, WM_CLOSE, 0, 0);
  PostMessageW(GetFrameWindow(), WM_CLOSE, 0, 0);
  // A timer callback takes no argument of its own, so the title to look for is passed in a global.
  lstrcpynW(g_dialogToCancel, GetUiText(2264).c_str(), 64);
  SetTimer(nullptr, 0, 50, CancelDialog);
  // Returns only when the dialog has ended. By then its loop has dispatched both posted closes, so
  // the checks that follow show whether they were held off.
  window->OnCourseSize(2124);
  Pump();
  ASSERT_NE(GetFrameWindow(), nullptr);
  EXPECT_TRUE(IsWindow(course));
  EXPECT_EQ(CCourseWindow::GetActive(), window);
  // With the dialog gone they close as ever.
  PostMessageW(course, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(course));
}

// Last: it closes the frame as Exit does.
TEST_F(FrameWindow, ExitStoresTheRestoredRectangleNotTheMaximisedOne) {
  NewCourse(2049);
  // Switches from the fresh key to the one prepared by the suite setup, so that exit writes over
  // the four marker values there.
  OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Frame");
  SetWindowPos(GetFrameWindow(), nullptr, 30, 40, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  // Maximising makes the window's current rectangle differ from 30, 40, 700 by 500, so storing the
  // wrong one would be noticed.
  ShowWindow(GetFrameWindow(), SW_MAXIMIZE);
  Pump();
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ExitApplication(2076);
  EXPECT_EQ(GetFrameWindow(), nullptr);
  EXPECT_TRUE(CourseNames().empty());
  EXPECT_EQ(GetSettingInt(L"MDIleft", 0), 30);
  EXPECT_EQ(GetSettingInt(L"MDItop", 0), 40);
  EXPECT_EQ(GetSettingInt(L"MDIwidth", 0), 700);
  EXPECT_EQ(GetSettingInt(L"MDIheight", 0), 500);
  MSG quit;
  // Takes the quit message off the queue directly, since Pump would have discarded it unseen.
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
