// Placeholder until the menu builder is built.
#include "app/menu_builder.h"

void BuildMenus(CCourseWindow*, CMenu&, CToolbar&, CMenu*) {}
void AlwaysEnabled(CCommand*) {}
void AlwaysDisabled(CCommand*) {}
void EnabledWithCourseWindow(CCommand*) {}
void NewCourse(CLS::Id) {}
void ShowOpenDialog(CLS::Id) {}
bool OpenCourseFile(const std::wstring&) { return false; }
void OnDropFiles(HDROP) {}
void SaveAllCourses(CLS::Id) {}
void PrintSetup(CLS::Id) {}
void CloseAllCourses(CLS::Id) {}
void CascadeCourses(CLS::Id) {}
void TileCourses(CLS::Id) {}
void ArrangeIcons(CLS::Id) {}
HGLOBAL& ProgramDevNames() {
  static HGLOBAL handle = nullptr;
  return handle;
}
HGLOBAL& ProgramDevMode() {
  static HGLOBAL handle = nullptr;
  return handle;
}
