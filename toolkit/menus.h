#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/access_keys.h"
#include "toolkit/command_tree.h"

class CMenu;

// Menu kinds.
constexpr int32_t kMenuBar = 0;
constexpr int32_t kMenuPopup = 1;
constexpr int32_t kMenuContext = 2;
constexpr int32_t kMenuPopupAlike = 3;  // behaves as kMenuPopup

// An entry of a menu: a command or a submenu, with its caption's access key.
class CMenuItem {
 public:
  explicit CMenuItem(CMenu* parent) : m_parent(parent) {}
  virtual ~CMenuItem() = default;
  CMenuItem(const CMenuItem&) = delete;
  CMenuItem& operator=(const CMenuItem&) = delete;

  // Rewrites the Win32 entry with the current caption and access key.
  virtual void RefreshTexts() = 0;
  // Copies the current caption into the access-key item.
  virtual void LoadLabel() = 0;
  // The command-tree side of the entry.
  virtual CCommandNode& Node() = 0;

  CMnemonicItem& Mnemonic() { return m_mnemonic; }
  CMenu* GetParent() const { return m_parent; }

 private:
  CMnemonicItem m_mnemonic;
  CMenu* m_parent;
};

// A command in a menu.
class CMenuLeaf final : public CMenuItem, public CCommand {
 public:
  CMenuLeaf(CLS::Id id, CLS::Id helpTextId, CMenu* parent, int32_t accelKind, uint16_t key,
            bool radio);

  void RefreshTexts() override { OnTextChanged(); }
  void LoadLabel() override;
  CCommandNode& Node() override { return *this; }
  bool IsRadio() const { return m_radio; }

 protected:
  // Every change but the grey state rewrites the whole entry: a hidden entry
  // is an empty owner-drawn one that takes no room.
  void OnTextChanged() override;
  void OnCheckedChanged() override;
  void OnEnabledChanged() override;
  void OnVisibleChanged() override { OnTextChanged(); }

 private:
  bool m_radio;
};

// A menu bar, a submenu or a context menu and its entries.
class CMenu final : public CMenuItem, public CCommandNode {
 public:
  CMenu(CLS::Id id, CLS::Id helpTextId, CMenu* parent, int32_t kind);
  // The menu bar and a context menu destroy their handle, which takes the
  // submenus with it.
  ~CMenu() override;

  // A separator before the next entry, never at the start or twice in a row.
  void AddSeparator();
  void Append(std::unique_ptr<CMenuItem> child);

  // Every entry pulls its state; the menu is enabled (and visible) while any
  // entry is. Answers visible.
  bool Update() override;
  CCommandNode* FindById(CLS::Id id) override;
  // This menu or a submenu below it with the handle.
  CMenu* FindByHandle(HMENU handle);

  // Captions and access keys of every entry, then of this menu's own entry.
  void RefreshTexts() override;
  void LoadLabel() override;
  CCommandNode& Node() override { return *this; }

  // A leaf's caption with its access key, and in submenus the accelerator.
  std::wstring GetLeafLabel(CMenuLeaf& leaf);

  HMENU GetHandle() const { return m_handle; }
  int32_t GetKind() const { return m_kind; }
  size_t GetChildCount() const { return m_children.size(); }
  // Null for a separator.
  CMenuItem* GetChild(size_t index) const { return m_children[index].get(); }

 private:
  void AppendHandleItem(CMenuItem& child);
  void UpdateEnabledInParent();
  void UpdateTextInParent();

  std::vector<std::unique_ptr<CMenuItem>> m_children;
  bool m_pendingSeparator = false;
  int32_t m_kind;
  CMnemonicGroup m_group;
  HMENU m_handle;
};

// A new submenu appended to the parent, or null for the two ids the menu
// builder asks for but leaves out.
CMenu* CreateSubmenu(CMenu& parent, CLS::Id id, CLS::Id helpTextId, int32_t kind);
