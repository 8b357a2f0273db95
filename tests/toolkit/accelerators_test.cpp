/*
 * Tests the accelerator collection from both sides: as the plain ACCEL list it hands out, and as a
 * Windows table that has to turn key messages into commands. Commands are collected by
 * AddAccelerator calls, and taking the entries empties the collection and appends a fixed set. The
 * collection is shared by the whole process, so the exact list in the first test holds only if
 * nothing was left in it beforehand.
 */
#include "toolkit/accelerators.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/command_tree.h"

namespace {
// The order counts, since ExpectEntries compares by position. Commands 2203 and 2207 each have two
// keys. The last two entries lack FVIRTKEY, so they match characters and need WM_SYSCHAR rather
// than a key-down message.
const ACCEL kFixedEntries[] = {
    {FVIRTKEY | FALT, VK_BACK, 2097},       {FVIRTKEY | FSHIFT, VK_DELETE, 2103},
    {FVIRTKEY | FCONTROL, VK_INSERT, 2105}, {FVIRTKEY | FSHIFT, VK_INSERT, 2111},
    {FVIRTKEY, VK_F1, 2203},                {FVIRTKEY | FSHIFT, VK_F1, 2203},
    {FALT, L'/', 2207},                     {FALT, L'?', 2207},
};

void ExpectEntries(const std::vector<ACCEL>& actual, const std::vector<ACCEL>& expected) {
  // Stops this helper before the loop can read past the shorter list; the calling test still goes
  // on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].fVirt, expected[i].fVirt) << i;
    EXPECT_EQ(actual[i].key, expected[i].key) << i;
    EXPECT_EQ(actual[i].cmd, expected[i].cmd) << i;
  }
}
}  // namespace

TEST(Accelerators, CollectedInOrderThenTheFixedOnes) {
  AddAccelerator(kAccelCtrl, 'S', 2059);
  // kAccelNone adds no entry, which is why 2300 is missing from the expected list.
  AddAccelerator(kAccelNone, 'X', 2300);
  AddAccelerator(kAccelCtrlShift, 'S', 2061);
  // kAccelDelete ignores the letter given: 'Q' becomes a plain VK_DELETE.
  AddAccelerator(kAccelDelete, 'Q', 2113);
  // Ids above 16 bits keep their low word.
  AddAccelerator(kAccelCtrl, 'K', 0x12345);
  std::vector<ACCEL> expected = {{FVIRTKEY | FCONTROL, 'S', 2059},
                                 {FVIRTKEY | FCONTROL | FSHIFT, 'S', 2061},
                                 {FVIRTKEY, VK_DELETE, 2113},
                                 {FVIRTKEY | FCONTROL, 'K', 0x2345}};
  expected.insert(expected.end(), std::begin(kFixedEntries), std::end(kFixedEntries));
  ExpectEntries(TakeAcceleratorEntries(), expected);
  // The collection is emptied.
  ExpectEntries(TakeAcceleratorEntries(), std::vector<ACCEL>(std::begin(kFixedEntries), std::end(kFixedEntries)));
}

namespace {
UINT g_command = 0;
// A high word of 1 marks a WM_COMMAND that comes from an accelerator.
LRESULT CALLBACK RecordCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == 1) g_command = LOWORD(wParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

// TranslateAcceleratorW takes Ctrl, Shift and Alt from the thread's key state and not from the
// message, so they are set here; 0x80 is the "down" bit.
void SetModifiers(bool ctrl, bool shift, bool alt) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_MENU] = alt ? 0x80 : 0;
  SetKeyboardState(keys);
}
}  // namespace

TEST(Accelerators, TheTableTranslatesSynthesisedKeys) {
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = RecordCommand;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"AcceleratorTarget";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, L"AcceleratorTarget", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);

  AddAccelerator(kAccelCtrl, 'N', 2049);
  AddAccelerator(kAccelCtrlShift, 'S', 2061);
  AddAccelerator(kAccelDelete, 'D', 2113);
  HACCEL table = BuildAcceleratorTable();
  ASSERT_NE(table, nullptr);

  const struct {
    UINT message;
    WPARAM key;
    bool ctrl, shift, alt;
    UINT command;  // 0: not translated
  } cases[] = {
      {WM_KEYDOWN, 'N', true, false, false, 2049},
      {WM_KEYDOWN, 'N', false, false, false, 0},
      {WM_KEYDOWN, 'S', true, true, false, 2061},
      {WM_KEYDOWN, 'S', true, false, false, 0},
      {WM_KEYDOWN, VK_DELETE, false, false, false, 2113},
      {WM_KEYDOWN, VK_DELETE, false, true, false, 2103},
      {WM_KEYDOWN, VK_INSERT, true, false, false, 2105},
      {WM_KEYDOWN, VK_INSERT, false, true, false, 2111},
      {WM_KEYDOWN, VK_F1, false, false, false, 2203},
      {WM_KEYDOWN, VK_F1, false, true, false, 2203},
      {WM_SYSKEYDOWN, VK_BACK, false, false, true, 2097},
      {WM_SYSCHAR, L'/', false, false, true, 2207},
      {WM_SYSCHAR, L'?', false, true, true, 2207},
  };
  for (const auto& c : cases) {
    SetModifiers(c.ctrl, c.shift, c.alt);
    // Otherwise the command of the row before would show up in a row that translates nothing.
    g_command = 0;
    // Bit 29 is the context code: Alt was down.
    MSG message = {window, c.message, c.key, c.alt ? LPARAM(1) << 29 : 0, 0, {0, 0}};
    const bool translated = TranslateAcceleratorW(window, table, &message) != 0;
    EXPECT_EQ(translated, c.command != 0) << c.key;
    EXPECT_EQ(g_command, c.command) << c.key;
  }
  // The key state belongs to the thread and would outlast this test.
  SetModifiers(false, false, false);
  DestroyAcceleratorTable(table);
  DestroyWindow(window);
}
