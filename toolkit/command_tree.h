#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/event_listener.h"
#include "core/ui_text.h"

class CMenu;
class CToolbar;

// Accelerator kinds of a command.
constexpr int32_t kAccelNone = 0;
constexpr int32_t kAccelCtrl = 1;       // Ctrl + key
constexpr int32_t kAccelCtrlShift = 2;  // Ctrl + Shift + key
constexpr int32_t kAccelDelete = 3;     // the Delete key alone

// A node of the command tree: a command, a menu or a toolbar. Its id is the
// id of its caption text and of its toolbar picture.
class CCommandNode {
 public:
  CCommandNode(CLS::Id id, CLS::Id helpTextId);
  virtual ~CCommandNode() = default;
  CCommandNode(const CCommandNode&) = delete;
  CCommandNode& operator=(const CCommandNode&) = delete;

  // Pulls the state of this node and of everything below it; answers whether
  // the node is visible.
  virtual bool Update() = 0;
  // This node when the id matches, else null.
  virtual CCommandNode* FindById(CLS::Id id);

  CLS::Id GetId() const { return m_id; }
  CLS::Id GetHelpTextId() const { return m_helpTextId; }
  // The own caption, else the text of the id.
  std::wstring GetText() const;
  void SetOwnText(const std::wstring& text);
  bool IsEnabled() const { return m_enabled; }
  bool IsVisible() const { return m_visible; }

 protected:
  bool m_enabled = true;
  bool m_visible = true;

 private:
  CLS::Id m_id;
  std::unique_ptr<std::wstring> m_ownText;
  CLS::Id m_helpTextId;
};

// A menu entry or toolbar button that runs something. State is pulled: the
// update listener calls the setters, which touch Win32 only on a change.
class CCommand : public CCommandNode {
 public:
  CCommand(CLS::Id id, CLS::Id helpTextId, int32_t accelKind, uint16_t key);

  // Invokes the update listener with this command; answers visible.
  bool Update() override;

  void SetActionListener(CEventListener<CLS::Id> listener) { m_action = listener; }
  void SetUpdateListener(CEventListener<CCommand*> listener) { m_update = listener; }
  const CEventListener<CLS::Id>& GetActionListener() const { return m_action; }

  void SetChecked(bool checked);
  void SetEnabled(bool enabled);
  void SetVisible(bool visible);
  void SetText(const std::wstring& text);

  bool IsChecked() const { return m_checked; }
  int32_t GetAccelKind() const { return m_accelKind; }
  uint16_t GetKey() const { return m_key; }

  // The caption without a trailing "...", with the accelerator in brackets.
  std::wstring GetTooltipText() const;

 protected:
  virtual void OnTextChanged() = 0;
  virtual void OnCheckedChanged() = 0;
  virtual void OnEnabledChanged() = 0;
  virtual void OnVisibleChanged() = 0;

 private:
  int32_t m_accelKind;
  uint16_t m_key;
  bool m_checked = false;
  // Declared in this order so that the update listener is released first.
  CEventListener<CLS::Id> m_action;
  CEventListener<CCommand*> m_update;
};

// What a command id brings of its own when it is made.
struct CCommandTraits {
  int32_t standardImage;   // index into the common controls' small images, -1 none
  int32_t priority;        // of its menu entry's access key
  bool clearsAccelerator;  // the command takes no accelerator
  bool acceleratorOnly;    // no menu entry or button
};
// menuId is the id of the menu the entry would go to (0 for none).
CCommandTraits GetCommandTraits(CLS::Id id, CLS::Id menuId);

// Whether the command that hands the file association back is offered: the
// other program's document class is registered and the system is one where
// handing back works.
bool IsAssociationRestoreOffered();

// The one way commands are made: a leaf in the menu and in the second menu,
// a button in the toolbar (each when given) and the accelerator.
void AddCommand(CMenu* menu, CToolbar* toolbar, CMenu* secondMenu, CLS::Id id, CLS::Id helpTextId,
                const CEventListener<CLS::Id>& action, const CEventListener<CCommand*>& update,
                int32_t accelKind, uint16_t key, bool radio);

// The frame and every document window offer each message here first;
// answers whether it was handled, and then the message's answer in result.
bool DispatchCommandMessage(UINT message, WPARAM wParam, LPARAM lParam, CMenu& menuBar,
                            CToolbar& toolbar, HWND statusBar, LRESULT& result);

// The status-bar help of the menu entry WM_MENUSELECT names.
void ShowMenuItemHelp(WPARAM itemAndFlags, HMENU menu, CMenu& menuBar, HWND statusBar);

// Shows a text by id in the status bar, when there is one.
void ShowStatusText(HWND statusBar, CLS::Id id);
