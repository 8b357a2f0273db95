/*
 * Runs the program from start-up to shut-down around one MDI frame. RunApplication opens the
 * settings, creates the frame, carries out the command line, loops over messages and saves on the
 * way out. FrameWndProc offers a message first to the command dispatcher of the active document
 * window, or to the frame's own when none is active, and handles the rest itself. LayoutFrame
 * picks the toolbar and status bar in the same way. The window handles are shared by these
 * functions and set to null while the frame is being destroyed, so code that can run before or
 * after the frame's life tests them.
 */
#include "app/frame_window.h"

#include <commctrl.h>
#include <dde.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "app/about_window.h"
#include "app/command_line.h"
#include "app/command_runner.h"
#include "app/course_window.h"
#include "app/dde_server.h"
#include "app/file_association.h"
#include "app/frame_command_host.h"
#include "app/frame_geometry.h"
#include "app/help_pages.h"
#include "app/menu_builder.h"
#include "app/program_identity.h"
#include "app/recent_files.h"
#include "app/shape_toolbar.h"
#include "app/single_instance.h"
#include "core/settings.h"
#include "dialogs/shape_dlg.h"
#include "toolkit/accelerators.h"
#include "toolkit/control_window.h"
#include "toolkit/document_window.h"
#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

namespace {

// Must equal the id BuildWindowMenu gives its submenu, as WindowMenuOf finds it by this number.
constexpr CLS::Id kWindowMenuId = 2188;
// MDI numbers its child windows upward from here, and the default frame procedure takes such
// command ids for a choice of window. Command ids must therefore stay below it.
constexpr UINT kFirstChildId = 65000;
constexpr int32_t kMinimumTrackWidth = 320;
constexpr int32_t kMinimumTrackHeight = 245;

HWND g_frame = nullptr;
HWND g_mdiClient = nullptr;
HWND g_statusBar = nullptr;
// The DDE server the frame answers with, while it lives.
CDdeServer* g_dde = nullptr;

// Lets FrameWndProc reach the server for the length of one scope; the destructor clears the
// pointer so that no later message is passed to a server that is gone.
struct CFrameDde {
  explicit CFrameDde(CDdeServer& server) { g_dde = &server; }
  ~CFrameDde() { g_dde = nullptr; }
  CFrameDde(const CFrameDde&) = delete;
  CFrameDde& operator=(const CFrameDde&) = delete;
};
// The toggles write the same values to CDocWindow's options, so the frame and the document windows
// agree on which bars are shown.
bool g_showToolbar = true;
bool g_showStatusBar = true;

CMenu& FrameMenuBar() {
  static CMenu menu(2000, 2000, nullptr, kMenuBar);
  return menu;
}

CToolbar& MainToolbar() {
  static CToolbar toolbar(2000, 2000);
  return toolbar;
}

CRect WorkArea() {
  RECT r = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return CRect(r.left, r.top, r.right, r.bottom);
}

HMENU WindowMenuOf(CMenu& menuBar) {
  auto* windowMenu = dynamic_cast<CMenu*>(menuBar.FindById(kWindowMenuId));
  return windowMenu ? windowMenu->GetHandle() : nullptr;
}

// The MDI client needs the Window submenu along with the bar, because it lists its children there.
// The layout follows because the active window also brings its own toolbar and status bar.
void SwapFrameMenu(CMenu& menuBar) {
  if (!g_mdiClient) return;
  SendMessageW(g_mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(menuBar.GetHandle()),
               reinterpret_cast<LPARAM>(WindowMenuOf(menuBar)));
  DrawMenuBar(g_frame);
  LayoutFrame();
}

// Shows the bar in use or hides it; its height, 0 when hidden. The frame's
// own bar is hidden while a course window's one stands in for it.
int32_t PlaceBar(HWND bar, HWND frameBar, bool show) {
  if (!bar) return 0;
  if (!show) {
    ShowWindow(bar, SW_HIDE);
    return 0;
  }
  // The bars size themselves.
  SendMessageW(bar, WM_SIZE, 0, 0);
  ShowWindow(bar, SW_SHOWNOACTIVATE);
  if (bar != frameBar && frameBar) ShowWindow(frameBar, SW_HIDE);
  InvalidateRect(bar, nullptr, TRUE);
  RECT r;
  // Measured only after WM_SIZE, in which the bar sets its own height.
  GetWindowRect(bar, &r);
  return r.bottom - r.top;
}

void OpenRecentPath(const std::wstring& path) { OpenCourseFile(path); }

// What start-up saves on the way out, and what a session end saves too.
void SaveProgramState() {
  CRecentFiles::Get().Save();
  std::vector<wchar_t> directory(MAX_PATH + 1, L'\0');
  const DWORD length = GetCurrentDirectoryW(DWORD(directory.size()), directory.data());
  // The length is 0 on failure and the needed size when the path does not fit; in both cases the
  // stored folder is left as it was.
  if (length > 0 && length < directory.size()) SetSettingString(L"WorkingDirectory", directory.data());
}

// Asks every course window to close, the active one first; false at the
// first refusal.
bool CloseAllForExit() { return CloseAllDocWindows(); }

}  // namespace

HWND GetFrameWindow() { return g_frame; }
HWND GetMdiClient() { return g_mdiClient; }
HWND GetFrameStatusBar() { return g_statusBar; }
CMenu& GetFrameMenuBar() { return FrameMenuBar(); }
CToolbar& GetMainToolbar() { return MainToolbar(); }

void RegisterFrameClass() {
  const std::wstring name = GetProductName();
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = FrameWndProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(102));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour used as a class brush is given as its index plus one, so that index 0 is not
  // taken for "no brush".
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszClassName = name.c_str();
  RegisterClassExW(&windowClass);
}

// The order counts: the toolbar exists before BuildMenus adds to it, the menu bar is filled before
// its Window submenu is looked up for the MDI client, and the layout runs once the children are
// there.
void CreateMainFrame() {
  InitCommonControls();
  const CRect work = WorkArea();
  // Without stored values the frame leaves 10 pixels free on each side: a work area of 1920 x 1040
  // at 0,0 gives 1900 x 1020 at 10,10.
  const CRect rect = ClampFrameRect(work, GetSettingInt(L"MDIleft", 10), GetSettingInt(L"MDItop", 10),
                                    GetSettingInt(L"MDIwidth", work.right - work.left - 20),
                                    GetSettingInt(L"MDIheight", work.bottom - work.top - 20));
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const std::wstring className = GetProductName();
  const std::wstring title = GetUiText(2001);
  // FrameWndProc already receives messages during this call, while g_frame and g_mdiClient are
  // still null. The class name must be the one RegisterFrameClass used.
  g_frame = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES, className.c_str(),
                            title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect.left,
                            rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            instance, nullptr);

  MainToolbar().Create(g_frame, true, false);
  MainToolbar().AddSeparator(6);
  BuildMenus(nullptr, FrameMenuBar(), MainToolbar(), nullptr);
  FrameMenuBar().RefreshTexts();
  SetMenu(g_frame, FrameMenuBar().GetHandle());

  CShapeToolbar& palette = GetShapeToolbar();
  palette.Create(g_frame);
  palette.SetSpecListListener(MakeForwardingListener(&CCourseWindow::OnSpecListChanged));
  palette.SetToolListener(MakeForwardingListener(&CCourseWindow::OnToolChanged));

  CLIENTCREATESTRUCT client = {};
  client.hWindowMenu = WindowMenuOf(FrameMenuBar());
  client.idFirstChild = kFirstChildId;
  // Created without a size; LayoutFrame gives it the space left by the bars and the palette.
  g_mdiClient = CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
                                    MDIS_ALLCHILDSTYLES,
                                0, 0, 0, 0, g_frame, reinterpret_cast<HMENU>(INT_PTR(NewWindowId())), instance,
                                &client);
  CDocWindow::MdiClient = g_mdiClient;
  g_statusBar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, L"", g_frame, UINT(NewWindowId()));
  LayoutFrame();
}

// Stacks the toolbar, a middle strip with palette and MDI client, and the status bar. With a
// client area 600 high, a toolbar of 28 and a status bar of 20, the strip gets 600 - 48 = 552. A
// hidden bar counts as 0.
void LayoutFrame() {
  if (!g_frame) return;
  CDocWindow* active = CDocWindow::ActiveWindow;
  const HWND toolbar = active ? active->GetToolbar().GetWindow() : MainToolbar().GetWindow();
  const HWND statusBar = active ? active->GetStatusBar() : g_statusBar;
  const int32_t toolbarHeight = PlaceBar(toolbar, MainToolbar().GetWindow(), g_showToolbar);
  const int32_t statusHeight = PlaceBar(statusBar, g_statusBar, g_showStatusBar);
  RECT client;
  GetClientRect(g_frame, &client);
  const int32_t remaining = client.bottom - (client.top + statusHeight + toolbarHeight);
  // The palette is sized before the MDI client, since its width is where the client begins.
  const int32_t paletteWidth = GetShapeToolbar().Resize(toolbarHeight, remaining);
  if (g_mdiClient)
    MoveWindow(g_mdiClient, paletteWidth, toolbarHeight, client.right - paletteWidth, remaining, TRUE);
}

// A case that breaks still reaches DefFrameProcW, which an MDI frame needs for its children and
// menus; a case that returns keeps the message from it.
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  CDocWindow* active = CDocWindow::ActiveWindow;
  const bool handled = active ? active->DispatchCommandMessage(message, wParam, lParam, result)
                              : DispatchCommandMessage(message, wParam, lParam, FrameMenuBar(), MainToolbar(),
                                                       g_statusBar, result);
  if (handled) return result;
  switch (message) {
    // A high word of 1 marks an accelerator and 0 a menu choice, so only the key press is taken
    // here.
    case WM_COMMAND:
      // Ctrl+Shift+P has no menu entry of its own.
      if (LOWORD(wParam) == 2071 && HIWORD(wParam) == 1) {
        PrintSetup(2071);
        return 0;
      }
      break;
    case WM_DESTROY:
      // At WM_DESTROY the window still exists, so its placement can be read.
      SaveFrameGeometry();
      break;
    case WM_SIZE:
      // WM_SIZE also arrives before the MDI client is made. After a layout the message ends here,
      // because the default procedure would stretch the MDI client over the bars and the palette.
      if (wParam != SIZE_MINIMIZED && g_mdiClient) {
        LayoutFrame();
        return 0;
      }
      break;
    case WM_CLOSE:
      ExitApplication(2076);
      // Ends here even after a refusal, as the default handling of WM_CLOSE would destroy the
      // frame.
      return 0;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{kMinimumTrackWidth, kMinimumTrackHeight};
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      break;
    case WM_DDE_INITIATE:
    case WM_DDE_EXECUTE:
    case WM_DDE_TERMINATE:
      // The shell's and a second copy's requests; the default frame
      // procedure still sees them.
      if (g_dde) g_dde->HandleMessage(window, message, wParam, lParam);
      break;
    case WM_QUERYENDSESSION:
      // Unsaved courses are asked about as at Exit; Cancel refuses the
      // session's end.
      return CloseAllForExit() ? TRUE : FALSE;
    case WM_ENDSESSION:
      // wParam is zero when the session goes on after all. Otherwise the process may be ended once
      // this returns, so the saving is done here and not left to RunApplication. Destroying the
      // frame stores its place through WM_DESTROY.
      if (wParam && g_frame) {
        DestroyWindow(g_frame);
        SaveProgramState();
      }
      return 0;
    default:
      break;
  }
  return DefFrameProcW(window, g_mdiClient, message, wParam, lParam);
}

void RunMessageLoop(HACCEL accelerators) {
  MSG message;
  // The test above 0 stops the loop on WM_QUIT and on an error, which is -1. A key taken by MDI or
  // by the accelerator table is not dispatched again, so it does not also arrive as typing.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (g_mdiClient && TranslateMDISysAccel(g_mdiClient, &message)) continue;
    if (g_frame && TranslateAcceleratorW(g_frame, accelerators, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Stores the normal rectangle, so a maximized or minimized frame comes back with its restored
// size. With a work area that begins 40 pixels down, a normal top of 10 is stored as 50. It then
// takes the frame apart, so it belongs to WM_DESTROY and cannot serve as a plain save.
void SaveFrameGeometry() {
  const CRect work = WorkArea();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  if (g_frame && GetWindowPlacement(g_frame, &placement)) {
    const RECT& normal = placement.rcNormalPosition;
    const CRect rect = PlacementToScreen(CRect(normal.left, normal.top, normal.right, normal.bottom), work);
    SetSettingInt(L"MDIleft", rect.left);
    SetSettingInt(L"MDItop", rect.top);
    SetSettingInt(L"MDIwidth", rect.right - rect.left);
    SetSettingInt(L"MDIheight", rect.bottom - rect.top);
  }
  // The menu bar object owns its menu; the window must not destroy it.
  if (g_frame) SetMenu(g_frame, nullptr);
  GetShapeToolbar().ForgetWindows();
  // Cleared before the destruction is complete, so that a LayoutFrame or menu swap called by a
  // closing child returns at once.
  g_frame = nullptr;
  g_mdiClient = nullptr;
  g_statusBar = nullptr;
  CDocWindow::MdiClient = nullptr;
  // Ends RunMessageLoop, after which RunApplication saves the rest.
  PostQuitMessage(0);
}

bool IsFrameHeldByModalDialog() { return g_frame && !IsWindowEnabled(g_frame); }

void ExitApplication(CLS::Id) {
  // The dialog test stands first, so no course is asked to close while a dialog holds the frame.
  if (IsFrameHeldByModalDialog() || !CloseAllForExit()) return;
  if (g_frame) DestroyWindow(g_frame);
}

void ToggleToolbar(CLS::Id) {
  g_showToolbar = !g_showToolbar;
  CDocWindow::ShowToolbarOption = g_showToolbar;
  LayoutFrame();
}

void ToggleStatusBar(CLS::Id) {
  g_showStatusBar = !g_showStatusBar;
  CDocWindow::ShowStatusBarOption = g_showStatusBar;
  LayoutFrame();
}

void UpdateToolbarCheck(CCommand* command) { command->SetChecked(g_showToolbar); }
void UpdateStatusBarCheck(CCommand* command) { command->SetChecked(g_showStatusBar); }

void SetChildFrameMenu(CMenu& menuBar) { SwapFrameMenu(menuBar); }

// Brings back the frame's own menu and bars. CDocWindow::ActiveWindow must already be null by
// then, since LayoutFrame chooses the bars by it.
void ResetFrameMenu() {
  FrameMenuBar().Update();
  if (g_mdiClient) {
    SendMessageW(g_mdiClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(FrameMenuBar().GetHandle()),
                 reinterpret_cast<LPARAM>(WindowMenuOf(FrameMenuBar())));
    DrawMenuBar(g_frame);
  }
  MainToolbar().Update();
  LayoutFrame();
}

void SetStatusText(CLS::Id id) {
  CDocWindow* active = CDocWindow::ActiveWindow;
  ShowStatusText(active ? active->GetStatusBar() : g_statusBar, id);
}

int RunApplication(int showCommand) {
  // The inner call is made for its return value, the flags in force; the outer one adds two, so
  // that a missing disk or file gives an error code and not a system message box.
  SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  GdiSetBatchLimit(100);
  OpenSettingsKey(kSettingsKey);
  CCommandLine request;
  request.Parse(GetCommandLineW());
  RegisterFrameClass();
  if (!CheckSingleInstance(request)) return 0;
  // Without them no shape could be edited: Properties and the dialogs shown
  // on placing a shape would do nothing.
  InstallShapeDialogs();
  // The default "." leaves the current folder unchanged.
  SetCurrentDirectoryW(GetSettingString(L"WorkingDirectory", L".").c_str());
  if (request.GetMode() != kModeInstall) ShowAboutWindow(true);
  CRecentFiles::Get().Load();
  SetRecentFileOpener(MakeStaticListener(&OpenRecentPath));
  CreateMainFrame();
  {
    // These objects go in reverse order at the closing brace: first g_dde is cleared, then the
    // server, the runner and the host are destroyed, each before what it refers to.
    CFrameCommandHost host;
    CCommandLineRunner runner(host);
    // The shell's DDE conversation; it goes before the shut-down saves.
    CDdeServer dde(runner);
    dde.Start();
    const CFrameDde answering(dde);
    // A false result ends the program here, before the association is registered, the frame is
    // shown or the state is saved.
    if (!runner.RunCommandLineAction(request)) return 0;
    RegisterFileAssociation();
    DragAcceptFiles(g_frame, TRUE);
    SetHelpListener(MakeStaticListener(&OpenHelpTopic));
    // Brings the enabled and ticked states up to date before the frame is first shown.
    FrameMenuBar().Update();
    MainToolbar().Update();
    ShowWindow(g_frame, showCommand);
    UpdateWindow(g_frame);
    HACCEL accelerators = BuildAcceleratorTable();
    RunMessageLoop(accelerators);
    DestroyAcceleratorTable(accelerators);
  }
  SaveProgramState();
  return 0;
}
