/*
 * Every control here keeps its value in members and mirrors it to a child window only while one
 * exists, so setters work before, during and after the window's life. ComputeSize derives the
 * width and height limits from text metrics; Create later uses the laid-out m_rect, makes the
 * child through CControlWindow::CreateChild and loads the stored state into it. User actions come
 * back through OnCommand and OnNotify, which bring the members up to date before they invoke a
 * listener. Radio buttons also share one file-wide pointer to the button that last lost the focus,
 * which tells arrow-key moves from other focus changes.
 */
#include "toolkit/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "core/message_box.h"
#include "core/ui_text.h"
#include "toolkit/control_window.h"
#include "toolkit/gui_metrics.h"

namespace {
constexpr DWORD kClientEdge = WS_EX_CLIENTEDGE;

// One line of text in the dialog font: buttons, edits and lists.
int32_t FieldHeight() { return GetGuiMetrics().DluYToPixels(14); }
// One character high: check boxes, radio buttons and labels.
int32_t LineHeight() { return GetGuiMetrics().CharHeightsToPixels(1); }
}  // namespace

// The buffer has one place more than the reported length, for the terminating null, and the second
// resize drops it again: "abc" gets 4 characters and ends with 3. The count from GetWindowTextW
// decides, because the reported length may be larger than the text. An empty window or a failed
// call gives an empty string.
std::wstring GetWindowString(HWND window) {
  std::wstring text(size_t(std::max(0, GetWindowTextLengthW(window))) + 1, L'\0');
  text.resize(size_t(std::max(0, GetWindowTextW(window, &text[0], int(text.size())))));
  return text;
}

// The window shows GetDisplayText(), while widths are measured on the plain GetText(). The size
// limits are not recomputed here, so a longer caption needs its room reserved before the layout.
void CLabelledControl::SetText(const std::wstring& caption) {
  CMnemonicItem::SetText(caption);
  if (m_window) SetWindowTextW(m_window, GetDisplayText().c_str());
}

void CLabelledControl::Enable(bool enabled) {
  m_enabled = enabled;
  if (m_window) EnableWindow(m_window, enabled);
}

void CLabelledControl::RegisterMnemonics(CControlWindow& window) { window.GetMnemonicGroup().Add(this); }

int32_t CLabelledControl::CaptionWidth() const { return GetGuiMetrics().GetTextWidth(GetText()); }

// The layout must have set m_rect by now. A disabled control is created disabled, so an
// Enable(false) made before there was a window takes effect here.
void CLabelledControl::CreateLabelled(CControlWindow& window, const wchar_t* className, DWORD style) {
  if (!m_enabled) style |= WS_DISABLED;
  m_window = window.CreateChild(className, style, m_rect, this, GetDisplayText(), 0);
}

void CTextButton::ComputeSize() {
  const CGuiMetrics& metrics = GetGuiMetrics();
  // Every button is at least as wide as the widest standard button.
  static const int32_t standard = std::max(
      {metrics.GetTextWidth(GetUiText(2014)), metrics.GetTextWidth(GetUiText(2013)),
       metrics.GetTextWidth(GetUiText(2012))});
  // The minimum follows the button's own caption; the standard width counts only in the preferred
  // one. With a caption of 40 pixels, a standard of 60, and 5 and 8 characters measuring 30 and
  // 48, the minimum is 50 and the preferred width max(70, 108) = 108. The standard is measured
  // once, on the first call, and kept for the rest of the run.
  const int32_t caption = CaptionWidth();
  SetWidthConstraints(caption + 10,
                      std::max(caption + metrics.CharWidthsToPixels(5), standard + metrics.CharWidthsToPixels(8)), 0);
  SetHeightConstraints(FieldHeight(), FieldHeight(), FieldHeight());
}

void CTextButton::Create(CControlWindow& window) {
  CreateLabelled(window, L"BUTTON", 0x50030000u | (m_default ? BS_DEFPUSHBUTTON : 0));
  // This has to follow the creation, since the handle being registered does not exist before it.
  if (m_default) window.RegisterDefaultButton(m_window);
}

void CTextButton::OnCommand(int32_t code, HWND) {
  if (code == BN_CLICKED) m_listener.Invoke(this);
}

// Setting the tick from the program does not reach the listener; only a click does.
void CCheckBox::SetCheck(bool ticked) {
  m_ticked = ticked;
  if (m_window) SendMessageW(m_window, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The preferred width serves as a running maximum. If it is 80 and a caption needs 100, both
// minimum and preferred become 100; a later caption needing 60 leaves them there.
void CCheckBox::ReserveTextWidth(const std::wstring& caption) {
  const int32_t width = std::max(m_width.preferred, GetGuiMetrics().GetTextWidth(caption) + GetCheckMarkWidth());
  SetWidthConstraints(std::max(m_width.minimum, width), width, 0);
}

// Going through ReserveTextWidth keeps any wider room that was reserved before the layout.
void CCheckBox::ComputeSize() {
  ReserveTextWidth(GetText());
  SetHeightConstraints(LineHeight(), LineHeight(), 0);
}

void CCheckBox::Create(CControlWindow& window) {
  CreateLabelled(window, L"BUTTON", 0x50030003u);
  if (m_ticked) SendMessageW(m_window, BM_SETCHECK, BST_CHECKED, 0);
}

// The button has already changed its own tick when the click arrives, so the state is read back
// from it rather than flipped here.
void CCheckBox::OnCommand(int32_t code, HWND) {
  if (code != BN_CLICKED) return;
  m_ticked = SendMessageW(m_window, BM_GETCHECK, 0, 0) == BST_CHECKED;
  m_listener.Invoke(this);
}

namespace {
// Every radio button in the grid, nested grids included, column by column.
void CollectRadioButtons(CGridLayout& grid, std::vector<CRadioButton*>& found) {
  // In a grid of two columns and two rows the order is (0,0), (0,1), (1,0), (1,1). This order
  // decides which button is first in its group and how the arrow keys walk. Empty cells fail both
  // casts and are skipped.
  for (int32_t column = 0; column < grid.GetColumnCount(); ++column)
    for (int32_t row = 0; row < grid.GetRowCount(); ++row) {
      CSizeConstraint* cell = grid.GetCell(column, row);
      if (CRadioButton* button = dynamic_cast<CRadioButton*>(cell))
        found.push_back(button);
      else if (CGridLayout* nested = dynamic_cast<CGridLayout*>(cell))
        CollectRadioButtons(*nested, found);
    }
}
}  // namespace

// Changes this button alone; SelectInGroup keeps the rule that at most one button of a group is
// ticked.
void CRadioButton::SetTicked(bool ticked) {
  m_ticked = ticked;
  if (!m_window) return;
  SendMessageW(m_window, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
  // The group's one tab stop follows its ticked radio.
  const LONG style = GetWindowLongW(m_window, GWL_STYLE);
  SetWindowLongW(m_window, GWL_STYLE, ticked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// The grid is walked again on each call, so buttons added to it later are included. The result is
// never empty and always contains this button; Create relies on both when it calls front() and
// searches for itself.
std::vector<CRadioButton*> CRadioButton::Group() {
  std::vector<CRadioButton*> group;
  if (m_group) CollectRadioButtons(*m_group, group);
  // A button outside its grid is a group of its own.
  if (std::find(group.begin(), group.end(), this) == group.end()) group.assign(1, this);
  return group;
}

// The listener is not told here, so the program can tick a button silently; OnCommand invokes it
// after a user action.
void CRadioButton::SelectInGroup() {
  for (CRadioButton* button : Group())
    if (button != this) button->SetTicked(false);
  SetTicked(true);
}

void CRadioButton::ComputeSize() {
  const int32_t width = CaptionWidth() + GetCheckMarkWidth();
  SetWidthConstraints(width, width, 0);
  SetHeightConstraints(LineHeight(), LineHeight(), 0);
}

void CRadioButton::Create(CControlWindow& window) {
  const std::vector<CRadioButton*> group = Group();
  const bool first = group.front() == this;
  // One tab stop to a group, on its ticked radio or, while none is ticked,
  // on its first.
  const bool noneTicked =
      std::none_of(group.begin(), group.end(), [](const CRadioButton* button) { return button->m_ticked; });
  // BS_NOTIFY tells of focus changes, for the arrow keys.
  const DWORD style = 0x50000004u | BS_NOTIFY | (first ? WS_GROUP : 0) |
                      (m_ticked || (noneTicked && first) ? WS_TABSTOP : 0);
  CreateLabelled(window, L"BUTTON", style);
  if (!m_window) return;
  // The dialog manager's arrow keys walk the windows from one WS_GROUP to the
  // next, so the group's windows stand together in its order, even where an
  // input sits beside one of them or the grid creates them row by row.
  const auto self = std::find(group.begin(), group.end(), this);
  const auto created = [](const CRadioButton* button) { return button->m_window != nullptr; };
  // The reverse iterator made from self starts at the button just before this one, so the search
  // finds the nearest earlier button that already has a window. With a group A, B, C created in
  // the order A, C, B, B finds A and is put right behind it, ahead of C. If no button of the group
  // has a window yet, insertAfter stays null and the new window remains where it was created.
  const auto before = std::find_if(std::make_reverse_iterator(self), group.rend(), created);
  const auto after = std::find_if(self + 1, group.end(), created);
  HWND insertAfter = nullptr;
  if (before != group.rend()) {
    insertAfter = (*before)->m_window;
  } else if (after != group.end()) {
    insertAfter = ::GetWindow((*after)->m_window, GW_HWNDPREV);
    if (!insertAfter) insertAfter = HWND_TOP;
  }
  if (insertAfter) SetWindowPos(m_window, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Passes the stored tick to the new window and clears it on any sibling.
  if (m_ticked) SelectInGroup();
}

namespace {
// The radio button that lost the focus last, while it has its window;
// compared, never followed.
const CRadioButton* s_radioLeaving = nullptr;
}  // namespace

// The pointer must not outlive the window: another button created later at the same address could
// otherwise be taken for the one that lost the focus.
void CRadioButton::ReleaseWindow() {
  if (s_radioLeaving == this) s_radioLeaving = nullptr;
  CLabelledControl::ReleaseWindow();
}

void CRadioButton::OnCommand(int32_t code, HWND) {
  if (code == BN_KILLFOCUS) {
    // Not while the window goes: nobody would forget this button then.
    if (m_window) s_radioLeaving = this;
  } else if (code == BN_SETFOCUS) {
    // Within a group the focus moves from radio to radio only by the arrow
    // keys (the group is one tab stop), and the tick follows it there, as
    // the system's own radio buttons do; a mouse press ticks on its click.
    const std::vector<CRadioButton*> group = Group();
    // Moving from A to B with an arrow key brings BN_KILLFOCUS for A, then BN_SETFOCUS for B,
    // which finds A in its own group. Focus that returns to the same button, as after switching
    // windows, is no move and changes nothing.
    const bool fromSibling = s_radioLeaving != this &&
                             std::find(group.begin(), group.end(), s_radioLeaving) != group.end();
    // Used up at once, so that one loss of focus can explain only one gain.
    s_radioLeaving = nullptr;
    // GetKeyState is negative while the key is down. With the left button down the tick is left to
    // BN_CLICKED; otherwise the listener would be invoked twice for one press.
    if (fromSibling && !m_ticked && GetKeyState(VK_LBUTTON) >= 0) {
      SelectInGroup();
      m_listener.Invoke(this);
    }
  } else if (code == BN_CLICKED) {
    // A click on a button that is already ticked invokes the listener too.
    SelectInGroup();
    m_listener.Invoke(this);
  }
}

// Works as a running maximum like the check box's version, without room for a check mark, so a
// label can later show a longer text.
void CStaticText::ReserveTextWidth(const std::wstring& caption) {
  const int32_t width = std::max(m_width.preferred, GetGuiMetrics().GetTextWidth(caption));
  SetWidthConstraints(std::max(m_width.minimum, width), width, 0);
}

void CStaticText::ComputeSize() {
  ReserveTextWidth(GetText());
  SetHeightConstraints(LineHeight(), LineHeight(), 0);
}

void CStaticText::Create(CControlWindow& window) { CreateLabelled(window, L"STATIC", 0x50020000u); }

// Without a window only m_text changes and the listener stays silent.
void CSingleLineEdit::SetText(const std::wstring& text) {
  m_text = text;
  // The edit's change notification stores the text again and tells the
  // listener.
  if (m_window) SetWindowTextW(m_window, text.c_str());
}

void CSingleLineEdit::ComputeSize() {
  const CGuiMetrics& metrics = GetGuiMetrics();
  SetWidthConstraints(metrics.CharWidthsToPixels(m_minChars) + 6, metrics.CharWidthsToPixels(m_prefChars) + 6, 0);
  SetHeightConstraints(FieldHeight(), FieldHeight(), FieldHeight());
}

void CSingleLineEdit::Create(CControlWindow& window) {
  // m_window is assigned only when CreateChild returns. A change notification handled during the
  // creation would read the text through the old handle and could overwrite m_text.
  m_suppress = true;
  m_window = window.CreateChild(L"EDIT", 0x50030080u, m_rect, this, m_text, kClientEdge);
  m_suppress = false;
  // A limit of 0 leaves the edit's own default. EM_LIMITTEXT restricts what the user types, not a
  // text set by the program.
  if (m_limit != 0 && m_window) SendMessageW(m_window, EM_LIMITTEXT, WPARAM(m_limit), 0);
}

void CSingleLineEdit::OnCommand(int32_t code, HWND) {
  if (code != EN_CHANGE || m_suppress) return;
  m_text = GetWindowString(m_window);
  m_listener.Invoke(this);
}

// SetWindowTextW sends EN_CHANGE before it returns, so the flag needs to cover just this call. It
// keeps a text set by the program from marking the spinner modified or reaching the text listener.
void CSpinner::SetText(const std::wstring& text) {
  m_text = text;
  if (!m_window) return;
  m_suppress = true;
  SetWindowTextW(m_window, text.c_str());
  m_suppress = false;
}

// Typing does not update m_text, so the window is the source while it exists; ReleaseWindow copies
// the final text back.
std::wstring CSpinner::GetText() const { return m_window ? GetWindowString(m_window) : m_text; }

void CSpinner::Enable(bool enabled) {
  m_enabled = enabled;
  if (m_window) EnableWindow(m_window, enabled);
  if (m_upDown) EnableWindow(m_upDown, enabled);
}

void CSpinner::SelectAll() {
  if (!m_window) return;
  SetFocus(m_window);
  SendMessageW(m_window, EM_SETSEL, 0, -1);
}

void CSpinner::ComputeSize() {
  const CGuiMetrics& metrics = GetGuiMetrics();
  SetWidthConstraints(metrics.CharWidthsToPixels(m_minChars) + 22, metrics.CharWidthsToPixels(m_prefChars) + 22,
                      0);
  SetHeightConstraints(FieldHeight(), FieldHeight(), FieldHeight());
}

// Both the edit and the arrows are created for this control, so commands from the one and
// notifications from the other arrive here. The edit comes first because the arrows need its
// handle as their buddy.
void CSpinner::Create(CControlWindow& window) {
  const DWORD disabled = m_enabled ? 0 : WS_DISABLED;
  m_suppress = true;
  m_window = window.CreateChild(L"EDIT", 0x50030080u | disabled, m_rect, this, m_text, kClientEdge);
  m_suppress = false;
  m_upDown = window.CreateChild(UPDOWN_CLASSW, 0x50000025u | disabled, m_rect, this, L"", kClientEdge);
  // The arrows place themselves at the edit's right edge and narrow it.
  if (m_upDown) SendMessageW(m_upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_window), 0);
}

void CSpinner::ApplyRect() {
  if (!m_window) return;
  MoveWindow(m_window, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, TRUE);
  // The arrows do not follow their edit by themselves: attaching them again
  // puts them back at its right edge.
  if (m_upDown) SendMessageW(m_upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_window), 0);
}

void CSpinner::OnCommand(int32_t code, HWND) {
  if (code == EN_SETFOCUS) {
    m_focusListener.Invoke(this);
  } else if (code == EN_CHANGE && !m_suppress) {
    m_modified = true;
    m_textListener.Invoke(this);
  }
}

void CSpinner::OnNotify(const NMHDR& header) {
  if (int32_t(header.code) != int32_t(UDN_DELTAPOS)) return;
  // Set here because a Step that writes through SetText raises no text change of its own. The
  // spinner counts as modified even when the step leaves the value as it was, for example at the
  // end of the range.
  m_modified = true;
  // The arrows keep their reversed default range: the upper one gives a
  // negative delta.
  Step(reinterpret_cast<const NMUPDOWN&>(header).iDelta < 0);
  m_spinListener.Invoke(this);
}

// The text must be read before the handle is dropped; from then on GetText answers from m_text.
void CSpinner::ReleaseWindow() {
  if (m_window) m_text = GetWindowString(m_window);
  m_window = nullptr;
  m_upDown = nullptr;
}

// "1 000" gives 1000 with allRead true; "12a3" stops at the letter with value 12 and allRead
// false. An empty text counts as fully read with value 0, so callers that treat empty differently
// must test for it first.
CWholeNumberReading ReadWholeNumber(const std::wstring& text) {
  CWholeNumberReading reading;
  // The running value never exceeds 2147483647, so ten times it plus a digit fits easily in 64
  // bits.
  int64_t value = 0;
  for (wchar_t c : text) {
    // The full-width digit one, 0xFF11, becomes 0x31, the ASCII digit.
    if (c >= 0xFF01 && c <= 0xFF5E) c = wchar_t(c - 0xFEE0);
    if (c == L' ') continue;
    if (c < L'0' || c > L'9') return reading;
    // Saturate: a long string of digits is simply too large.
    value = std::min<int64_t>(value * 10 + (c - L'0'), std::numeric_limits<int32_t>::max());
    reading.value = int32_t(value);
  }
  reading.allRead = true;
  return reading;
}

// With step 5, 7 goes up to 12 and is cut to 10, while 12 goes down to 7 and is cut to 5. The sum
// is made in 64 bits so that it cannot overflow near the ends of the range. Clamping comes last,
// so a bound need not be a multiple of the step: with maximum 12, 10 goes up to 12. The minimum
// must not exceed the maximum, as std::clamp requires.
int32_t StepWholeNumber(int32_t value, bool up, int32_t step, int32_t minimum, int32_t maximum) {
  if (step <= 0) return value;
  int64_t next = int64_t(value) + (up ? step : -int64_t(step));
  next -= next % step;
  return int32_t(std::clamp<int64_t>(next, minimum, maximum));
}

CIntInput::CIntInput(int32_t minimum, int32_t maximum, int32_t step)
    : CSpinner(4, 9), m_minimum(minimum), m_maximum(maximum), m_step(step), m_lastValue(minimum) {}

// The value is stored as given, without a range check; Clamp is there for callers that need one.
// m_lastValue follows only this method, not what the user types.
void CIntInput::SetValue(int32_t value) {
  SetText(std::to_wstring(value));
  m_lastValue = value;
}

// On failure the output argument is left untouched. A digit string that is too long saturates and
// still counts as fully read, so it gets the range message rather than the one for unreadable
// text, unless the maximum is itself 2147483647.
bool CIntInput::GetValue(int32_t& value, bool report) {
  const std::wstring text = GetText();
  const CWholeNumberReading reading = ReadWholeNumber(text);
  if (reading.allRead && reading.value >= m_minimum && reading.value <= m_maximum) {
    value = reading.value;
    return true;
  }
  if (!report) return false;
  if (reading.allRead)
    ShowMessage(FormatUiText2(2569, std::to_wstring(m_minimum), std::to_wstring(m_maximum)), MessageKind::Error);
  else
    ShowMessage(FormatUiText1(2565, text), MessageKind::Error);
  SelectAll();
  return false;
}

// An empty field first gets the last set value back, without stepping from it. Unreadable or
// out-of-range text stays as typed and brings no message.
void CIntInput::Step(bool up) {
  if (GetText().empty()) {
    SetValue(m_lastValue);
    return;
  }
  int32_t value = 0;
  if (!GetValue(value, false)) return;
  SetValue(StepWholeNumber(value, up, m_step, m_minimum, m_maximum));
}

// The index goes into the entry's item data because a sorted list places entries by text: after
// "b" and then "a", the entry at position 0 is "a" with data 1.
int32_t CSelection::AddItem(const std::wstring& text) {
  m_items.push_back(text);
  const int32_t index = int32_t(m_items.size()) - 1;
  if (m_window) {
    const LRESULT entry = SendMessageW(m_window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(m_window, CB_SETITEMDATA, WPARAM(entry), LPARAM(index));
  }
  return index;
}

// Takes the index AddItem returned, not a position in the list, and does not tell the listener.
void CSelection::SetSelection(int32_t data) {
  m_selection = data;
  m_hasSelection = true;
  if (m_window) SelectInWindow();
}

// Positions can differ from insertion indexes, so the entry is found by its data. If none matches,
// the list shows no selection while m_selection keeps its value.
void CSelection::SelectInWindow() {
  const LRESULT count = SendMessageW(m_window, CB_GETCOUNT, 0, 0);
  for (LRESULT entry = 0; entry < count; ++entry)
    if (SendMessageW(m_window, CB_GETITEMDATA, WPARAM(entry), 0) == m_selection) {
      SendMessageW(m_window, CB_SETCURSEL, WPARAM(entry), 0);
      return;
    }
  SendMessageW(m_window, CB_SETCURSEL, WPARAM(-1), 0);
}

void CSelection::Enable(bool enabled) {
  m_enabled = enabled;
  if (m_window) EnableWindow(m_window, enabled);
}

int32_t CSelection::GetWidestItemWidth() const {
  int32_t widest = 0;
  for (const std::wstring& item : m_items) widest = std::max(widest, GetGuiMetrics().GetTextWidth(item));
  return widest;
}

void CSelection::ComputeSize() {
  const int32_t width = GetWidestItemWidth() + GetGuiMetrics().CharWidthsToPixels(1) + 25;
  SetWidthConstraints(width, width, 0);
  SetHeightConstraints(FieldHeight(), FieldHeight(), FieldHeight());
}

void CSelection::Create(CControlWindow& window) {
  DWORD style = 0x50230003u | (m_sorted ? CBS_SORT : 0) | (m_enabled ? 0 : WS_DISABLED);
  m_window = window.CreateChild(L"COMBOBOX", style, m_rect, this, L"", kClientEdge);
  if (!m_window) return;
  // Also done at creation, because the height of a drop-down list needs the special handling in
  // ApplyRect.
  ApplyRect();
  for (size_t i = 0; i < m_items.size(); ++i) {
    const LRESULT entry = SendMessageW(m_window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_items[i].c_str()));
    SendMessageW(m_window, CB_SETITEMDATA, WPARAM(entry), LPARAM(i));
  }
  if (m_hasSelection) {
    SelectInWindow();
  } else if (!m_items.empty()) {
    // With nothing chosen, the first entry shown is taken. In a sorted list that may not be item
    // 0, so its index is read back from the entry.
    SendMessageW(m_window, CB_SETCURSEL, 0, 0);
    m_selection = int32_t(SendMessageW(m_window, CB_GETITEMDATA, 0, 0));
    m_hasSelection = true;
  }
}

void CSelection::ApplyRect() {
  if (!m_window) return;
  // The window's height includes the drop-down part.
  MoveWindow(m_window, m_rect.left, m_rect.top, m_rect.right - m_rect.left, 200, TRUE);
  // Item -1 means the closed field. Its height comes from the layout: a rectangle 24 pixels high
  // gives 18.
  SendMessageW(m_window, CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(m_rect.bottom - m_rect.top - 6));
}

void CSelection::OnCommand(int32_t code, HWND) {
  if (code == CBN_SELCHANGE) {
    // The list reports a position, which is turned into the insertion index before the listener
    // can ask for the selection.
    LRESULT entry = SendMessageW(m_window, CB_GETCURSEL, 0, 0);
    if (entry == CB_ERR) entry = 0;
    m_selection = int32_t(SendMessageW(m_window, CB_GETITEMDATA, WPARAM(entry), 0));
    m_selectionListener.Invoke(this);
  } else if (code == CBN_SETFOCUS) {
    m_focusListener.Invoke(this);
  }
}
