#pragma once
#include <windows.h>

#include <string>

#include "core/ui_text.h"

class CCommand;
class CCourseWindow;
class CMenu;
class CToolbar;

// Appends every submenu and command of the program's one command table to
// the menu bar, toolbar and context menu: for the frame (no course window:
// the course commands disabled) or bound to one course window.
void BuildMenus(CCourseWindow* window, CMenu& menuBar, CToolbar& toolbar, CMenu* contextMenu);
// The accelerator table is the toolkit's BuildAcceleratorTable: the
// accelerators collected from the frame's build, then the fixed ones.

// Shared update listeners.
void AlwaysEnabled(CCommand* command);
void AlwaysDisabled(CCommand* command);
void EnabledWithCourseWindow(CCommand* command);

// The program-wide actions.
void NewCourse(CLS::Id id);
void ShowOpenDialog(CLS::Id id);
// Activates the window already showing the path, or reads the file into a
// new course window; false when it could not be read (the reader told the
// user). Paths are compared and kept in their full form.
bool OpenCourseFile(const std::wstring& path);
void OnDropFiles(HDROP drop);
void SaveAllCourses(CLS::Id id);
void PrintSetup(CLS::Id id);
void CloseAllCourses(CLS::Id id);
void CascadeCourses(CLS::Id id);
void TileCourses(CLS::Id id);
void ArrangeIcons(CLS::Id id);

// The program-wide printer chosen by Print Setup and the print dialog;
// either may be null (the default printer).
HGLOBAL& ProgramDevNames();
HGLOBAL& ProgramDevMode();
