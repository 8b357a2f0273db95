/*
 * Fills the menu bar, the toolbar and the context menu from one table of commands, and carries out
 * the program-wide commands that open, save and arrange courses and set up the printer. BuildMenus
 * runs the same table for the frame, with a null window, and for a course window, so both show the
 * same entries. One CMenuTableBuild passes through the Build functions and remembers the submenu
 * being filled, so the order of the calls is the order on screen. Files from the dialog and from a
 * drop meet in OpenCourseFile, which activates a course already open or reads it into a new
 * window.
 */
#include "app/menu_builder.h"

#include <commdlg.h>
#include <shellapi.h>

#include <sstream>
#include <vector>

#include "app/about_window.h"
#include "app/command_line.h"
#include "app/course_template.h"
#include "app/course_window.h"
#include "app/file_association.h"
#include "app/frame_window.h"
#include "app/help_pages.h"
#include "app/recent_files.h"
#include "core/files.h"
#include "core/text_buffers.h"
#include "core/web_access.h"
#include "model/course.h"
#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

namespace {

using CourseAction = void (CCourseWindow::*)(CLS::Id);
using CourseUpdate = void (CCourseWindow::*)(CCommand*);
using ProgramAction = void (*)(CLS::Id);
using ProgramUpdate = void (*)(CCommand*);

// Where one run of the table puts its commands: the submenu being filled,
// the toolbar and the context menu, bound to a course window or (with none)
// for the frame.
class CMenuTableBuild {
 public:
  // Keeps references to the bars and plain pointers to the rest, so it may live no longer than
  // they do; BuildMenus uses it as a local.
  CMenuTableBuild(CCourseWindow* window, CMenu& menuBar, CToolbar& toolbar, CMenu* contextMenu)
      : m_window(window), m_menuBar(menuBar), m_toolbar(toolbar), m_context(contextMenu) {}

  // A new submenu, filled until the next one; closes the one before.
  void Submenu(CLS::Id id) {
    EndSubmenu();
    m_menu = CreateSubmenu(m_menuBar, id, id + 1, kMenuPopup);
  }
  void EndSubmenu() {
    // Only a submenu that was open asks for the toolbar separator, so the first Submenu call puts
    // none in front of the first buttons.
    if (m_menu) m_toolbar.RequestSeparator();
    m_menu = nullptr;
  }
  // A separator in the menu, and where the table says so in the toolbar
  // and in the context menu.
  void Separator(bool inToolbar, bool inContext) {
    if (m_menu) m_menu->AddSeparator();
    if (inToolbar) m_toolbar.RequestSeparator();
    if (inContext) ContextSeparator();
  }
  void ContextSeparator() {
    if (m_context) m_context->AddSeparator();
  }

  // A command of the course window being built; in the frame's copy it is
  // disabled and does nothing. A null update keeps the command enabled.
  void Course(CLS::Id id, CourseAction action, CourseUpdate update, bool inContext = false,
              int32_t accelKind = kAccelNone, uint16_t key = 0, CLS::Id help = 0, bool radio = false) {
    CEventListener<CLS::Id> onAction;
    CEventListener<CCommand*> onUpdate;
    if (m_window) {
      // The member pointers are bound only when there is a window to call them on; in the frame's
      // build they are left unused and the action listener stays empty.
      onAction = MakeMemberListener(m_window, action);
      if (update) onUpdate = MakeMemberListener(m_window, update);
    } else {
      onUpdate = MakeStaticListener(&AlwaysDisabled);
    }
    Add(id, help, onAction, onUpdate, inContext, accelKind, key, radio);
  }
  // A course command whose state comes from a program-wide routine.
  void CourseWithState(CLS::Id id, CourseAction action, ProgramUpdate update, bool inContext,
                       int32_t accelKind, uint16_t key) {
    CEventListener<CLS::Id> onAction;
    if (m_window) onAction = MakeMemberListener(m_window, action);
    // The state routine is a free function and could run without a window, but the frame's copy
    // has no action, so it is disabled whatever that routine would say.
    Add(id, 0, onAction, MakeStaticListener(m_window ? update : &AlwaysDisabled), inContext, accelKind, key,
        false);
  }
  // A program-wide command, the same in every build.
  void Program(CLS::Id id, ProgramAction action, ProgramUpdate update, int32_t accelKind = kAccelNone,
               uint16_t key = 0, CLS::Id help = 0) {
    CEventListener<CLS::Id> onAction;
    CEventListener<CCommand*> onUpdate;
    if (action) onAction = MakeStaticListener(action);
    if (update) onUpdate = MakeStaticListener(update);
    Add(id, help, onAction, onUpdate, false, accelKind, key, false);
  }

 private:
  void Add(CLS::Id id, CLS::Id help, const CEventListener<CLS::Id>& action,
           const CEventListener<CCommand*>& update, bool inContext, int32_t accelKind, uint16_t key,
           bool radio) {
    // Without a help id of its own a command takes the one after its id, so 2049 gets 2050. This
    // is why many ids in the table go up in steps of two: a new command given an odd id in between
    // would share a number with its neighbour's help. A command is added to the context menu only
    // when its row asks for it and the build has one.
    AddCommand(m_menu, &m_toolbar, inContext ? m_context : nullptr, id, help ? help : id + 1, action, update,
               accelKind, key, radio);
  }

  CCourseWindow* m_window;
  CMenu& m_menuBar;
  CToolbar& m_toolbar;
  CMenu* m_context;
  CMenu* m_menu = nullptr;
};

void ToggleAssociationCommand(CLS::Id) { ToggleAssociation(); }
// Ticked while ".vuv" is handed over to the other program.
void UpdateAssociationCheck(CCommand* command) { command->SetChecked(IsAssociationHandedOver()); }

void BuildFileMenu(CMenuTableBuild& build) {
  build.Submenu(2047);
  build.Program(2049, &NewCourse, nullptr, kAccelCtrl, 'N');
  build.Course(2051, &CCourseWindow::OnSetUp, nullptr);
  build.Program(2053, &ShowOpenDialog, nullptr, kAccelCtrl, 'O');
  build.Course(2057, &CCourseWindow::OnClose, nullptr);
  build.Course(2059, &CCourseWindow::OnSave, nullptr, false, kAccelCtrl, 'S');
  build.Course(2061, &CCourseWindow::OnSaveAs, nullptr);
  build.Program(2063, &SaveAllCourses, &EnabledWithCourseWindow);
  build.Course(2065, &CCourseWindow::OnSaveAsTemplate, nullptr);
  build.Program(2067, &ToggleUseTemplate, &UpdateUseTemplateCheck);
  build.Program(2069, &ToggleAssociationCommand, &UpdateAssociationCheck);
  // Ctrl+Shift+P opens Print Setup: an accelerator only, which the frame
  // procedure runs itself since no menu entry carries it.
  build.Program(2071, &PrintSetup, nullptr, kAccelCtrlShift, 'P');
  build.Separator(true, false);
  build.Course(2072, &CCourseWindow::OnPrint, nullptr, false, kAccelCtrl, 'P');
  build.Program(2074, &PrintSetup, nullptr);
  build.Separator(true, false);
  build.Program(2076, &ExitApplication, nullptr);
  build.Separator(true, false);
  // The sixteen recent-file entries share one pair of routines, which are told the entry by its id
  // or its command. They name 2094 as their help id because id + 1 would be the next entry's own
  // id.
  for (CLS::Id id = 2078; id <= 2093; ++id) {
    build.Program(id, &OpenRecentFile, &UpdateRecentFileItem, kAccelNone, 0, 2094);
  }
}

void BuildEditMenu(CMenuTableBuild& build) {
  build.Submenu(2095);
  build.Course(2097, &CCourseWindow::OnUndo, &CCourseWindow::UpdateUndo, false, kAccelCtrl, 'Z', 2099);
  build.Course(2100, &CCourseWindow::OnRedo, &CCourseWindow::UpdateRedo, false, kAccelCtrl, 'Y', 2102);
  build.Separator(true, false);
  build.Course(2103, &CCourseWindow::OnCut, &CCourseWindow::UpdateHasSelection, true, kAccelCtrl, 'X');
  build.Course(2105, &CCourseWindow::OnCopy, nullptr, true, kAccelCtrl, 'C');
  build.Course(2107, &CCourseWindow::OnCopyBitmap, nullptr, true);
  build.Course(2109, &CCourseWindow::OnCopyList, nullptr);
  // Paste takes its state from a program-wide routine, not from a member of the window, hence the
  // separate call.
  build.CourseWithState(2111, &CCourseWindow::OnPaste, &UpdatePaste, true, kAccelCtrl, 'V');
  build.Course(2113, &CCourseWindow::OnDelete, &CCourseWindow::UpdateHasSelection, true, kAccelDelete,
               VK_DELETE);
  build.Separator(true, true);
  build.Course(2115, &CCourseWindow::OnSelectAll, nullptr, false, kAccelCtrl, 'A');
  build.Course(2117, &CCourseWindow::OnSelectByCategory, nullptr);
  build.Separator(true, false);
  build.Course(2119, &CCourseWindow::OnProperties, &CCourseWindow::UpdateProperties, true, kAccelNone, 0, 2120);
  build.Course(2122, &CCourseWindow::OnSelectionColor, &CCourseWindow::UpdateHasSelection);
  build.Separator(true, true);
  build.Course(2124, &CCourseWindow::OnCourseSize, nullptr, true);
  build.Course(2126, &CCourseWindow::OnBorderSize, nullptr, true);
  build.Course(2128, &CCourseWindow::OnUkcClass, &CCourseWindow::UpdateUkcOnly, true);
  build.Separator(true, false);
  build.Course(2130, &CCourseWindow::OnFlip, nullptr);
  // Both flips use one handler, which receives the id and can tell 2130 from 2132 by it.
  build.Course(2132, &CCourseWindow::OnFlip, nullptr);
  build.Course(2134, &CCourseWindow::OnReverseDirection, nullptr);
  // Divides the Edit entries of the context menu from the View entries, which BuildViewMenu adds
  // next.
  build.ContextSeparator();
}

void BuildViewMenu(CMenuTableBuild& build) {
  build.Submenu(2136);
  // The calls follow the order wanted in the menu, not the order of the ids.
  build.Course(2142, &CCourseWindow::OnShowPaths, &CCourseWindow::UpdateShowPaths, true);
  build.Course(2150, &CCourseWindow::OnShowNumbers, &CCourseWindow::UpdateShowNumbers, true);
  build.Course(2152, &CCourseWindow::OnShowHidableTexts, &CCourseWindow::UpdateShowHidableTexts, true);
  build.Separator(false, false);
  build.Course(2144, &CCourseWindow::OnShowBorders, &CCourseWindow::UpdateShowBorders, true);
  build.Course(2146, &CCourseWindow::OnShowUkcFooter, &CCourseWindow::UpdateUkcFooter, true);
  build.Course(2156, &CCourseWindow::OnDiff, &CCourseWindow::UpdateDiff);
  build.Separator(false, false);
  build.Course(2154, &CCourseWindow::OnBackground, nullptr, true);
  build.Course(2148, &CCourseWindow::OnObsCoords, nullptr, true);
  build.Course(2158, &CCourseWindow::OnMetric, &CCourseWindow::UpdateMetric);
  build.Separator(false, false);
  build.Program(2138, &ToggleToolbar, &UpdateToolbarCheck);
  build.Program(2140, &ToggleStatusBar, &UpdateStatusBarCheck);
}

void BuildZoomMenu(CMenuTableBuild& build) {
  build.Submenu(2160);
  // Gives the last argument a readable name. The kAccelNone, 0 and 0 before it only repeat the
  // defaults, which must be written out to reach it.
  const bool radio = true;
  build.Course(2162, &CCourseWindow::OnZoomIn, &CCourseWindow::UpdateZoomIn, false, kAccelNone, 0, 0, radio);
  build.Course(2164, &CCourseWindow::OnZoomOut, &CCourseWindow::UpdateZoomOut, false, kAccelNone, 0, 0, radio);
  build.Separator(false, false);
  build.Course(2166, &CCourseWindow::OnZoomFitAll, &CCourseWindow::UpdateZoomFitAll, false, kAccelNone, 0, 0,
               radio);
  build.Course(2168, &CCourseWindow::OnZoomFitWidth, &CCourseWindow::UpdateZoomFitWidth, false, kAccelNone, 0,
               0, radio);
  build.Course(2170, &CCourseWindow::OnZoomFitHeight, &CCourseWindow::UpdateZoomFitHeight, false, kAccelNone,
               0, 0, radio);
  build.Course(2172, &CCourseWindow::OnZoomPercent, &CCourseWindow::UpdateZoomPercent, false, kAccelNone, 0, 0,
               radio);
}

void BuildWebMenu(CMenuTableBuild& build) {
  const CWebAccess& web = CWebAccess::Get();
  // With neither handler no Web submenu is begun, and the Zoom submenu is closed by
  // BuildWindowMenu instead. With a mail handler alone the menu appears, but its five page entries
  // are disabled.
  if (!web.HasHttpHandler() && !web.HasMailHandler()) return;
  build.Submenu(2174);
  // A null update leaves the entries enabled.
  const ProgramUpdate state = web.HasHttpHandler() ? nullptr : &AlwaysDisabled;
  build.Program(2178, &OpenUpdatesPage, state);
  build.Program(2180, &OpenHomePage, state);
  build.Program(2182, &OpenContactPage, state);
  build.Program(2184, &OpenPublisherHome, state);
  build.Program(2186, &OpenPublisherStore, state);
}

void BuildWindowMenu(CMenuTableBuild& build) {
  build.Submenu(2188);
  // The same handler as File > Close, under a second id.
  build.Course(2190, &CCourseWindow::OnClose, nullptr);
  build.Program(2192, &CloseAllCourses, &EnabledWithCourseWindow);
  build.Separator(true, false);
  build.Program(2194, &CascadeCourses, &EnabledWithCourseWindow);
  build.Program(2196, &TileCourses, &EnabledWithCourseWindow);
  build.Program(2198, &ArrangeIcons, &EnabledWithCourseWindow);
}

void BuildHelpMenu(CMenuTableBuild& build) {
  build.Submenu(2201);
  // The help entries lead to HTML pages, so they and their separator are left out when nothing is
  // registered to show such pages. About does not depend on it.
  if (CWebAccess::Get().HasHtmlHandler()) {
    build.Program(2203, &OpenHelpContents, nullptr);
    build.Program(2205, &OpenHelpContents, nullptr);
    build.Separator(true, false);
  }
  build.Program(2207, &ShowAbout, nullptr);
  // No further Submenu call follows to close this one, so it is closed by hand, which also asks
  // for the last toolbar separator.
  build.EndSubmenu();
}

// The name of a course read from a file: the path's last part.
std::wstring CourseNameOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"/\\");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

}  // namespace

void BuildMenus(CCourseWindow* window, CMenu& menuBar, CToolbar& toolbar, CMenu* contextMenu) {
  CMenuTableBuild build(window, menuBar, toolbar, contextMenu);
  BuildFileMenu(build);
  BuildEditMenu(build);
  BuildViewMenu(build);
  BuildZoomMenu(build);
  BuildWebMenu(build);
  BuildWindowMenu(build);
  BuildHelpMenu(build);
}

void AlwaysEnabled(CCommand* command) { command->SetEnabled(true); }
void AlwaysDisabled(CCommand* command) { command->SetEnabled(false); }
void EnabledWithCourseWindow(CCommand* command) { command->SetEnabled(CCourseWindow::GetActive() != nullptr); }

// Starts from a course without name or path, filled from the stored template when that option is
// on. Unlike in OpenCourseFile, a failed read does not stop it: the window opens with whatever the
// course holds then.
void NewCourse(CLS::Id) {
  auto* course = new CCourse(std::wstring(), std::wstring());
  CTemplateStore& store = CTemplateStore::Get();
  if (store.GetUseTemplate()) {
    std::istringstream in(store.GetTemplate());
    // A damaged template has been reported by the reader.
    course->ReadCourseText(in, false);
    // Done after the reading, so that text from the template does not count as a change to the new
    // course.
    course->ResetChangeCount(true);
  }
  // The course is handed to its window and neither pointer is kept here; open windows are found
  // again through CDocWindow's chain.
  new CCourseWindow(course);
}

void ShowOpenDialog(CLS::Id) {
  // The dialog wants a label and a pattern, each ended by a null, and one more null after the
  // last. Since a null would end the literal early, "%" takes its place until the loop below. The
  // last "%" and the string's own terminator then form the closing pair.
  std::wstring filter = GetUiText(2007) + L"%*.vuv%";
  for (wchar_t& c : filter)
    if (c == L'%') c = L'\0';
  // The buffer must begin with a null, because the dialog also reads it as the file name to start
  // with.
  std::vector<wchar_t> file(1024, L'\0');
  OPENFILENAMEW open = {};
  open.lStructSize = sizeof(open);
  open.hwndOwner = GetFrameWindow();
  open.lpstrFilter = filter.c_str();
  open.lpstrFile = file.data();
  open.nMaxFile = DWORD(file.size());
  open.lpstrInitialDir = L".";
  open.lpstrDefExt = L"vuv";
  // The flag that would keep the current folder is not among these, so the dialog can move it to
  // the chosen file's folder. The next opening then starts there, through ".", and
  // SaveProgramState stores it.
  open.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  if (GetOpenFileNameW(&open)) OpenCourseFile(file.data());
}

bool OpenCourseFile(const std::wstring& path) {
  // Every road to a file compares and keeps the full path, so a later save
  // goes where the file came from whatever folder is current by then.
  const std::wstring fullPath = MakeFullPath(path);
  // A course that is already open is only brought forward and counts as success. Reading it again
  // would give two windows on one file, each able to save over the other's changes. The comparison
  // ignores case, as Windows file names do.
  for (CDocWindow* window = CDocWindow::ActiveWindow; window; window = window->GetNext()) {
    auto* courseWindow = dynamic_cast<CCourseWindow*>(window);
    // Activating reorders the windows, so the walk ends at the first match.
    if (courseWindow && EqualNoCase(courseWindow->GetCourse().GetFilePath(), fullPath)) {
      window->Activate();
      return true;
    }
  }

  std::vector<char> bytes;
  // A failed read leaves the text empty, and the reader reports it.
  ReadWholeFile(fullPath, bytes);
  // The last three bytes of the file are not passed to the reader: 100 bytes give a text of 97.
  // The size test keeps the subtraction from wrapping round for a shorter file, which is read as
  // empty text.
  const std::string text = bytes.size() >= 3 ? std::string(bytes.data(), bytes.size() - 3) : std::string();
  auto* course = new CCourse(CourseNameOf(fullPath), fullPath);
  std::istringstream in(text);
  // No window has the course yet at this point, so it is deleted here. Its path also leaves the
  // recent files, so that the menu does not go on offering a file that cannot be read.
  if (!course->ReadCourseText(in, false)) {
    delete course;
    CRecentFiles::Get().Remove(fullPath);
    return false;
  }
  CRecentFiles::Get().Add(fullPath);
  // Comes after the reading, so the course opens as unchanged.
  course->ResetChangeCount(true);
  new CCourseWindow(course);
  return true;
}

void OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<wchar_t> name(1024);
  for (UINT i = 0; i < count; ++i) {
    if (DragQueryFileW(drop, i, name.data(), UINT(name.size())) == 0) continue;
    // The result is ignored, so one file that cannot be opened does not keep the rest from
    // opening.
    OpenCourseFile(name.data());
  }
  // Frees the memory behind the handle, so it has to come after the last query.
  DragFinish(drop);
}

void SaveAllCourses(CLS::Id) {
  for (CDocWindow* window = CDocWindow::ActiveWindow; window;) {
    // The next window is looked up before the save, so the walk does not depend on this window
    // once OnSave has run. OnSave returns nothing, so a save that was cancelled does not stop the
    // others.
    CDocWindow* next = window->GetNext();
    if (auto* courseWindow = dynamic_cast<CCourseWindow*>(window)) courseWindow->OnSave(2059);
    window = next;
  }
}

void PrintSetup(CLS::Id) {
  PRINTDLGW print = {};
  print.lStructSize = sizeof(print);
  print.hwndOwner = GetFrameWindow();
  // The handles from an earlier setup are passed in, so the dialog opens with that choice; while
  // both are null it starts from the default printer.
  print.hDevMode = ProgramDevMode();
  print.hDevNames = ProgramDevNames();
  print.Flags = PD_PRINTSETUP | PD_USEDEVMODECOPIESANDCOLLATE;
  print.nCopies = 1;
  // Zero means cancelled or failed, and the stored handles are then left alone.
  if (!PrintDlgW(&print)) return;
  // The dialog owns replacing the blocks it was given: it may have freed
  // the old ones already, so the returned handles are simply adopted.
  ProgramDevMode() = print.hDevMode;
  ProgramDevNames() = print.hDevNames;
}

void CloseAllCourses(CLS::Id) { CloseAllDocWindows(); }
void CascadeCourses(CLS::Id) { CascadeDocWindows(); }
void TileCourses(CLS::Id) {
  // The zero wParam is MDITILE_VERTICAL, which sets the windows side by side.
  if (HWND client = GetMdiClient()) SendMessageW(client, WM_MDITILE, 0, 0);
}
void ArrangeIcons(CLS::Id) { ArrangeDocWindowIcons(); }

// Returned by reference, so that PrintSetup can replace the handle as well as read it. The
// function's static starts as null and keeps the choice for as long as the program runs.
HGLOBAL& ProgramDevNames() {
  static HGLOBAL handle = nullptr;
  return handle;
}
HGLOBAL& ProgramDevMode() {
  static HGLOBAL handle = nullptr;
  return handle;
}
