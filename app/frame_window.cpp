// Placeholder until the frame window is built.
#include "app/frame_window.h"

#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

namespace {
CMenu& FrameMenuBar() {
  static CMenu menu(2000, 2000, nullptr, kMenuBar);
  return menu;
}
}  // namespace

int RunApplication(int) { return 0; }
HWND GetFrameWindow() { return nullptr; }
HWND GetMdiClient() { return nullptr; }
HWND GetFrameStatusBar() { return nullptr; }
CMenu& GetFrameMenuBar() { return FrameMenuBar(); }
CToolbar& GetMainToolbar() {
  static CToolbar toolbar(2000, 2000);
  return toolbar;
}
void RegisterFrameClass() {}
void CreateMainFrame() {}
void LayoutFrame() {}
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}
void RunMessageLoop(HACCEL) {}
void SaveFrameGeometry() {}
void ExitApplication(CLS::Id) {}
void ToggleToolbar(CLS::Id) {}
void ToggleStatusBar(CLS::Id) {}
void UpdateToolbarCheck(CCommand*) {}
void UpdateStatusBarCheck(CCommand*) {}
void SetChildFrameMenu(CMenu&) {}
void ResetFrameMenu() {}
void SetStatusText(CLS::Id) {}
