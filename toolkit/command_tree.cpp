/*
 * Creates commands as menu entries, toolbar buttons and accelerators, and handles the window
 * messages that concern them. AddCommand puts one id into up to two menus, a toolbar and the
 * accelerator table; DispatchCommandMessage later looks that id up, runs the action listener and
 * then lets the menu bar and toolbar pull their state again through the update listeners. The
 * setters those listeners call pass on real changes only. Status-bar help follows the highlighted
 * menu entry and falls back to text 2000.
 */
#include "toolkit/command_tree.h"

#include <commctrl.h>

#include "toolkit/accelerators.h"
#include "toolkit/document_window.h"
#include "toolkit/menus.h"
#include "toolkit/toolbar.h"

CCommandNode::CCommandNode(CLS::Id id, CLS::Id helpTextId) : m_id(id), m_helpTextId(helpTextId) {}

CCommandNode* CCommandNode::FindById(CLS::Id id) { return id == m_id ? this : nullptr; }

std::wstring CCommandNode::GetText() const { return m_ownText ? *m_ownText : GetUiText(m_id); }

// The own text hides the text of the id from now on.
void CCommandNode::SetOwnText(const std::wstring& text) {
  m_ownText = std::make_unique<std::wstring>(text);
}

CCommand::CCommand(CLS::Id id, CLS::Id helpTextId, int32_t accelKind, uint16_t key)
    : CCommandNode(id, helpTextId), m_accelKind(accelKind), m_key(key) {}

bool CCommand::Update() {
  m_update.Invoke(this);
  // Read after the listener has run, since the listener may just have changed it through
  // SetVisible.
  return IsVisible();
}

void CCommand::SetChecked(bool checked) {
  if (checked == m_checked) return;
  // Stored before the hook runs, so that the hook can read the new state; SetEnabled and
  // SetVisible keep the same order.
  m_checked = checked;
  OnCheckedChanged();
}

void CCommand::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  OnEnabledChanged();
}

void CCommand::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  OnVisibleChanged();
}

void CCommand::SetText(const std::wstring& text) {
  // Compares with the caption in effect, so setting the id's own text on a command without an own
  // caption stores nothing.
  if (text == GetText()) return;
  SetOwnText(text);
  OnTextChanged();
}

std::wstring CCommand::GetTooltipText() const {
  std::wstring text = GetText();
  // The length test leaves a caption that is nothing but "..." alone; "Open..." becomes "Open".
  if (text.size() >= 4 && text.compare(text.size() - 3, 3, L"...") == 0) text.resize(text.size() - 3);
  const std::wstring key(1, wchar_t(m_key));
  switch (m_accelKind) {
    case kAccelCtrl:
      return text + L" " + FormatUiText1(2044, key);
    case kAccelCtrlShift:
      return text + L" " + FormatUiText1(2045, key);
    case kAccelDelete:
      return text + L" " + FormatUiText1(2046, key);
    default:
      return text;
  }
}

// The image numbers follow the STD_ indices of the common controls, which is why print jumps from
// 8 to 14. An id not listed gets no standard image, priority 0 and keeps its accelerator.
CCommandTraits GetCommandTraits(CLS::Id id, CLS::Id menuId) {
  switch (id) {
    case 2103: return {0, 5, false, false};   // cut
    case 2105: return {1, 10, false, false};  // copy
    case 2111: return {2, 10, false, false};  // paste
    case 2097: return {3, 10, false, false};  // undo
    case 2100: return {4, 10, false, false};  // redo
    case 2113: return {5, 10, false, false};  // delete
    case 2049: return {6, 10, false, false};  // new
    case 2053: return {7, 10, false, false};  // open
    case 2059: return {8, 10, false, false};  // save
    case 2072: return {14, 10, false, false};  // print
    case 2057:
    case 2061:
    case 2203: return {-1, 10, true, false};
    case 2071: return {-1, 0, false, true};
    // Accelerator only when bound for menu 2001; for another menu, or none, it is an ordinary
    // command.
    case 2207: return {-1, 0, false, menuId == 2001};
    default: return {-1, 0, false, false};
  }
}

bool IsAssociationRestoreOffered() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Vororid.Document", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0;
  DWORD size = 0;
  // Without a data buffer the call reports just the type and the size in bytes. An empty string
  // still counts its terminator, two bytes.
  const LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  // Closed before the result is examined, so that no return below leaves the key open.
  RegCloseKey(key);
  // A string of one character or more besides its terminator.
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size <= sizeof(wchar_t))
    return false;
  OSVERSIONINFOW version = {};
  // GetVersionExW fails unless the structure's size is filled in.
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExW(&version)) return false;
  // True for the Windows 95 line and for NT systems before Vista, which is version 6.
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS || version.dwMajorVersion < 6;
}

void ShowStatusText(HWND statusBar, CLS::Id id) {
  if (!statusBar) return;
  const std::wstring text = GetUiText(id);
  SendMessageW(statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void AddCommand(CMenu* menu, CToolbar* toolbar, CMenu* secondMenu, CLS::Id id, CLS::Id helpTextId,
                const CEventListener<CLS::Id>& action, const CEventListener<CCommand*>& update,
                int32_t accelKind, uint16_t key, bool radio) {
  // Only the first menu decides the traits; the second one is not looked at.
  const CCommandTraits traits = GetCommandTraits(id, menu ? menu->GetId() : 0);
  if (traits.clearsAccelerator) {
    // Cleared before the entries are made, so that neither a tooltip nor the accelerator table
    // shows the key.
    accelKind = kAccelNone;
    key = 0;
  }
  if (traits.acceleratorOnly) {
    menu = secondMenu = nullptr;
    // With all three targets null the blocks below make nothing, yet the accelerator is still
    // added at the end.
    toolbar = nullptr;
  }
  if (id == 2069 && !IsAssociationRestoreOffered()) menu = secondMenu = nullptr;

  const struct {
    CMenu* menu;
    int32_t priority;
  } entries[] = {{menu, traits.priority}, {secondMenu, 0}};
  for (const auto& entry : entries) {
    if (!entry.menu) continue;
    // Each menu gets a leaf of its own, since a menu takes over the one it is given; both carry
    // the same id and listeners.
    auto leaf = std::make_unique<CMenuLeaf>(id, helpTextId, entry.menu, accelKind, key, radio);
    leaf->Mnemonic().SetPriority(entry.priority);
    leaf->SetActionListener(action);
    leaf->SetUpdateListener(update);
    entry.menu->Append(std::move(leaf));
  }

  if (toolbar) {
    // A command without a standard image loads the picture of its id; a negative index means there
    // is none, and then no button is made.
    const int32_t image = traits.standardImage >= 0 ? traits.standardImage : toolbar->AddBitmap(id);
    if (image >= 0) {
      auto item = std::make_unique<CToolbarItem>(id, helpTextId, *toolbar, accelKind, key);
      item->SetImageIndex(image);
      item->SetActionListener(action);
      item->SetUpdateListener(update);
      toolbar->Append(std::move(item));
    }
  }
  AddAccelerator(accelKind, key, id);
}

void ShowMenuItemHelp(WPARAM itemAndFlags, HMENU menu, CMenu& menuBar, HWND statusBar) {
  const UINT item = LOWORD(itemAndFlags);
  const UINT flags = HIWORD(itemAndFlags);
  CLS::Id text = 2000;
  // 0xFFFF with no menu: the menu closed.
  if (menu && !(flags & MF_SYSMENU)) {
    // For a popup the low word is a position in the menu, for a command it is the id, hence the
    // two lookups.
    if (flags & MF_POPUP) {
      // Popups directly in the menu bar keep text 2000.
      if (menu != menuBar.GetHandle())
        if (CMenu* submenu = menuBar.FindByHandle(GetSubMenu(menu, int(item))))
          text = submenu->GetHelpTextId();
    } else if (CCommandNode* leaf = menuBar.FindById(CLS::Id(item))) {
      text = leaf->GetHelpTextId();
    }
  }
  ShowStatusText(statusBar, text);
}

bool DispatchCommandMessage(UINT message, WPARAM wParam, LPARAM lParam, CMenu& menuBar,
                            CToolbar& toolbar, HWND statusBar, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_COMMAND: {
      ShowStatusText(statusBar, 2000);
      const CLS::Id id = LOWORD(wParam);
      CCommandNode* node = menuBar.FindById(id);
      // Finds commands that exist only as a button.
      if (!node) node = toolbar.FindById(id);
      if (!node) return false;
      auto* command = dynamic_cast<CCommand*>(node);
      // The id is known but there is nothing to run, so the message counts as handled.
      if (!command || command->GetActionListener().IsNull()) return true;
      // Noted before the action runs, because the action may open or close a window.
      CDocWindow* active = CDocWindow::ActiveWindow;
      // A copy keeps the listener alive when the command closes the window
      // that owns it.
      const CEventListener<CLS::Id> action = command->GetActionListener();
      action.Invoke(id);
      // A window that was closed or opened meanwhile refreshes its own
      // commands on activation; this menu bar may be gone with it.
      if (CDocWindow::ActiveWindow == active) {
        menuBar.Update();
        toolbar.Update();
      }
      return true;
    }
    case WM_NOTIFY: {
      // Changed by the toolbar when it has help to show; otherwise the status bar is left alone.
      CLS::Id text = 0;
      if (lParam && toolbar.OnNotify(reinterpret_cast<NMHDR*>(lParam), &text))
        ShowStatusText(statusBar, text);
      return true;
    }
    case WM_MENUSELECT:
      ShowMenuItemHelp(wParam, reinterpret_cast<HMENU>(lParam), menuBar, statusBar);
      return true;
    case WM_EXITMENULOOP:
      ShowStatusText(statusBar, 2000);
      return true;
    case WM_MEASUREITEM: {
      // Only the hidden menu entries are owner-drawn: they take no room.
      if (auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)) {
        measure->itemWidth = 0;
        measure->itemHeight = 0;
      }
      // WM_MEASUREITEM expects TRUE from whoever handles it.
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}
