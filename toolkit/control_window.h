#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/event_listener.h"
#include "core/geometry.h"
#include "toolkit/access_keys.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// A window that owns a tree of controls: it creates their child windows with
// consecutive ids and routes WM_COMMAND and WM_NOTIFY back to the control
// that owns the child.
class CControlWindow {
 public:
  virtual ~CControlWindow() = default;
  CControlWindow(const CControlWindow&) = delete;
  CControlWindow& operator=(const CControlWindow&) = delete;

  // Creates a child window for the control with the next id and gives it the
  // dialog font.
  HWND CreateChild(const wchar_t* className, DWORD style, const CRect& rect, CControl* control,
                   const std::wstring& text, DWORD exStyle);
  void ForwardCommand(int32_t code, int32_t id, HWND child);
  void ForwardNotify(const NMHDR& header);
  // A push button created as the default button; only dialogs have one.
  virtual void RegisterDefaultButton(HWND button) { (void)button; }

  CMnemonicGroup& GetMnemonicGroup() { return m_mnemonics; }
  HWND GetHandle() const { return m_window; }
  bool IsResizable() const { return m_resizable; }

 protected:
  explicit CControlWindow(bool resizable);

  // Empties the control table and the access-key group before the controls
  // are created (again).
  void ResetControls();
  // The child windows are going: the controls keep their values and forget
  // their windows.
  void ReleaseControls();

  bool m_resizable;
  CMnemonicGroup m_mnemonics;
  HWND m_window = nullptr;

 private:
  // Ids 1, 2 and 9 belong to the dialog manager's OK, Cancel and Help, so
  // the first control gets id 10.
  static constexpr size_t kFirstId = 10;
  std::vector<CControl*> m_controls;
};

// The program-wide receiver of help requests (a help topic).
void SetHelpListener(CEventListener<const std::wstring&> listener);

// An extended dialog template built in memory: the program has no dialog
// resources.
class CDialogTemplate {
 public:
  CDialogTemplate(const std::wstring& title, bool caption, bool systemModal, int16_t x, int16_t y, int16_t cx,
                  int16_t cy);

  void AddItem(int32_t id, int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t classAtom,
               const std::wstring& title, DWORD style, DWORD removeStyles);
  // A hidden, disabled item off the dialog, for a control the system
  // expects to find.
  void AddPlaceholder(int32_t id, uint16_t classAtom, DWORD style);
  int32_t GetItemCount() const { return m_itemCount; }
  // The template with its item count written in.
  const DLGTEMPLATE* GetData();
  const std::vector<uint16_t>& GetWords() const { return m_words; }

 private:
  void AddWord(uint16_t word);
  void AddLong(uint32_t value);
  void AddString(const std::wstring& text);

  std::vector<uint16_t> m_words;
  int32_t m_itemCount = 0;
};

// A modal dialog: lays out its controls when it is shown, gives them access
// keys, and has OK and Cancel buttons, and Help when it names a help topic
// and help pages can be shown.
class CDialogBox : public CControlWindow {
 public:
  explicit CDialogBox(const std::wstring& title);
  ~CDialogBox() override;

  // Derived dialogs validate and store their values before calling these.
  virtual void OnOK();
  virtual void OnHelp();
  virtual void OnCancel();
  // Called before the dialog is built, to set the controls' states.
  virtual void PrepareControls() {}
  // True lets the system focus the first tab stop; a dialog that focuses a
  // control itself answers false.
  virtual bool WantsDefaultFocus() { return true; }

  // Called once, after the controls are built and the flags below are set.
  void SetContent(CSizeConstraint* content);
  // Runs the dialog; gives 1 after OK, 2 after Cancel, 0 otherwise.
  int32_t DoModal(bool systemModal = false);
  int32_t GetResult() const { return m_result; }
  void Close();
  // False while the OK button is shown disabled: Enter then accepts nothing.
  bool IsOKEnabled() const;
  void ClearDefaultButton() { m_defaultButton = nullptr; }
  void RegisterDefaultButton(HWND button) override { m_defaultButton = button; }

  void SetHelpTopic(const std::wstring& topic) { m_helpTopic = topic; }
  const std::wstring& GetHelpTopic() const { return m_helpTopic; }
  void SetOKPresent(bool present) { m_okPresent = present; }
  void SetCancelPresent(bool present) { m_cancelPresent = present; }
  // 0 or 1: a column of buttons right of the content; else a row under it.
  void SetButtonPlacement(int32_t placement) { m_placement = placement; }
  CControl* GetRoot() const { return m_root; }

 protected:
  void OnInitDialog();

 private:
  friend INT_PTR CALLBACK DialogBoxProc(HWND, UINT, WPARAM, LPARAM);
  void OnOKClicked(CTextButton*) { OnOK(); }
  void OnHelpClicked(CTextButton*) { OnHelp(); }
  void OnCancelClicked(CTextButton*) { OnCancel(); }

  std::wstring m_title;
  CControl* m_root = nullptr;
  int32_t m_result = 0;
  std::wstring m_helpTopic;
  bool m_okPresent = true;
  bool m_cancelPresent = true;
  int32_t m_placement = 1;
  CTextButton m_ok;
  CTextButton m_help;
  CTextButton m_cancel;
  std::unique_ptr<CDialogLayout> m_layout;
  HWND m_defaultButton = nullptr;
};
