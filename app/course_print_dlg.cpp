/*
 * Runs the system print dialog with its own template and a hook, adding a list of open courses, a
 * page list and a preview. The hook ties the dialog window to the object on WM_INITDIALOG and
 * passes it later paints and commands. Add and Clear change the caller's page list, then redraw an
 * off-screen bitmap and invalidate the preview area, which WM_PAINT copies to the screen.
 */
#include "app/course_print_dlg.h"

#include <algorithm>

#include "app/course_window.h"
#include "app/frame_window.h"
#include "app/help_pages.h"
#include "app/print_dialog_template.h"
#include "app/printer_job.h"
#include "core/geometry.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "toolkit/document_window.h"
#include "toolkit/screen_dc.h"

namespace {

constexpr int kCourseList = 1000;
constexpr int kAddButton = 1001;
constexpr int kClearButton = 1002;
constexpr int kPreviewArea = 1003;
constexpr int kRefreshButton = 1004;
// The system dialog's own properties button, hidden in the template.
constexpr int kSystemProperties = 1025;

}  // namespace

CRect FitSheetInArea(int32_t w, int32_t h, int32_t sheetWidth, int32_t sheetHeight) {
  if (w <= 0 || h <= 0 || sheetWidth <= 0 || sheetHeight <= 0) return CRect(0, 0, 0, 0);
  // 64-bit: a 1200 dpi sheet times a preview side passes 32 bits.
  if (int64_t{w} * sheetHeight < int64_t{h} * sheetWidth) {
    const int32_t height = RoundDiv(int64_t{w} * sheetHeight, sheetWidth);
    const int32_t top = (h - height) / 2;
    return CRect(0, top, w, top + height);
  }
  const int32_t width = RoundDiv(int64_t{h} * sheetWidth, sheetHeight);
  const int32_t left = (w - width) / 2;
  return CRect(left, 0, left + width, h);
}

std::vector<CCourse*> GetOpenCourses() {
  std::vector<CCourse*> courses;
  for (CDocWindow* window = CDocWindow::ActiveWindow; window; window = window->GetNext())
    if (auto* courseWindow = dynamic_cast<CCourseWindow*>(window)) courses.push_back(&courseWindow->GetCourse());
  return courses;
}

CCoursePrintDlg::CCourseSource CCoursePrintDlg::courseSource = GetOpenCourses;
CCoursePrintDlg::CHelpOpener CCoursePrintDlg::helpOpener = OpenHelpTopic;

CCoursePrintDlg::CCoursePrintDlg(CPageList& pages, HGLOBAL deviceNames, HGLOBAL deviceMode)
    : m_pages(pages), m_template(GetUiText(2367), true, false, 0, 0, 380, 190) {
  BuildPrintDialogTemplate(m_template);
  m_record.lStructSize = sizeof m_record;
  m_record.hwndOwner = GetFrameWindow();
  m_record.hDevMode = deviceMode;
  m_record.hDevNames = deviceNames;
  // The second flag makes hPrintTemplate a handle to a template in memory instead of a resource
  // name.
  m_record.Flags = PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATEHANDLE;
  m_record.nCopies = 1;
  m_record.hInstance = GetModuleHandleW(nullptr);
  // The hook gets the object from here, so the object must stay at its address while the dialog
  // runs.
  m_record.lCustData = reinterpret_cast<LPARAM>(this);
  m_record.lpfnPrintHook = PrintDlgHookProc;
}

// The printer handles are not freed here; they are left to the caller.
CCoursePrintDlg::~CCoursePrintDlg() { ReleasePreview(); }

int32_t CCoursePrintDlg::Run() {
  // The block is kept between runs and built again only after ReleasePreview has freed it.
  if (!m_templateBlock) {
    const DLGTEMPLATE* data = m_template.GetData();
    const size_t bytes = m_template.GetWords().size() * sizeof(uint16_t);
    m_templateBlock = GlobalAlloc(GMEM_FIXED, bytes);
    if (!m_templateBlock) return 0;
    CopyMemory(m_templateBlock, data, bytes);
  }
  m_record.hPrintTemplate = m_templateBlock;
  // The record still holds the number from the previous run.
  m_record.nCopies = 1;
  // The dialog owns the handles it was given from here on: it may free them
  // and put new ones in the record, so only the record's are kept.
  const BOOL printed = PrintDlgW(&m_record);
  // The dialog window is gone once PrintDlgW returns.
  m_dialog = nullptr;
  return printed ? m_record.nCopies : 0;
}

// The initial bitmap goes back first, because a bitmap cannot be deleted while it is selected.
// Each handle is cleared, so the destructor finds nothing left to free after an explicit call.
void CCoursePrintDlg::ReleasePreview() {
  if (m_previewDC) {
    SelectObject(m_previewDC, m_initialBitmap);
    DeleteDC(m_previewDC);
  }
  m_previewDC = nullptr;
  m_initialBitmap = nullptr;
  m_previewBitmap.Reset();
  if (m_templateBlock) GlobalFree(m_templateBlock);
  m_templateBlock = nullptr;
  m_record.hPrintTemplate = nullptr;
}

RECT CCoursePrintDlg::GetPreviewRect() const {
  RECT rect = {};
  GetWindowRect(GetDlgItem(m_dialog, kPreviewArea), &rect);
  // A null source window means screen coordinates; the 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void CCoursePrintDlg::SetDefaultButton(int32_t id) { SendMessageW(m_dialog, DM_SETDEFID, WPARAM(id), 0); }

void CCoursePrintDlg::OnInitDialog() {
  // A dialog shown again starts with a fresh preview.
  if (m_previewDC) {
    SelectObject(m_previewDC, m_initialBitmap);
    DeleteDC(m_previewDC);
    m_previewBitmap.Reset();
  }
  const RECT area = GetPreviewRect();
  CScreenDC screen;
  m_previewDC = CreateCompatibleDC(screen.Get());
  // Made compatible with the screen, not with the new memory context, which starts with a
  // monochrome bitmap and would give a monochrome preview. The minimum of 1 covers an area without
  // size.
  m_previewBitmap.Reset(CreateCompatibleBitmap(screen.Get(), std::max(1L, area.right - area.left),
                                               std::max(1L, area.bottom - area.top)));
  m_initialBitmap = SelectObject(m_previewDC, m_previewBitmap.Get());
  RenderPreview();
  FillCourseList();
}

void CCoursePrintDlg::FillCourseList() {
  const HWND list = GetDlgItem(m_dialog, kCourseList);
  // Drawing is off while the list fills, so that it does not flicker; the list is invalidated once
  // at the end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  const auto add = [list](const std::wstring& text, CCourse* course) {
    // Sorting decides where the text lands, so the course is attached at the index the list
    // answers. A negative answer means the text was not added.
    const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (index >= 0) SendMessageW(list, LB_SETITEMDATA, WPARAM(index), reinterpret_cast<LPARAM>(course));
  };
  // The list box sorts; an entry's course is its item data, and the empty
  // cell has none.
  add(GetUiText(2372), nullptr);
  for (CCourse* course : courseSource()) add(course->GetName(), course);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

bool CCoursePrintDlg::OnCommand(int32_t code, int32_t id) {
  if (code == BN_CLICKED) {
    switch (id) {
      case IDHELP:
        helpOpener(L"Print");
        return true;
      case kAddButton:
        OnAdd();
        return true;
      case kClearButton:
        OnClear();
        return true;
      case kRefreshButton:
        Refresh();
        return true;
      // OK and Cancel come through here as well; false leaves them to the system dialog.
      default:
        return false;
    }
  }
  if (id != kCourseList) return false;
  if (code == LBN_SELCHANGE) {
    OnListSelChange();
    return true;
  }
  if (code == LBN_DBLCLK) {
    OnAdd();
    return true;
  }
  return false;
}

void CCoursePrintDlg::OnListSelChange() {
  const bool selected = SendDlgItemMessageW(m_dialog, kCourseList, LB_GETCURSEL, 0, 0) != LB_ERR;
  EnableWindow(GetDlgItem(m_dialog, kAddButton), selected);
  // With an entry selected, Enter adds it; otherwise Enter prints.
  SetDefaultButton(selected ? kAddButton : IDOK);
}

void CCoursePrintDlg::OnAdd() {
  const LRESULT selected = SendDlgItemMessageW(m_dialog, kCourseList, LB_GETCURSEL, 0, 0);
  if (selected != LB_ERR) {
    // The empty cell's item data is null, so it adds a null page entry.
    m_pages.push_back(reinterpret_cast<CCourse*>(
        SendDlgItemMessageW(m_dialog, kCourseList, LB_GETITEMDATA, WPARAM(selected), 0)));
  }
  // Empty cells alone do not enable OK; at least one real course is needed.
  if (std::any_of(m_pages.begin(), m_pages.end(), [](const CCourse* course) { return course != nullptr; })) {
    EnableWindow(GetDlgItem(m_dialog, IDOK), TRUE);
    SetDefaultButton(IDOK);
  }
  RenderPreview();
}

void CCoursePrintDlg::OnClear() {
  m_pages.clear();
  // Nothing is left to print, so OK stays off until OnAdd finds a course again.
  EnableWindow(GetDlgItem(m_dialog, IDOK), FALSE);
  RenderPreview();
}

void CCoursePrintDlg::Refresh() {
  // Passes on a click to the hidden system button. SendMessageW returns only after the click is
  // handled, so the preview is drawn afterwards.
  SendMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(kSystemProperties, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(m_dialog, kSystemProperties)));
  RenderPreview();
}

void CCoursePrintDlg::OnPaint() {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run even without a preview, since they validate the window; otherwise
  // WM_PAINT would keep coming.
  const HDC dc = BeginPaint(m_dialog, &paint);
  if (m_previewDC) {
    const RECT area = GetPreviewRect();
    SetMapMode(dc, MM_TEXT);
    SetMapMode(m_previewDC, MM_TEXT);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, m_previewDC, 0, 0, SRCCOPY);
  }
  EndPaint(m_dialog, &paint);
}

void CCoursePrintDlg::RenderPreview() {
  if (!m_previewDC) return;
  RECT client = {};
  GetClientRect(GetDlgItem(m_dialog, kPreviewArea), &client);
  const int32_t w = client.right - client.left;
  const int32_t h = client.bottom - client.top;
  CPrinterJob job;
  // A temporary job, read from the record's current handles, supplies the sheet size and is
  // released at the end.
  job.InitFromHandles(m_record.hDevNames, m_record.hDevMode);

  // Undoes the mapping, origins and clipping an earlier drawing may have left, which would shift
  // or cut the grey fill.
  SetMapMode(m_previewDC, MM_TEXT);
  SetViewportOrgEx(m_previewDC, 0, 0, nullptr);
  SetWindowOrgEx(m_previewDC, 0, 0, nullptr);
  SelectClipRgn(m_previewDC, nullptr);
  const RECT all = {0, 0, w, h};
  FillRect(m_previewDC, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));

  const CRect sheet = FitSheetInArea(w, h, job.physicalWidth, job.physicalHeight);
  // A job without a sheet size gives an empty rectangle, and the preview stays plain grey. With no
  // pages, the white sheet is shown blank.
  if (sheet.right > sheet.left && sheet.bottom > sheet.top) {
    CDCGraphics graphics(m_previewDC, false);
    graphics.SetDeviceBounds(sheet);
    graphics.fillColor = CColor(255, 255, 255);
    graphics.fillMode = 0;
    graphics.BeginPath(false, true);
    graphics.AddRectangle(sheet);
    graphics.EndPath();
    if (!m_pages.empty()) LayoutCoursesOnPage(m_pages, job, graphics);
  }
  const RECT area = GetPreviewRect();
  // No erasing is needed, because the blit in OnPaint covers the whole area.
  InvalidateRect(m_dialog, &area, FALSE);
  job.Release();
}

UINT_PTR CALLBACK PrintDlgHookProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* record = reinterpret_cast<const PRINTDLGW*>(lParam);
    if (!record) return 0;
    auto* dialog = reinterpret_cast<CCoursePrintDlg*>(record->lCustData);
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    // Must be set before OnInitDialog, which looks up the controls through it.
    dialog->m_dialog = window;
    dialog->OnInitDialog();
    return 0;
  }
  auto* dialog = reinterpret_cast<CCoursePrintDlg*>(GetWindowLongPtrW(window, DWLP_USER));
  // Messages sent before WM_INITDIALOG, such as WM_SETFONT, find no object yet and go to the
  // system dialog.
  if (!dialog) return 0;
  switch (message) {
    case WM_PAINT:
      dialog->OnPaint();
      // A nonzero answer keeps the system dialog from handling the message as well.
      return 1;
    case WM_COMMAND:
      return dialog->OnCommand(HIWORD(wParam), LOWORD(wParam)) ? 1 : 0;
    default:
      return 0;
  }
}
