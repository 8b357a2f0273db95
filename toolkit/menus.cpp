/*
 * Keeps Win32 menus in step with a tree of commands. A CMenu owns its children, and its handle
 * holds the matching entries in the same order. When a command's caption, check mark, grey state
 * or visibility changes, a callback writes the change to the parent's handle, where a leaf is
 * found by its command id and a submenu by its handle value. Update gathers state from the leaves
 * upwards, while RefreshTexts rewrites the captions once the access keys of a menu have been
 * assigned.
 */
#include "toolkit/menus.h"

CMenuLeaf::CMenuLeaf(CLS::Id id, CLS::Id helpTextId, CMenu* parent, int32_t accelKind,
                     uint16_t key, bool radio)
    : CMenuItem(parent), CCommand(id, helpTextId, accelKind, key), m_radio(radio) {}

void CMenuLeaf::LoadLabel() { Mnemonic().SetText(GetText()); }

void CMenuLeaf::OnTextChanged() {
  CMenu* parent = GetParent();
  if (!parent) return;
  const UINT id = UINT(GetId());
  if (!IsVisible()) {
    // An owner-drawn entry that the owning windows measure as 0 x 0.
    ModifyMenuW(parent->GetHandle(), id, MF_BYCOMMAND | MF_OWNERDRAW | MF_GRAYED, id, nullptr);
    return;
  }
  UINT flags = MF_BYCOMMAND | MF_STRING;
  if (IsChecked()) flags |= MF_CHECKED;
  if (!IsEnabled()) flags |= MF_GRAYED;
  if (m_radio) flags |= MFT_RADIOCHECK;
  const std::wstring label = parent->GetLeafLabel(*this);
  ModifyMenuW(parent->GetHandle(), id, flags, id, label.c_str());
}

void CMenuLeaf::OnCheckedChanged() {
  if (!GetParent()) return;
  CheckMenuItem(GetParent()->GetHandle(), UINT(GetId()),
                MF_BYCOMMAND | (IsChecked() ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuLeaf::OnEnabledChanged() {
  // A hidden entry stays grey, so the keyboard cannot land on it; showing
  // it again rewrites its state.
  if (!GetParent() || !IsVisible()) return;
  EnableMenuItem(GetParent()->GetHandle(), UINT(GetId()),
                 MF_BYCOMMAND | (IsEnabled() ? MF_ENABLED : MF_GRAYED));
}

CMenu::CMenu(CLS::Id id, CLS::Id helpTextId, CMenu* parent, int32_t kind)
    : CMenuItem(parent),
      CCommandNode(id, helpTextId),
      m_kind(kind),
      m_handle(kind == kMenuBar ? CreateMenu() : CreatePopupMenu()) {}

CMenu::~CMenu() {
  if (m_kind == kMenuBar || m_kind == kMenuContext) DestroyMenu(m_handle);
}

void CMenu::AddSeparator() {
  if (!m_children.empty() && m_children.back()) m_pendingSeparator = true;
}

void CMenu::Append(std::unique_ptr<CMenuItem> child) {
  // The null child stands for the separator, so an index into m_children is also the position in
  // the handle. Waiting for a further entry keeps a separator off the end of the menu.
  if (m_pendingSeparator) {
    m_children.push_back(nullptr);
    AppendMenuW(m_handle, MF_SEPARATOR, 0, nullptr);
    m_pendingSeparator = false;
  }
  m_group.Add(&child->Mnemonic());
  AppendHandleItem(*child);
  m_children.push_back(std::move(child));
}

void CMenu::AppendHandleItem(CMenuItem& child) {
  if (auto* submenu = dynamic_cast<CMenu*>(&child)) {
    AppendMenuW(m_handle, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu->m_handle),
                submenu->GetText().c_str());
    return;
  }
  // Whatever is not a CMenu is taken for a CMenuLeaf without a check, so a third kind of CMenuItem
  // would need its own branch here.
  auto& leaf = static_cast<CMenuLeaf&>(child);
  const std::wstring label = GetLeafLabel(leaf);
  AppendMenuW(m_handle, MF_STRING | (leaf.IsRadio() ? MFT_RADIOCHECK : 0), UINT_PTR(leaf.GetId()),
              label.c_str());
}

bool CMenu::Update() {
  bool anyEnabled = false;
  bool anyVisible = false;
  for (auto& child : m_children) {
    if (!child) continue;
    // The |= operator does not short-circuit, so later children are updated even after one has
    // answered visible. A menu without entries ends up disabled and invisible.
    anyVisible |= child->Node().Update();
    anyEnabled |= child->Node().IsEnabled();
  }
  if (anyEnabled != m_enabled) {
    m_enabled = anyEnabled;
    UpdateEnabledInParent();
  }
  m_visible = anyVisible;
  return m_visible;
}

CCommandNode* CMenu::FindById(CLS::Id id) {
  if (id == GetId()) return this;
  for (auto& child : m_children)
    if (child)
      if (CCommandNode* found = child->Node().FindById(id)) return found;
  return nullptr;
}

CMenu* CMenu::FindByHandle(HMENU handle) {
  if (handle == m_handle) return this;
  for (auto& child : m_children)
    if (auto* submenu = dynamic_cast<CMenu*>(child.get()))
      if (CMenu* found = submenu->FindByHandle(handle)) return found;
  return nullptr;
}

void CMenu::LoadLabel() { Mnemonic().SetText(GetText()); }

void CMenu::RefreshTexts() {
  // All captions are loaded before Assign, which works on the group as a whole, and entries are
  // written only after it. A submenu writes its own entry last, with the key this group gave it.
  for (auto& child : m_children)
    if (child) child->LoadLabel();
  m_group.Assign();
  for (auto& child : m_children)
    if (child) child->RefreshTexts();
  UpdateTextInParent();
}

std::wstring CMenu::GetLeafLabel(CMenuLeaf& leaf) {
  leaf.LoadLabel();
  std::wstring label = leaf.Mnemonic().GetDisplayText();
  // The menu bar and context menus show the bare caption. In the other kinds a tab puts the
  // accelerator in its own column: key S with kAccelCtrl adds text 2041 with S filled in.
  if (m_kind != kMenuPopup && m_kind != kMenuPopupAlike) return label;
  const std::wstring key(1, wchar_t(leaf.GetKey()));
  switch (leaf.GetAccelKind()) {
    case kAccelCtrl:
      return label + L"\t" + FormatUiText1(2041, key);
    case kAccelCtrlShift:
      return label + L"\t" + FormatUiText1(2042, key);
    case kAccelDelete:
      return label + L"\t" + FormatUiText1(2043, key);
    default:
      return label;
  }
}

void CMenu::UpdateEnabledInParent() {
  if (!GetParent()) return;
  EnableMenuItem(GetParent()->GetHandle(), UINT(reinterpret_cast<UINT_PTR>(m_handle)),
                 MF_BYCOMMAND | (m_enabled ? MF_ENABLED : MF_GRAYED));
}

void CMenu::UpdateTextInParent() {
  if (!GetParent()) return;
  const std::wstring caption = Mnemonic().GetDisplayText();
  const UINT_PTR id = reinterpret_cast<UINT_PTR>(m_handle);
  ModifyMenuW(GetParent()->GetHandle(), UINT(id),
              MF_BYCOMMAND | MF_POPUP | MF_STRING | (m_enabled ? 0 : MF_GRAYED), id, caption.c_str());
}

CMenu* CreateSubmenu(CMenu& parent, CLS::Id id, CLS::Id helpTextId, int32_t kind) {
  if (id == 2001 || id == 2055) return nullptr;
  auto submenu = std::make_unique<CMenu>(id, helpTextId, &parent, kind);
  // Taken before the move, which leaves submenu null. The parent owns the menu from then on, so
  // the caller must not delete the result.
  CMenu* created = submenu.get();
  parent.Append(std::move(submenu));
  return created;
}
