// The course to and from the clipboard: course text that a paste reads
// back, a picture other programs scale, a bitmap and the equipment list.
#include <windows.h>

#include <algorithm>
#include <sstream>

#include "app/course_export.h"
#include "app/course_window.h"
#include "app/shape_toolbar.h"
#include "core/clipboard_win32.h"
#include "core/geometry.h"
#include "dialogs/picture_size_dlg.h"
#include "model/course.h"
#include "toolkit/command_tree.h"
#include "toolkit/gui_metrics.h"
#include "toolkit/screen_dc.h"

namespace {
// A bitmap pixel is 16 course units at 100 percent.
constexpr int32_t kUnitsPerPixel = 16;

// An enhanced metafile of the course at one logical unit per course unit,
// 1536 of them to the inch, with the extent's top-left at (0, 0); null when
// it could not be made. The inch is the one the metafile's frame is
// measured in: the screen's millimetres per pixel, which need not be
// 25.4 / its pixels per inch (nor the same across and down), so that a
// program pasting the picture gets it at its true size.
HENHMETAFILE RecordCoursePicture(CCourse& course, bool selectionOnly) {
  const CRect extent = course.GetCourseExtent(true, true);
  // The frame is given rather than left to the bounds of what is drawn,
  // which Wine measures short.
  const RECT frame = {0, 0, RoundDiv(int64_t(extent.right - extent.left) * 2540, 1536),
                      RoundDiv(int64_t(extent.bottom - extent.top) * 2540, 1536)};
  const CScreenDC screen;
  const HDC dc = CreateEnhMetaFileW(screen.Get(), nullptr, &frame, nullptr);
  if (!dc) return nullptr;
  SetMapMode(dc, MM_ANISOTROPIC);
  const int32_t pixelsAcross = GetDeviceCaps(screen.Get(), HORZRES);
  const int32_t pixelsDown = GetDeviceCaps(screen.Get(), VERTRES);
  const int32_t millimetresAcross = GetDeviceCaps(screen.Get(), HORZSIZE);
  const int32_t millimetresDown = GetDeviceCaps(screen.Get(), VERTSIZE);
  if (pixelsAcross > 0 && pixelsDown > 0 && millimetresAcross > 0 && millimetresDown > 0) {
    // 1536 units are 25.4 mm.
    SetViewportExtEx(dc, pixelsAcross * 254, pixelsDown * 254, nullptr);
    SetWindowExtEx(dc, millimetresAcross * 15360, millimetresDown * 15360, nullptr);
  } else {
    SetViewportExtEx(dc, 100, 100, nullptr);
    const int32_t units = 153600 / std::max(GetScreenDpi(), 1);
    SetWindowExtEx(dc, units, units, nullptr);
  }
  {
    // Gone before the metafile closes, so its pens and fonts are let go.
    CDCGraphics graphics(dc, false);
    graphics.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(extent.left, extent.top), 1, 1));
    course.Draw(graphics, false, selectionOnly, true);
  }
  GdiFlush();
  return CloseEnhMetaFile(dc);
}
}  // namespace

std::string ReadClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_TEXT)) return {};
  const COpenClipboard clipboard(owner);
  if (!clipboard.IsOpen()) return {};
  const CLockedBlock block(GetClipboardData(CF_TEXT));
  if (!block.Data()) return {};
  // Another program's text need not end in a zero inside its block.
  const char* bytes = reinterpret_cast<const char*>(block.Data());
  size_t length = 0;
  while (length < block.Size() && bytes[length]) ++length;
  return std::string(bytes, length);
}

void UpdatePaste(CCommand* command) { command->SetEnabled(IsClipboardFormatAvailable(CF_TEXT) != FALSE); }

void DrawCourseFitted(CGraphics& graphics, CCourse& course, bool selectionOnly) {
  const CRect extent = course.GetCourseExtent(true, true);
  const CRect device = graphics.GetDeviceBounds();
  const int64_t deviceWidth = int64_t(device.right) - device.left;
  const int64_t deviceHeight = int64_t(device.bottom) - device.top;
  // A surface without pixels has nothing to draw on.
  if (deviceWidth <= 0 || deviceHeight <= 0) return;
  const int64_t dpi = GetScreenDpi();
  const auto ceilDiv = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
  const int64_t byHeight = ceilDiv(dpi * (int64_t(extent.bottom) - extent.top), deviceHeight);
  const int64_t byWidth = ceilDiv(dpi * (int64_t(extent.right) - extent.left), deviceWidth);
  // An empty extent would leave no scale at all.
  const int32_t k = int32_t(std::max<int64_t>({byHeight, byWidth, 1}));

  graphics.SetViewTransform(CViewTransform());
  graphics.dashStyle = 0;
  graphics.fillMode = 0;
  graphics.fillColor = CColor(255, 255, 255);
  graphics.BeginPath(false, true);
  graphics.AddRectangle(device);
  graphics.EndPath();

  graphics.SetViewTransform(
      CViewTransform(CPoint(device.left, device.top), CPoint(extent.left, extent.top), int32_t(dpi), k));
  course.Draw(graphics, false, selectionOnly, true);
}

void CCourseWindow::OnCopy(CLS::Id) {
  const bool selectionOnly = m_course->HasSelection();
  const COpenClipboard clipboard(GetHandle());
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();
  std::ostringstream text;
  m_course->WriteCourseText(text, selectionOnly);
  const std::string bytes = text.str();
  PutClipboardBlock(CF_TEXT, bytes.c_str(), bytes.size() + 1);
  if (const HENHMETAFILE picture = RecordCoursePicture(*m_course, selectionOnly)) {
    if (!SetClipboardData(CF_ENHMETAFILE, picture)) DeleteEnhMetaFile(picture);
  }
}

void CCourseWindow::OnCopyBitmap(CLS::Id) {
  const CRect extent = m_course->GetCourseExtent(true, true);
  CBitmapDlg dialog(L"ClipboardDIB", extent.right - extent.left, extent.bottom - extent.top, kUnitsPerPixel, true);
  if (dialog.DoModal() != 1) return;
  PutCourseBitmapOnClipboard(GetHandle(), *m_course, dialog.GetPixelSize(), m_course->HasSelection());
}

void CCourseWindow::OnCopyList(CLS::Id) {
  const COpenClipboard clipboard(GetHandle());
  if (!clipboard.IsOpen()) return;
  EmptyClipboard();
  std::wostringstream list;
  m_course->WriteEquipmentList(list, m_course->HasSelection());
  const std::wstring text = list.str();
  PutClipboardBlock(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void CCourseWindow::OnCut(CLS::Id id) {
  OnCopy(id);
  OnDelete(id);
}

void CCourseWindow::OnPaste(CLS::Id) {
  const std::string text = ReadClipboardText(GetHandle());
  // Only an untouched course that was never saved is replaced; anything
  // else receives the shapes.
  const bool merge = m_course->IsModified() || !m_course->GetFilePath().empty();
  std::istringstream in(text);
  if (!m_course->ReadCourseText(in, merge)) return;
  GetShapeToolbar().SetSpecList(m_course->specList);
  UpdateContentExtent();
  InvalidateAll();
  RecordCommandById(2111);
}
