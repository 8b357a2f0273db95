#pragma once
#include <windows.h>

#include "core/ui_text.h"

class CCommand;
class CMenu;
class CToolbar;

// The program's whole life: start-up, the message loop and shut-down.
int RunApplication(int showCommand);

// The frame window of class "Zandrel 3" and its children; null before the
// frame is made and after it is destroyed.
HWND GetFrameWindow();
HWND GetMdiClient();
HWND GetFrameStatusBar();
CMenu& GetFrameMenuBar();
CToolbar& GetMainToolbar();

void RegisterFrameClass();
void CreateMainFrame();
void LayoutFrame();
LRESULT CALLBACK FrameWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void RunMessageLoop(HACCEL accelerators);
void SaveFrameGeometry();
// File > Exit and the frame's answer to WM_CLOSE: asks every course window
// to close, the active one first; destroys the frame when all agreed.
// Refused while a modal dialog or message box holds the frame.
void ExitApplication(CLS::Id id);
// Whether a modal dialog or message box has disabled the frame: a course
// must not be closed under it, since the dialog and the command that opened
// it still use the course.
bool IsFrameHeldByModalDialog();

void ToggleToolbar(CLS::Id id);
void ToggleStatusBar(CLS::Id id);
void UpdateToolbarCheck(CCommand* command);
void UpdateStatusBarCheck(CCommand* command);

// The menu swap when a course window becomes, or stops being, the active
// MDI child.
void SetChildFrameMenu(CMenu& menuBar);
void ResetFrameMenu();

// Shows a text by id in the status bar in use: the active course window's,
// else the frame's. Text 2000 is the idle text.
void SetStatusText(CLS::Id id);
