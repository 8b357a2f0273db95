/*
 * Builds the strip as a child window with a toolbar in it, puts the rule-set list inside that
 * toolbar, and keeps the chosen rule set, the tool and the sticky flag. Clicks and list choices
 * arrive in HandleMessage, which passes them to the handlers that change this state; the outside
 * listeners are called after the change. The update handlers of the buttons read the palette's
 * fields, so the fields are set first and the buttons refreshed afterwards.
 */
#include "app/shape_toolbar.h"

#include <commctrl.h>

#include <string>

#include "app/frame_window.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "toolkit/command_tree.h"
#include "toolkit/document_window.h"
#include "toolkit/gui_metrics.h"

namespace {
constexpr int32_t kStripWidth = 118;
// The value of m_tool while no shape button is chosen.
constexpr CLS::Id kSelectTool = 2000;
constexpr CLS::Id kArrowButton = 2472;

// A button's caption id is its command id plus one, so only the command is stored here.
struct CToolButton {
  CLS::Id command;
  bool separatorBefore;
};

// The shape buttons after the arrow, in the palette's order.
constexpr CToolButton kToolButtons[] = {
    {2508, true},  {2486, true},  {2458, true},  {2466, false}, {2498, false}, {2500, false},
    {2464, true},  {2456, false}, {2516, true},  {2496, true},  {2444, false}, {2460, false},
    {2454, false}, {2502, false}, {2504, false}, {2520, true},  {2506, true},  {2490, false},
    {2512, true},  {2450, false}, {2452, false}, {2462, false}, {2510, true},  {2470, false},
    {2488, false}, {2448, false}, {2518, false}, {2522, false}, {2534, false}, {2446, false},
    {2492, false}, {2468, false}, {2494, false}, {2474, true},  {2476, false}, {2478, false},
    {2480, false}, {2482, false}, {2524, true},  {2526, false}, {2528, false}, {2530, false},
    {2532, false},
};

// One id for the list for the program's life, so that a second palette
// window would not take another.
int GetComboBoxId() {
  static const int id = NewWindowId();
  return id;
}

std::wstring PaletteClassName() { return GetUiText(2001) + L" shape toolbar"; }

void RegisterPaletteClass(WNDPROC procedure) {
  // Set only by a successful registration, so after a failure the next Create tries again.
  static bool registered = false;
  if (registered) return;
  static const std::wstring name = PaletteClassName();
  WNDCLASSW windowClass = {};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  // Windows accepts a system colour index plus one in place of a brush handle.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name.c_str();
  registered = RegisterClassW(&windowClass) != 0;
}

// Whether a comes before b: code unit by code unit, a proper prefix first.
bool NameBefore(const std::wstring& a, const std::wstring& b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    // Plain code order, without locale or case folding: "Z" (90) comes before "a" (97).
    const uint16_t x = uint16_t(a[i]);
    const uint16_t y = uint16_t(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}
}  // namespace

std::array<int, 9> CShapeToolbar::SortIndexesByName(const std::array<std::wstring, 9>& names) {
  std::array<int, 9> order{};
  // An insertion sort that moves an entry only past strictly greater names,
  // so equal names keep their order.
  for (int i = 0; i < 9; ++i) {
    // For names B, A, A the order grows from [0] to [1, 0] and then to [1, 2, 0]: the second A
    // passes B but stops at the first A.
    int j = i;
    for (; j > 0 && NameBefore(names[size_t(i)], names[size_t(order[size_t(j - 1)])]); --j)
      order[size_t(j)] = order[size_t(j - 1)];
    order[size_t(j)] = i;
  }
  return order;
}

std::array<const CSpecList*, 9> SortSpecListsByName() {
  std::array<std::wstring, 9> names;
  for (int i = 0; i < kSpecListCount; ++i) names[size_t(i)] = GetSpecList(i).GetName();
  std::array<const CSpecList*, 9> sorted{};
  const std::array<int, 9> order = CShapeToolbar::SortIndexesByName(names);
  // The addresses are kept, not copies, so the rule sets must outlive whoever holds this array.
  for (size_t k = 0; k < sorted.size(); ++k) sorted[k] = &GetSpecList(order[k]);
  return sorted;
}

// Makes no window; that waits for Create. The two listeners made here serve all the shape buttons,
// which are told apart by the command id.
CShapeToolbar::CShapeToolbar()
    : m_buttonAction(MakeMemberListener(this, &CShapeToolbar::OnToolButton)),
      m_buttonUpdate(MakeMemberListener(this, &CShapeToolbar::UpdateToolButton)),
      m_specList(&GetSpecList(GetDefaultSpecListIndex())) {
  m_specLists = SortSpecListsByName();
}

// The order of steps matters: the list needs the strip as its first parent, and can move into the
// toolbar only once the toolbar's window exists.
void CShapeToolbar::Create(HWND frame) {
  RegisterPaletteClass(&CShapeToolbar::ShapeToolbarWndProc);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  m_window = CreateWindowExW(0, PaletteClassName().c_str(), L"", WS_CHILD | WS_VISIBLE, 0, 0, kStripWidth,
                             1000, frame, reinterpret_cast<HMENU>(INT_PTR(NewWindowId())), instance,
                             this);

  // For a drop-down list the height includes the opened part, hence 1000 for a field that is far
  // lower when closed.
  m_comboBox = CreateWindowExW(WS_EX_CLIENTEDGE, L"COMBOBOX", L"",
                               WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 2,
                               kStripWidth - 2, 1000, m_window,
                               reinterpret_cast<HMENU>(INT_PTR(GetComboBoxId())), instance, nullptr);
  SendMessageW(m_comboBox, WM_SETFONT, reinterpret_cast<WPARAM>(GetGuiMetrics().GetDialogFont()), FALSE);
  // Item -1 means the closed field rather than the entries of the list.
  SendMessageW(m_comboBox, CB_SETITEMHEIGHT, WPARAM(-1), 17);
  // The box has no sorting style, so an entry's position equals its index in m_specLists.
  // HandleMessage and SelectComboEntry rely on this.
  for (const CSpecList* specList : m_specLists)
    SendMessageW(m_comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(specList->GetName().c_str()));
  SelectComboEntry();
  EnableComboBox(m_enabled);

  // The first two separators are the room the list sits in once it lives
  // inside the toolbar window.
  m_toolbar.Create(m_window, true, true);
  m_toolbar.AddSeparator(kStripWidth);
  m_toolbar.AddSeparator(8);
  SetParent(m_comboBox, m_toolbar.GetWindow());
  FillButtons();
}

void CShapeToolbar::FillButtons() {
  AddCommand(nullptr, &m_toolbar, nullptr, kArrowButton, kArrowButton + 1,
             MakeMemberListener(this, &CShapeToolbar::OnArrowButton),
             MakeMemberListener(this, &CShapeToolbar::UpdateArrowButton), kAccelNone, 0, false);
  for (const CToolButton& button : kToolButtons) {
    if (button.separatorBefore) m_toolbar.RequestSeparator();
    AddToolButton(button.command, button.command + 1);
  }
  m_toolbar.Update();
}

void CShapeToolbar::AddToolButton(CLS::Id command, CLS::Id text) {
  AddCommand(nullptr, &m_toolbar, nullptr, command, text, m_buttonAction, m_buttonUpdate, kAccelNone, 0,
             false);
}

int32_t CShapeToolbar::Resize(int32_t top, int32_t height) {
  MoveWindow(m_window, 0, top, kStripWidth, height, TRUE);
  // Makes the toolbar fit itself to the strip's new size.
  SendMessageW(m_toolbar.GetWindow(), TB_AUTOSIZE, 0, 0);
  return kStripWidth;
}

void CShapeToolbar::SetEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  // Must be set before the toolbar update, since the button handlers read it to enable or grey the
  // buttons.
  m_enabled = enabled;
  m_toolbar.Update();
  EnableComboBox(enabled);
}

// The tool is cleared even when the rule set stays the same. A null argument keeps the current
// rule set. Neither listener is called from here, so a caller that wants them told must do it
// itself.
void CShapeToolbar::SetSpecList(const CSpecList* specList) {
  ClearTool();
  if (specList && specList != m_specList) {
    m_specList = specList;
    m_toolbar.Update();
  }
  SelectComboEntry();
}

// Resets both tool and stickiness before refreshing, so the former button and the arrow show up
// unpressed. The tool listener isn't called; OnToolButton and OnArrowButton do that after a click.
void CShapeToolbar::ClearTool() {
  const CLS::Id former = m_tool;
  m_tool = kSelectTool;
  m_sticky = false;
  if (former != kSelectTool) UpdateButton(former);
  UpdateButton(kArrowButton);
}

void CShapeToolbar::SetSpecListListener(CEventListener<CShapeToolbar*> listener) {
  m_specListListener = listener;
}

void CShapeToolbar::SetToolListener(CEventListener<CShapeToolbar*> listener) { m_toolListener = listener; }

// From here on the list helpers do nothing, and the window procedure sends messages to the default
// handling because no window matches m_window.
void CShapeToolbar::ForgetWindows() { m_window = m_comboBox = nullptr; }

void CShapeToolbar::UpdateButton(CLS::Id id) {
  if (CToolbarItem* button = m_toolbar.FindButton(id)) button->Update();
}

// A click on the active tool drops it. Going from one shape to another also ends stickiness, but
// choosing the first shape keeps it: arrow, then 2508 gives a sticky 2508, and a further click on
// 2486 gives 2486 without stickiness.
void CShapeToolbar::OnToolButton(CLS::Id id) {
  if (id == m_tool) {
    ClearTool();
  } else {
    const CLS::Id former = m_tool;
    m_tool = id;
    if (former != kSelectTool) {
      m_sticky = false;
      UpdateButton(kArrowButton);
      UpdateButton(former);
    }
    UpdateButton(id);
  }
  m_toolListener.Invoke(this);
}

void CShapeToolbar::UpdateToolButton(CCommand* command) {
  const CShapeType* type = FindShapeTypeByCommand(command->GetId());
  // A button shows only when its command belongs to a shape kind and the current rule set allows
  // that kind.
  command->SetVisible(type && m_specList->IsTypeAllowed(type->typeId));
  command->SetEnabled(m_enabled);
  command->SetChecked(command->GetId() == m_tool);
  command->SetText(m_specList->GetTypeName(command->GetId()));
}

// The first press only turns stickiness on, leaving the tool alone and the listener uncalled. A
// second press ends both stickiness and tool, and reports it.
void CShapeToolbar::OnArrowButton(CLS::Id) {
  if (m_sticky) {
    ClearTool();
    m_toolListener.Invoke(this);
  } else {
    m_sticky = true;
    UpdateButton(kArrowButton);
  }
}

void CShapeToolbar::UpdateArrowButton(CCommand* command) {
  command->SetEnabled(m_enabled);
  command->SetChecked(m_sticky);
}

void CShapeToolbar::EnableComboBox(bool enabled) {
  if (m_comboBox) EnableWindow(m_comboBox, enabled);
}

void CShapeToolbar::SelectComboEntry() {
  if (!m_comboBox) return;
  for (size_t i = 0; i < m_specLists.size(); ++i) {
    // Compares ids, not addresses. Setting the selection by message sends no CBN_SELCHANGE, so
    // this can't loop back into SetSpecList.
    if (m_specLists[i]->GetId() == m_specList->GetId()) {
      SendMessageW(m_comboBox, CB_SETCURSEL, i, 0);
      return;
    }
  }
}

LRESULT CALLBACK CShapeToolbar::ShapeToolbarWndProc(HWND window, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
  // The creation parameter carries the palette's address, stored here for later messages. While
  // CreateWindowExW runs, m_window isn't yet set, so the remaining creation messages get default
  // handling.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* palette = reinterpret_cast<CShapeToolbar*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (palette && window == palette->m_window) return palette->HandleMessage(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CShapeToolbar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      CLS::Id textId = 2000;
      if (m_toolbar.OnNotify(reinterpret_cast<NMHDR*>(lParam), &textId)) SetStatusText(textId);
      return 0;
    }
    case WM_COMMAND: {
      // The list's notifications reach here through the toolbar, which
      // passes them on unchanged: the list is told apart by its handle.
      if (m_comboBox && reinterpret_cast<HWND>(lParam) == m_comboBox) {
        switch (HIWORD(wParam)) {
          case CBN_SELCHANGE: {
            const LRESULT index = SendMessageW(m_comboBox, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives -1 when nothing is selected. The rule set is stored before the
            // listener runs, so the listener can read the new one from the palette.
            if (index >= 0 && size_t(index) < m_specLists.size()) {
              SetSpecList(m_specLists[size_t(index)]);
              m_specListListener.Invoke(this);
            }
            return 0;
          }
          // Sent whenever the opened list closes, with or without a new choice; the active course
          // window, if there is one, is then activated again.
          case CBN_CLOSEUP:
            if (CDocWindow::ActiveWindow) CDocWindow::ActiveWindow->Activate();
            return 0;
          default:
            return 0;
        }
      }
      // The low word is the command id of the clicked button. An id without a button falls through
      // to the default handling.
      if (CToolbarItem* button = m_toolbar.FindButton(CLS::Id(LOWORD(wParam)))) {
        SetStatusText(2000);
        button->GetActionListener().Invoke(button->GetId());
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(m_window, message, wParam, lParam);
}

CShapeToolbar& GetShapeToolbar() {
  // Never deleted: the frame's windows and the course windows' forwarders
  // may still reach it while the program ends.
  static CShapeToolbar* palette = new CShapeToolbar;
  return *palette;
}

// Gives 2000 while no shape is chosen.
int32_t GetCurrentTool() { return GetShapeToolbar().GetTool(); }

void ClearCurrentTool() { GetShapeToolbar().ClearTool(); }
