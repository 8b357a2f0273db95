/*
 * Drives the shape palette through real window messages and checks its buttons, rule set list,
 * armed tool and what it tells its listeners. The fixture builds a palette in a hidden popup, and
 * its helpers query, click and ask tooltips of the toolbar as Windows would. Two listeners count
 * their calls, which separates changes the user makes from those the program makes silently. The
 * rule set decides which buttons show, and picking one from the list also disarms the tool. In
 * these tests 2472 is the arrow button and 2000 the tool value while no shape is armed.
 */
#include "app/shape_toolbar.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/dialogs/dialog_fixture.h"
#include "toolkit/document_window.h"

namespace {
constexpr int kSeparator = 0;

// The palette's buttons in order, a separator as 0; the list's room first.
const std::vector<int> kLayout = {
    kSeparator, kSeparator, 2472, kSeparator, 2508, kSeparator, 2486, kSeparator, 2458, 2466, 2498,
    2500, kSeparator, 2464, 2456, kSeparator, 2516, kSeparator, 2496, 2444, 2460, 2454, 2502, 2504,
    kSeparator, 2520, kSeparator, 2506, 2490, kSeparator, 2512, 2450, 2452, 2462, kSeparator, 2510,
    2470, 2488, 2448, 2518, 2522, 2534, 2446, 2492, 2468, 2494, kSeparator, 2474, 2476, 2478, 2480,
    2482, kSeparator, 2524, 2526, 2528, 2530, 2532};

std::vector<int> ShapeButtonIds() {
  std::vector<int> ids;
  for (int id : kLayout)
    if (id != kSeparator && id != 2472) ids.push_back(id);
  // The arrow is left out because it stands for no shape: it shows under every rule set, and its
  // check mark means sticky rather than armed.
  return ids;
}

// Matches the exact name and returns the program's own list object, so the result can be compared
// by address with what the palette holds. An unknown name gives null.
const CSpecList* FindSpecListNamed(const std::wstring& name) {
  for (int i = 0; i < kSpecListCount; ++i)
    if (GetSpecList(i).GetName() == name) return &GetSpecList(i);
  return nullptr;
}

// Counts what the palette tells its two listeners.
struct CListenerCounts {
  // Starting at -1, the last tool differs from 2000 until the listener has been called. OnTool
  // asks the palette during the call, so the palette must have stored its new tool before it tells
  // anyone.
  int toolCalls = 0;
  int specListCalls = 0;
  int lastTool = -1;
  void OnTool(CShapeToolbar* palette) {
    ++toolCalls;
    lastTool = palette->GetTool();
  }
  void OnSpecList(CShapeToolbar*) { ++specListCalls; }
};

// The palette in a small window of its own, at the frame's strip height;
// hidden, for a shown window costs Wine seconds to take down.
class ShapeToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 720, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // The listeners are attached before Create, so a call made while the palette is being built
    // would show up in the counts.
    m_palette.SetToolListener(MakeMemberListener(&m_counts, &CListenerCounts::OnTool));
    m_palette.SetSpecListListener(MakeMemberListener(&m_counts, &CListenerCounts::OnSpecList));
    m_palette.Create(m_parent);
    // Resize returns the width the strip takes up, which the frame needs for placing what lies
    // beside it.
    EXPECT_EQ(m_palette.Resize(0, 720), 118);
  }
  // Destroying the parent takes the palette's windows with it. The palette object is a member and
  // goes later, so its destructor runs when those windows are gone.
  void TearDown() override { DestroyWindow(m_parent); }

  HWND Bar() { return m_palette.GetToolbar().GetWindow(); }
  bool Ask(UINT message, int id) { return SendMessageW(Bar(), message, WPARAM(id), 0) != 0; }
  RECT ButtonRect(int id) {
    // The rectangle is in the toolbar's client coordinates, the same ones the mouse messages in
    // Click use.
    RECT rect = {};
    SendMessageW(Bar(), TB_GETRECT, WPARAM(id), reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  // A mouse click on the button, as the toolbar gets it.
  void Click(int id) {
    const RECT rect = ButtonRect(id);
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    // A toolbar button acts on release over the button that was pressed, so both go to its centre.
    // The messages are sent, not posted: the palette has finished reacting when Click returns, and
    // the window need not be visible.
    SendMessageW(Bar(), WM_MOUSEMOVE, 0, at);
    SendMessageW(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(Bar(), WM_LBUTTONUP, 0, at);
  }
  // What the toolbar's tooltip window is told to show over the button: the
  // toolbar asks its parent, the strip.
  std::wstring Tooltip(int id) {
    // The text comes back through a pointer that may lead into this very structure, so it is
    // copied into a string before the structure goes.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = HWND(SendMessageW(Bar(), TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = UINT_PTR(id);
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(Bar(), WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&info));
    return info.lpszText ? std::wstring(info.lpszText) : std::wstring();
  }

  HWND m_parent = nullptr;
  CListenerCounts m_counts;
  CShapeToolbar m_palette;
};

TEST_F(ShapeToolbarTest, ButtonsFollowTheTableWithTheirSeparators) {
  const int count = int(SendMessageW(Bar(), TB_BUTTONCOUNT, 0, 0));
  ASSERT_EQ(count, int(kLayout.size()));
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    TBBUTTON button = {};
    SendMessageW(Bar(), TB_GETBUTTON, WPARAM(i), reinterpret_cast<LPARAM>(&button));
    if (kLayout[size_t(i)] == kSeparator) {
      EXPECT_TRUE(button.fsStyle & TBSTYLE_SEP);
    } else {
      EXPECT_FALSE(button.fsStyle & TBSTYLE_SEP);
      EXPECT_EQ(button.idCommand, kLayout[size_t(i)]);
    }
  }
  // The list sits in the room the first separator leaves, inside the toolbar.
  EXPECT_EQ(GetParent(m_palette.GetComboBox()), Bar());
}

TEST_F(ShapeToolbarTest, DisabledUntilACourseWindowEnablesIt) {
  const struct {
    bool enable;
  } steps[] = {{false}, {true}, {false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.enable);
    // The first step makes no call, so it checks that a new palette starts out disabled. The later
    // two switch it on and off again.
    if (step.enable != m_palette.IsEnabled()) m_palette.SetEnabled(step.enable);
    EXPECT_EQ(IsWindowEnabled(m_palette.GetComboBox()) != 0, step.enable);
    EXPECT_EQ(Ask(TB_ISBUTTONENABLED, 2472), step.enable);
    for (int id : ShapeButtonIds()) EXPECT_EQ(Ask(TB_ISBUTTONENABLED, id), step.enable) << id;
  }
}

TEST_F(ShapeToolbarTest, TheListHoldsTheNineRuleSetsByNameAndShowsTheCurrentOne) {
  const wchar_t* const expected[] = {L"AAC", L"AKC", L"All Organizations", L"CKC", L"FCI",
                                     L"Kennel Club (UK)", L"NADAC", L"UKC", L"USDAA"};
  // The expected order is by character code: "AKC" precedes "All Organizations" because a capital
  // K sorts below a small l.
  HWND combo = m_palette.GetComboBox();
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 9);
  for (int i = 0; i < 9; ++i) {
    wchar_t text[64] = {};
    SendMessageW(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, expected[i]);
    EXPECT_EQ(m_palette.GetSortedSpecLists()[size_t(i)]->GetName(), expected[i]);
  }
  const LRESULT shown = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // The list answers -1 when nothing is selected, which must not be used as an index.
  ASSERT_GE(shown, 0);
  EXPECT_EQ(m_palette.GetSortedSpecLists()[size_t(shown)], &GetSpecList(GetDefaultSpecListIndex()));

  m_palette.SetSpecList(FindSpecListNamed(L"NADAC"));
  // NADAC is seventh in the sorted order, hence index 6.
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 6);
  // Shown by the course window, not picked by the user: nobody is told.
  EXPECT_EQ(m_counts.specListCalls, 0);
}

TEST(ShapeToolbarSort, CodeUnitOrderPrefixFirstTiesInIndexOrder) {
  const struct {
    const char* what;
    std::array<std::wstring, 9> names;
    std::array<int, 9> order;
  } cases[] = {
      {"already sorted", {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i"}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"reversed", {L"i", L"h", L"g", L"f", L"e", L"d", L"c", L"b", L"a"}, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"equal names keep their index order",
       {L"x", L"a", L"x", L"a", L"x", L"a", L"b", L"b", L"x"},
       {1, 3, 5, 6, 7, 0, 2, 4, 8}},
      {"a proper prefix before the longer name",
       {L"abc", L"ab", L"a", L"", L"abd", L"b", L"ab", L"abcd", L"aa"},
       {3, 2, 8, 1, 6, 0, 7, 4, 5}},
      // Capitals before small letters, no locale; a character beyond the
      // basic plane compares by its first surrogate, below U+E000.
      {"code units, not letters or code points",
       {L"a", L"B", L"\u00E9", L"Z", L"_", L"\uE000", L"\U0001F600", L"b", L"A"},
       {8, 1, 3, 4, 0, 7, 2, 6, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each result gives the indexes of the names in sorted order. For the equal names, "a" stands
    // at 1, 3 and 5, "b" at 6 and 7 and "x" at 0, 2, 4 and 8. In the last case the face character
    // starts with D83D, below E000, so index 6 comes before 5.
    EXPECT_EQ(CShapeToolbar::SortIndexesByName(c.names), c.order);
  }
  // The program's nine rule sets, each once.
  const std::array<const CSpecList*, 9> sorted = SortSpecListsByName();
  for (int i = 0; i < kSpecListCount; ++i)
    EXPECT_EQ(std::count(sorted.begin(), sorted.end(), &GetSpecList(i)), 1) << i;
}

TEST_F(ShapeToolbarTest, TheRuleSetDecidesWhichButtonsShow) {
  for (const CSpecList* specList : m_palette.GetSortedSpecLists()) {
    const std::wstring name = specList->GetName();
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    m_palette.SetSpecList(specList);
    // The arrow belongs to no rule set and has to stay reachable under each.
    EXPECT_FALSE(Ask(TB_ISBUTTONHIDDEN, 2472));
    for (int id : ShapeButtonIds()) {
      const CShapeType* type = FindShapeTypeByCommand(id);
      ASSERT_NE(type, nullptr) << id;
      // The button's id leads to its shape type, and the rule set is asked about that type. Hidden
      // must be the exact opposite of allowed.
      EXPECT_EQ(Ask(TB_ISBUTTONHIDDEN, id), !specList->IsTypeAllowed(type->typeId)) << id;
    }
  }

  // The log jump is UKC's alone; without it the buttons after it close up.
  m_palette.SetSpecList(FindSpecListNamed(L"UKC"));
  EXPECT_FALSE(Ask(TB_ISBUTTONHIDDEN, 2468));
  // 2474 comes after the log jump in the layout, so its place shows whether the gap was closed.
  const RECT withLog = ButtonRect(2474);
  m_palette.SetSpecList(FindSpecListNamed(L"FCI"));
  EXPECT_TRUE(Ask(TB_ISBUTTONHIDDEN, 2468));
  const RECT withoutLog = ButtonRect(2474);
  // Closing up may pull the button into an earlier row or further left in the same one, so the
  // places are compared in reading order. Showing the log jump again must restore the very same
  // spot.
  EXPECT_TRUE(withoutLog.top < withLog.top || (withoutLog.top == withLog.top && withoutLog.left < withLog.left));
  m_palette.SetSpecList(FindSpecListNamed(L"UKC"));
  EXPECT_FALSE(Ask(TB_ISBUTTONHIDDEN, 2468));
  EXPECT_EQ(ButtonRect(2474).top, withLog.top);
  EXPECT_EQ(ButtonRect(2474).left, withLog.left);
}

TEST_F(ShapeToolbarTest, PickingARuleSetInTheListTellsTheListenerAndDisarms) {
  m_palette.SetEnabled(true);
  m_palette.SetSpecList(FindSpecListNamed(L"FCI"));
  Click(2444);
  ASSERT_EQ(m_palette.GetTool(), 2444);
  // Remembered after arming, so that the later checks see only calls caused by the list.
  const int toolCalls = m_counts.toolCalls;

  // The keyboard moves the selection on, as the user would: FCI is followed
  // by "Kennel Club (UK)".
  HWND combo = m_palette.GetComboBox();
  // The down key on a closed list moves the selection and makes the list send its change
  // notification, just as a user's pick does.
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(combo, WM_KEYUP, VK_DOWN, 0);
  EXPECT_EQ(m_palette.GetCurrentSpecList(), FindSpecListNamed(L"Kennel Club (UK)"));
  EXPECT_EQ(m_counts.specListCalls, 1);
  // Picking a rule set drops the armed tool without calling the tool listener. The rule set
  // listener is the one that hears of the pick.
  EXPECT_EQ(m_palette.GetTool(), 2000);
  EXPECT_FALSE(Ask(TB_ISBUTTONCHECKED, 2444));
  EXPECT_EQ(m_counts.toolCalls, toolCalls);

  // The list's notification as the toolbar passes it on: UKC shows the log jump.
  const int ukc = 7;
  ASSERT_EQ(m_palette.GetSortedSpecLists()[ukc], FindSpecListNamed(L"UKC"));
  EXPECT_TRUE(Ask(TB_ISBUTTONHIDDEN, 2468));
  // Setting the selection by message sends no notification, so the test sends it by hand. It goes
  // to the toolbar because that is the list's parent.
  SendMessageW(combo, CB_SETCURSEL, ukc, 0);
  SendMessageW(Bar(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(m_palette.GetCurrentSpecList(), FindSpecListNamed(L"UKC"));
  EXPECT_EQ(m_counts.specListCalls, 2);
  EXPECT_FALSE(Ask(TB_ISBUTTONHIDDEN, 2468));
  // Closing the list without a course window open touches nothing.
  SendMessageW(Bar(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(m_counts.specListCalls, 2);
  EXPECT_EQ(m_counts.toolCalls, toolCalls);
}

// A course window stand-in: a document window around a root that needs no
// window of its own.
class CEmptyRoot : public CControl {
 public:
  CEmptyRoot() {
    SetWidthConstraints(50, 200, 0);
    SetHeightConstraints(40, 150, 0);
  }
  // There is no window to create, so the document window's own handle is the one that should
  // receive the focus.
  void Create(CControlWindow&) override {}
};

// An MDI frame passes its client to the default procedure with every message. The handle is read
// afresh each time, because messages already arrive before the client is made.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(window, CDocWindow::MdiClient, message, wParam, lParam);
}

// As in the program: the palette and the MDI client side by side in a frame,
// a course window active in the client.
TEST(ShapeToolbarInFrame, ClosingTheListGivesTheFocusBackToTheCourseWindow) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = FrameProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"PaletteTestFrame";
  RegisterClassW(&windowClass);
  HWND frame = CreateWindowExW(0, L"PaletteTestFrame", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                               600, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  // No window menu, and child windows are numbered from 50000.
  CLIENTCREATESTRUCT client = {nullptr, 50000};
  // The client starts at x = 118, directly right of the palette strip.
  CDocWindow::MdiClient = CreateWindowExW(0, L"MDICLIENT", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 118,
                                          0, 500, 500, frame, nullptr, GetModuleHandleW(nullptr), &client);
  CShapeToolbar palette;
  CListenerCounts counts;
  palette.SetSpecListListener(MakeMemberListener(&counts, &CListenerCounts::OnSpecList));
  palette.Create(frame);
  palette.Resize(0, 500);
  palette.SetEnabled(true);

  // Declared before the document window that shows it and alive until the test ends, so it
  // outlasts the frame's destruction.
  CEmptyRoot root;
  auto* course = new CDocWindow(L"Course", true);
  course->CreateWindows();
  course->Show(&root, false);
  // The palette has to find the course window through this pointer, so the focus check means
  // nothing unless it is set.
  ASSERT_EQ(CDocWindow::ActiveWindow, course);
  HWND combo = palette.GetComboBox();
  SetFocus(combo);
  // Confirms that the list really had the focus; otherwise the later check could pass without any
  // focus having moved.
  ASSERT_EQ(GetFocus(), combo);
  SendMessageW(palette.GetToolbar().GetWindow(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_CLOSEUP),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(GetFocus(), course->GetHandle());
  // Closing the list without a new choice moves the focus but is not a pick.
  EXPECT_EQ(counts.specListCalls, 0);
  // The picture is taken while the frame still exists.
  dialog_test::SaveShot(frame, "shape_toolbar_in_frame");
  DestroyWindow(frame);
  // The client died with its frame, and later tests in the same process must not find its handle
  // here.
  CDocWindow::MdiClient = nullptr;
}

TEST_F(ShapeToolbarTest, ASecondClickOnTheArmedToolDisarmsIt) {
  m_palette.SetEnabled(true);
  Click(2444);
  EXPECT_EQ(m_palette.GetTool(), 2444);
  EXPECT_TRUE(Ask(TB_ISBUTTONCHECKED, 2444));
  EXPECT_EQ(m_counts.toolCalls, 1);
  EXPECT_EQ(m_counts.lastTool, 2444);
  Click(2444);
  EXPECT_EQ(m_palette.GetTool(), 2000);
  EXPECT_FALSE(Ask(TB_ISBUTTONCHECKED, 2444));
  EXPECT_EQ(m_counts.toolCalls, 2);
  // Disarming by click is announced like arming. The listener hears of it once, with the tool
  // already back at 2000.
  EXPECT_EQ(m_counts.lastTool, 2000);
}

TEST_F(ShapeToolbarTest, TheArrowMakesTheNextToolStickyUntilAnotherToolOrTheArrowAgain) {
  m_palette.SetEnabled(true);
  // Each step starts from the state the one before left, so the rows cannot be reordered. The call
  // count is a running total: a click that changes only stickiness leaves it as it was, as the
  // first and fourth rows show.
  const struct {
    int click;
    int tool;
    bool sticky;
    int toolCalls;
  } steps[] = {
      {2472, 2000, true, 0},   // arrow once: sticky, nothing armed yet
      {2496, 2496, true, 1},   // the tool stays sticky
      {2512, 2512, false, 2},  // another tool while one is armed drops sticky
      {2472, 2512, true, 2},   // the arrow ticks again, the tool stays
      {2472, 2000, false, 3},  // and again: back to selecting, and the listener hears
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.click);
    Click(step.click);
    EXPECT_EQ(m_palette.GetTool(), step.tool);
    EXPECT_EQ(m_palette.IsSticky(), step.sticky);
    // The arrow's check mark mirrors stickiness, not the current tool.
    EXPECT_EQ(Ask(TB_ISBUTTONCHECKED, 2472), step.sticky);
    EXPECT_EQ(m_counts.toolCalls, step.toolCalls);
    // At most one shape button is checked. With the tool at 2000 no id matches, so none may be.
    for (int id : ShapeButtonIds()) EXPECT_EQ(Ask(TB_ISBUTTONCHECKED, id), id == step.tool) << id;
  }
}

TEST(ShapeToolbarInstance, OneProgramWidePaletteAnswersTheCurrentTool) {
  CShapeToolbar& palette = GetShapeToolbar();
  // Repeated calls must answer the same object, since the free functions for the current tool and
  // callers of the palette share its state.
  EXPECT_EQ(&palette, &GetShapeToolbar());
  EXPECT_EQ(GetCurrentTool(), 2000);
  EXPECT_EQ(palette.GetCurrentSpecList(), &GetSpecList(GetDefaultSpecListIndex()));
  EXPECT_FALSE(palette.IsEnabled());
  // This test creates no window for the shared palette, so clearing has to work without one. With
  // nothing armed it leaves the tool at 2000.
  ClearCurrentTool();
  EXPECT_EQ(GetCurrentTool(), 2000);
}

TEST_F(ShapeToolbarTest, ClearingTheToolTellsNobody) {
  m_palette.SetEnabled(true);
  Click(2472);
  Click(2520);
  // The arrow click armed nothing and so made no call; the single call comes from 2520.
  ASSERT_EQ(m_counts.toolCalls, 1);
  // Clearing drops the tool, the stickiness and both check marks without a call. Code that clears
  // the tool has to update whatever depends on it itself.
  m_palette.ClearTool();
  EXPECT_EQ(m_palette.GetTool(), 2000);
  EXPECT_FALSE(m_palette.IsSticky());
  EXPECT_FALSE(Ask(TB_ISBUTTONCHECKED, 2520));
  EXPECT_FALSE(Ask(TB_ISBUTTONCHECKED, 2472));
  EXPECT_EQ(m_counts.toolCalls, 1);
}

TEST_F(ShapeToolbarTest, TooltipsAreTheRuleSetsNames) {
  for (const wchar_t* name : {L"UKC", L"AKC"}) {
    const CSpecList* specList = FindSpecListNamed(name);
    m_palette.SetSpecList(specList);
    for (int id : ShapeButtonIds()) {
      // Buttons the rule set does not allow are hidden and cannot be pointed at, so their names
      // are not compared.
      if (Ask(TB_ISBUTTONHIDDEN, id)) continue;
      // Only the first 40 characters of the rule set's name are expected in the tooltip.
      EXPECT_EQ(Tooltip(id), specList->GetTypeName(id).substr(0, 40)) << id;
    }
  }
  // The arrow's text comes from the program's own texts and does not change with the rule set.
  EXPECT_EQ(Tooltip(2472), GetUiText(2472));
  // The loop leaves AKC as the current rule set, so this is its name for the button.
  EXPECT_EQ(Tooltip(2510), L"Tire Jump");
}

TEST_F(ShapeToolbarTest, ButtonsWrapFiveARowBelowTheList) {
  m_palette.SetSpecList(FindSpecListNamed(L"UKC"));
  RECT strip = {};
  GetClientRect(m_palette.GetWindow(), &strip);
  EXPECT_EQ(strip.right, 118);
  RECT combo = {};
  GetWindowRect(m_palette.GetComboBox(), &combo);
  // The list's rectangle is in screen coordinates. Mapping it as two points turns it into the
  // toolbar's coordinates, where the button rectangles are.
  MapWindowPoints(nullptr, Bar(), reinterpret_cast<POINT*>(&combo), 2);
  EXPECT_GE(ButtonRect(2472).top, combo.bottom - 2);

  // Buttons with the same top edge form a row. Separators and hidden buttons are skipped, as they
  // would spoil the count.
  std::map<LONG, int> perRow;
  for (int id : kLayout) {
    if (id == kSeparator || Ask(TB_ISBUTTONHIDDEN, id)) continue;
    const RECT rect = ButtonRect(id);
    EXPECT_LE(rect.right, 118) << id;
    EXPECT_GT(rect.bottom, rect.top) << id;
    ++perRow[rect.top];
  }
  int widest = 0;
  for (const auto& row : perRow) widest = std::max(widest, row.second);
  // The fullest row must hold exactly five. Rows may be shorter where a separator ends a group.
  EXPECT_EQ(widest, 5);
  // Every button is inside the strip's height.
  RECT last = ButtonRect(2532);
  EXPECT_LE(last.bottom, 720);
  // The checks are done; the clicks put a sticky arrow and an armed tool into the picture. The
  // parent is shown only now, because the fixture keeps it hidden, and without being activated.
  m_palette.SetEnabled(true);
  Click(2472);
  Click(2444);
  ShowWindow(m_parent, SW_SHOWNOACTIVATE);
  dialog_test::SaveShot(m_parent, "shape_toolbar");
}
}  // namespace
