#pragma once
#include <windows.h>

#include <string>

#include "toolkit/control_window.h"
#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

// The window of one open document: an MDI child of the frame's MDI client,
// or a top-level window when there is none. It owns its menu bar, toolbar
// and status bar and one root control filling its client area, and deletes
// itself when its window is destroyed.
class CDocWindow : public CControlWindow {
 public:
  // The active document window, or null.
  static CDocWindow* ActiveWindow;
  // The frame's MDI client; null: document windows are top-level windows.
  static HWND MdiClient;
  // The program-wide options the bars of a new window start from.
  static bool ShowToolbarOption;
  static bool ShowStatusBarOption;

  CDocWindow(const std::wstring& title, bool resizable);
  ~CDocWindow() override;

  // Destroys the window; a derived window may refuse (answer false).
  virtual bool Close();
  virtual void OnDestroy() {}
  virtual void OnActivate() {}
  virtual void OnDeactivate() {}
  virtual CRect GetPlacementArea();
  virtual void GetIcons(HICON* smallIcon, HICON* bigIcon) { *smallIcon = *bigIcon = nullptr; }
  virtual void OnMdiActivate() {}
  virtual void OnMdiDeactivate() {}

  void CreateWindows();
  void Show(CControl* root, bool placeAtTopLeft);
  void Activate();
  void Destroy();
  void SetTitle(const std::wstring& title);
  const std::wstring& GetTitle() const { return m_title; }
  void UpdateCommands();
  CDocWindow* GetNext() const;
  CDocWindow* GetPrevious() const;
  bool DispatchCommandMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void Relayout();

  CMenu& GetMenuBar() { return m_menuBar; }
  CToolbar& GetToolbar() { return m_toolbar; }
  HWND GetStatusBar() const { return m_statusBar; }
  CControl* GetRoot() const { return m_root; }
  // The size the window frame adds to the client area.
  CPoint GetFrameAllowance() const;

 private:
  static LRESULT CALLBACK DocWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
  void OnMdiActivated();

  std::wstring m_title;
  bool m_showToolbar;
  CMenu m_menuBar{2000, 2000, nullptr, kMenuBar};
  HWND m_barParent = nullptr;
  CToolbar m_toolbar{2000, 2000};
  CControl* m_root = nullptr;
  bool m_showStatusBar;
  HWND m_statusBar = nullptr;
};

// Places a document window in the cascade; see CascadeDocWindows.
void PlaceDocWindow(CDocWindow& window, bool placeAtTopLeft, bool show, bool relativeToActive);
// Asks every window in turn, starting with the active one; false at the
// first refusal.
bool CloseAllDocWindows();
void CascadeDocWindows();
void ArrangeDocWindowIcons();
