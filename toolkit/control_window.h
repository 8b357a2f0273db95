#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/geometry.h"
#include "toolkit/access_keys.h"
#include "toolkit/layout.h"

// A window that owns a tree of controls: their child windows get
// consecutive ids from 10, and commands and notifications go back to the
// control that owns the child.
class CControlWindow {
 public:
  explicit CControlWindow(bool resizable) : m_resizable(resizable) {}
  virtual ~CControlWindow() = default;
  CControlWindow(const CControlWindow&) = delete;
  CControlWindow& operator=(const CControlWindow&) = delete;

  HWND CreateChild(const wchar_t* className, DWORD style, const CRect& rect, CControl* control,
                   const std::wstring& text, DWORD exStyle);
  void ForwardCommand(int32_t code, int32_t id, HWND child);
  void ForwardNotify(NMHDR* header);

  HWND GetWindow() const { return m_window; }
  bool IsResizable() const { return m_resizable; }
  CMnemonicGroup& GetMnemonicGroup() { return m_group; }

 protected:
  void SetWindow(HWND window) { m_window = window; }

 private:
  CControl* ControlOf(int32_t id) const;

  bool m_resizable;
  CMnemonicGroup m_group;
  HWND m_window = nullptr;
  // Ids 0 to 9 stay free for the dialog manager's commands.
  std::vector<CControl*> m_controls = std::vector<CControl*>(10, nullptr);
};
