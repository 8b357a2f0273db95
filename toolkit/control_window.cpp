#include "toolkit/control_window.h"

HWND CControlWindow::CreateChild(const wchar_t* className, DWORD style, const CRect& rect,
                                 CControl* control, const std::wstring& text, DWORD exStyle) {
  const int32_t id = int32_t(m_controls.size());
  m_controls.push_back(control);
  HWND child = CreateWindowExW(exStyle, className, text.c_str(), style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, m_window,
                               reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleW(nullptr),
                               control);
  SendMessageW(child, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return child;
}

CControl* CControlWindow::ControlOf(int32_t id) const {
  return id >= 0 && size_t(id) < m_controls.size() ? m_controls[size_t(id)] : nullptr;
}

void CControlWindow::ForwardCommand(int32_t code, int32_t id, HWND child) {
  if (CControl* control = ControlOf(id)) control->OnCommand(code, child);
}

void CControlWindow::ForwardNotify(NMHDR* header) {
  if (!header) return;
  if (CControl* control = ControlOf(int32_t(header->idFrom))) control->OnNotify(*header);
}
