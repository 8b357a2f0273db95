#include "toolkit/command_tree.h"

#include <commctrl.h>

CCommandNode::CCommandNode(CLS::Id id, CLS::Id helpTextId) : m_id(id), m_helpTextId(helpTextId) {}

CCommandNode* CCommandNode::FindById(CLS::Id id) { return id == m_id ? this : nullptr; }

std::wstring CCommandNode::GetText() const { return m_ownText ? *m_ownText : GetUiText(m_id); }

void CCommandNode::SetOwnText(const std::wstring& text) {
  m_ownText = std::make_unique<std::wstring>(text);
}

CCommand::CCommand(CLS::Id id, CLS::Id helpTextId, int32_t accelKind, uint16_t key)
    : CCommandNode(id, helpTextId), m_accelKind(accelKind), m_key(key) {}

bool CCommand::Update() {
  m_update.Invoke(this);
  return IsVisible();
}

void CCommand::SetChecked(bool checked) {
  if (checked == m_checked) return;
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
  if (text == GetText()) return;
  SetOwnText(text);
  OnTextChanged();
}

std::wstring CCommand::GetTooltipText() const {
  std::wstring text = GetText();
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
  const LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  RegCloseKey(key);
  // A string of one character or more besides its terminator.
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || size <= sizeof(wchar_t))
    return false;
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  if (!GetVersionExW(&version)) return false;
  return version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS || version.dwMajorVersion < 6;
}

void ShowStatusText(HWND statusBar, CLS::Id id) {
  if (!statusBar) return;
  const std::wstring text = GetUiText(id);
  SendMessageW(statusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
