#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/page_layout.h"
#include "core/dc_graphics.h"
#include "toolkit/control_window.h"

class CCourse;

// The preview's sheet of sheetWidth x sheetHeight fitted into a w x h area
// keeping its proportions, centred across the side that does not decide;
// empty when either has no size.
CRect FitSheetInArea(int32_t w, int32_t h, int32_t sheetWidth, int32_t sheetHeight);

// The courses of the open course windows, from the active window on.
std::vector<CCourse*> GetOpenCourses();

// The state the system print dialog and its hook share with the caller: the
// page list that Add and Clear change, the preview bitmap, the in-memory
// template and the record handed to PrintDlgW.
class CCoursePrintDlg {
 public:
  // Where the course list finds the open courses, and where Help goes: the
  // document windows and the program's help pages, unless a test says
  // otherwise.
  using CCourseSource = std::vector<CCourse*> (*)();
  using CHelpOpener = void (*)(const std::wstring& topic);

  // The dialog starts on the printer the handles name (either may be null:
  // the default printer) and takes them over.
  CCoursePrintDlg(CPageList& pages, HGLOBAL deviceNames, HGLOBAL deviceMode);
  ~CCoursePrintDlg();
  CCoursePrintDlg(const CCoursePrintDlg&) = delete;
  CCoursePrintDlg& operator=(const CCoursePrintDlg&) = delete;

  // Shows the dialog: the copy count, 0 when it was cancelled or failed.
  int32_t Run();
  // The printer handles after the dialog: the ones it handed back, which
  // the caller keeps for the next print.
  HGLOBAL GetDeviceNames() const { return m_record.hDevNames; }
  HGLOBAL GetDeviceMode() const { return m_record.hDevMode; }
  // Deletes the preview bitmap and frees the template.
  void ReleasePreview();

  // Every print dialog's source of open courses and receiver of Help.
  static CCourseSource courseSource;
  static CHelpOpener helpOpener;

  void OnInitDialog();
  void FillCourseList();
  // Whether the command was the dialog's own.
  bool OnCommand(int32_t code, int32_t id);
  void OnListSelChange();
  void OnAdd();
  void OnClear();
  void Refresh();
  void OnPaint();
  void RenderPreview();

 private:
  friend UINT_PTR CALLBACK PrintDlgHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // The preview area in the dialog's client coordinates.
  RECT GetPreviewRect() const;
  void SetDefaultButton(int32_t id);

  CPageList& m_pages;
  HWND m_dialog = nullptr;
  // The preview: a bitmap the size of the preview area, selected into a
  // memory device context.
  HDC m_previewDC = nullptr;
  CGdiObject<HBITMAP> m_previewBitmap;
  HGDIOBJ m_initialBitmap = nullptr;
  CDialogTemplate m_template;
  // A fixed block, so that its handle is its address: Wine's dialog reads
  // the template straight from the handle.
  HGLOBAL m_templateBlock = nullptr;
  PRINTDLGW m_record = {};
};

// The print dialog's hook: its own controls, the preview's paint, and
// everything else left to the system dialog.
UINT_PTR CALLBACK PrintDlgHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
