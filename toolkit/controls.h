#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/event_listener.h"
#include "toolkit/access_keys.h"
#include "toolkit/layout.h"

// The controls dialogs are built from. Each keeps its value also while it
// has no window, so a dialog can set values before it is shown and read them
// after it has closed, and reports user actions through listeners only.

// A control with a caption that gets an access key.
class CLabelledControl : public CControl, public CMnemonicItem {
 public:
  explicit CLabelledControl(const std::wstring& caption) { CMnemonicItem::SetText(caption); }

  // The caption, also in the window when there is one.
  void SetText(const std::wstring& caption);
  void Enable(bool enabled);
  bool IsEnabled() const { return m_enabled; }
  void RegisterMnemonics(CControlWindow& window) override;

 protected:
  // The caption's width in the dialog font.
  int32_t CaptionWidth() const;
  void CreateLabelled(CControlWindow& window, const wchar_t* className, DWORD style);

  bool m_enabled = true;
};

class CTextButton : public CLabelledControl {
 public:
  CTextButton(const std::wstring& caption, bool isDefault) : CLabelledControl(caption), m_default(isDefault) {}

  void SetListener(CEventListener<CTextButton*> listener) { m_listener = listener; }
  void ComputeSize() override;
  void Create(CControlWindow& window) override;
  void OnCommand(int32_t code, HWND child) override;

 private:
  bool m_default;
  CEventListener<CTextButton*> m_listener;
};

class CCheckBox : public CLabelledControl {
 public:
  explicit CCheckBox(const std::wstring& caption) : CLabelledControl(caption) {}

  void SetCheck(bool ticked);
  bool IsChecked() const { return m_ticked; }
  void SetListener(CEventListener<CCheckBox*> listener) { m_listener = listener; }
  // Widens the control for another caption, so that the caption can change
  // later without a new layout; never narrows it.
  void ReserveTextWidth(const std::wstring& caption);

  void ComputeSize() override;
  void Create(CControlWindow& window) override;
  void OnCommand(int32_t code, HWND child) override;

 private:
  bool m_ticked = false;
  CEventListener<CCheckBox*> m_listener;
};

// A radio button whose group is every radio button inside the grid it is
// given, nested grids included. The program, not the system, keeps which
// one is ticked. As in every Windows dialog, the group is one tab stop, on
// its ticked radio, and the arrow keys move within it.
class CRadioButton : public CLabelledControl {
 public:
  CRadioButton(const std::wstring& caption, CGridLayout* group) : CLabelledControl(caption), m_group(group) {}

  // Ticks this button and unticks the others of its group.
  void SelectInGroup();
  bool IsChecked() const { return m_ticked; }
  void SetListener(CEventListener<CRadioButton*> listener) { m_listener = listener; }

  void ComputeSize() override;
  void Create(CControlWindow& window) override;
  void OnCommand(int32_t code, HWND child) override;
  void ReleaseWindow() override;

 private:
  void SetTicked(bool ticked);
  // The radio buttons of the group in their order, this one among them.
  std::vector<CRadioButton*> Group();

  CGridLayout* m_group;
  bool m_ticked = false;
  CEventListener<CRadioButton*> m_listener;
};

class CStaticText : public CLabelledControl {
 public:
  explicit CStaticText(const std::wstring& caption) : CLabelledControl(caption) {}

  void ReserveTextWidth(const std::wstring& caption);
  void ComputeSize() override;
  void Create(CControlWindow& window) override;
};

class CSingleLineEdit : public CControl {
 public:
  CSingleLineEdit(int32_t minChars, int32_t prefChars) : m_minChars(minChars), m_prefChars(prefChars) {}

  // Also a text set by the program reaches the change listener.
  void SetText(const std::wstring& text);
  const std::wstring& GetText() const { return m_text; }
  void SetTextLimit(int32_t chars) { m_limit = chars; }
  void SetChangeListener(CEventListener<CSingleLineEdit*> listener) { m_listener = listener; }

  void ComputeSize() override;
  void Create(CControlWindow& window) override;
  void OnCommand(int32_t code, HWND child) override;

 private:
  int32_t m_minChars;
  int32_t m_prefChars;
  int32_t m_limit = 0;
  std::wstring m_text;
  CEventListener<CSingleLineEdit*> m_listener;
  bool m_suppress = false;
};

// An edit with an up-down arrow pair; what a step does is the derived
// class's.
class CSpinner : public CControl {
 public:
  CSpinner(int32_t minChars, int32_t prefChars) : m_minChars(minChars), m_prefChars(prefChars) {}

  // A text set by the program raises no text-change notification.
  void SetText(const std::wstring& text);
  std::wstring GetText() const;
  void Enable(bool enabled);
  bool IsEnabled() const { return m_enabled; }
  bool IsModified() const { return m_modified; }
  void SetModified(bool modified) { m_modified = modified; }
  // Focuses the edit with all its text selected, for correcting it.
  void SelectAll();
  void SetSpinListener(CEventListener<CSpinner*> listener) { m_spinListener = listener; }
  void SetTextChangeListener(CEventListener<CSpinner*> listener) { m_textListener = listener; }
  void SetFocusListener(CEventListener<CSpinner*> listener) { m_focusListener = listener; }
  HWND GetUpDownWindow() const { return m_upDown; }

  // An arrow was pressed.
  virtual void Step(bool up) = 0;

  void ComputeSize() override;
  void Create(CControlWindow& window) override;
  void ApplyRect() override;
  void OnCommand(int32_t code, HWND child) override;
  void OnNotify(const NMHDR& header) override;
  void ReleaseWindow() override;

 private:
  int32_t m_minChars;
  int32_t m_prefChars;
  bool m_modified = false;
  bool m_enabled = true;
  std::wstring m_text;
  CEventListener<CSpinner*> m_spinListener;
  CEventListener<CSpinner*> m_textListener;
  CEventListener<CSpinner*> m_focusListener;
  HWND m_upDown = nullptr;
  bool m_suppress = false;
};

// How a whole number typed by the user reads: full-width forms count as
// ASCII, spaces are skipped, anything else ends the number; no sign.
struct CWholeNumberReading {
  int32_t value = 0;   // saturates above the 32-bit range
  bool allRead = false;
};
CWholeNumberReading ReadWholeNumber(const std::wstring& text);

// The value one step up or down, rounded toward zero to a multiple of the
// step and kept within the range; the step must be positive.
int32_t StepWholeNumber(int32_t value, bool up, int32_t step, int32_t minimum, int32_t maximum);

class CIntInput : public CSpinner {
 public:
  CIntInput(int32_t minimum, int32_t maximum, int32_t step);

  void SetValue(int32_t value);
  // A value in range; otherwise false, telling the user when asked to and
  // selecting the text for correction.
  bool GetValue(int32_t& value, bool report);
  void Step(bool up) override;
  // A remembered value brought into the range.
  int32_t Clamp(int32_t value) const { return std::clamp(value, m_minimum, m_maximum); }

 private:
  int32_t m_minimum;
  int32_t m_maximum;
  int32_t m_step;
  int32_t m_lastValue;
};

// A drop-down list; an item's data is its insertion index.
class CSelection : public CControl {
 public:
  explicit CSelection(bool sorted) : m_sorted(sorted) {}

  int32_t AddItem(const std::wstring& text);
  void SetSelection(int32_t data);
  int32_t GetSelection() const { return m_selection; }
  bool HasSelection() const { return m_hasSelection; }
  void Enable(bool enabled);
  int32_t GetWidestItemWidth() const;
  void SetSelectionListener(CEventListener<CSelection*> listener) { m_selectionListener = listener; }
  void SetFocusListener(CEventListener<CSelection*> listener) { m_focusListener = listener; }

  void ComputeSize() override;
  void Create(CControlWindow& window) override;
  void ApplyRect() override;
  void OnCommand(int32_t code, HWND child) override;

 private:
  void SelectInWindow();

  bool m_sorted;
  std::deque<std::wstring> m_items;
  int32_t m_selection = 0;
  bool m_hasSelection = false;
  CEventListener<CSelection*> m_selectionListener;
  CEventListener<CSelection*> m_focusListener;
  bool m_enabled = true;
};

// The text of a window.
std::wstring GetWindowString(HWND window);
