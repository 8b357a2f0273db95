/*
 * Tests a command without any window: which setter calls count as changes, how an update asks a
 * listener for the current state, what the tooltip says and which traits belong to an id. A
 * recording subclass overrides the change slots that the setters reach and writes down one letter
 * per call.
 */
#include "toolkit/command_tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Counts the change slots, which are what would touch Win32.
class CRecordingCommand final : public CCommand {
 public:
  CRecordingCommand(CLS::Id id, int32_t accelKind = kAccelNone, uint16_t key = 0)
      : CCommand(id, id + 1, accelKind, key) {}
  // One letter per slot call, in order, so a slot called twice or in the wrong place shows as
  // well.
  std::string calls;

 protected:
  void OnTextChanged() override { calls += "T"; }
  void OnCheckedChanged() override { calls += "C"; }
  void OnEnabledChanged() override { calls += "E"; }
  void OnVisibleChanged() override { calls += "V"; }
};
}  // namespace

TEST(Command, SettersReportOnlyChanges) {
  CRecordingCommand command(2049);
  const std::wstring caption = GetUiText(2049);
  // The rows run on one command and build on each other, so their order matters. The second
  // SetEnabled(false) is silent only because the first has already changed the state. A fresh
  // command is enabled, unchecked and visible, with the text of its id as caption.
  const struct {
    void (*step)(CCommand&);
    const char* calls;
  } cases[] = {
      {[](CCommand& c) { c.SetEnabled(true); }, ""},
      {[](CCommand& c) { c.SetEnabled(false); }, "E"},
      {[](CCommand& c) { c.SetEnabled(false); }, ""},
      {[](CCommand& c) { c.SetChecked(false); }, ""},
      {[](CCommand& c) { c.SetChecked(true); }, "C"},
      {[](CCommand& c) { c.SetVisible(true); }, ""},
      {[](CCommand& c) { c.SetVisible(false); }, "V"},
      {[](CCommand& c) { c.SetVisible(true); }, "V"},
      {[](CCommand& c) { c.SetText(GetUiText(2049)); }, ""},
      {[](CCommand& c) { c.SetText(L"Other"); }, "T"},
      {[](CCommand& c) { c.SetText(L"Other"); }, ""},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    // Leaves just the calls of this step to compare.
    command.calls.clear();
    cases[i].step(command);
    EXPECT_EQ(command.calls, cases[i].calls) << "step " << i;
  }
  EXPECT_FALSE(command.IsEnabled());
  EXPECT_TRUE(command.IsChecked());
  EXPECT_EQ(command.GetText(), L"Other");
  // If the caption were already "Other", the step that expects "T" would change nothing.
  EXPECT_NE(caption, L"Other");
}

TEST(Command, UpdateInvokesTheListenerWithTheCommand) {
  struct CSource {
    CCommand* seen = nullptr;
    void Pull(CCommand* command) {
      seen = command;
      command->SetVisible(false);
    }
  } source;
  CRecordingCommand command(2049);
  EXPECT_TRUE(command.Update());  // no listener: the state stays
  command.SetUpdateListener(MakeMemberListener(&source, &CSource::Pull));
  // The listener runs inside Update, and the result already reflects the visibility it has just
  // set.
  EXPECT_FALSE(command.Update());
  EXPECT_EQ(source.seen, &command);
}

TEST(Command, TooltipText) {
  // Three closing dots are dropped when something remains: "A..." becomes "A", while "..." stays.
  // "Wait.. " ends in a space and is left alone. The dots go before the accelerator is appended,
  // as "Save as..." shows.
  const struct {
    std::wstring caption;
    int32_t accelKind;
    uint16_t key;
    std::wstring tooltip;
  } cases[] = {
      {L"Open...", kAccelNone, 0, L"Open"},
      {L"...", kAccelNone, 0, L"..."},  // too short to lose its dots
      {L"A...", kAccelNone, 0, L"A"},
      {L"Wait.. ", kAccelNone, 0, L"Wait.. "},
      {L"Save", kAccelCtrl, 'S', L"Save " + FormatUiText1(2044, L"S")},
      {L"Save as...", kAccelCtrlShift, 'S', L"Save as " + FormatUiText1(2045, L"S")},
      {L"Delete", kAccelDelete, VK_DELETE, L"Delete " + FormatUiText1(2046, std::wstring(1, wchar_t(VK_DELETE)))},
  };
  for (const auto& c : cases) {
    CRecordingCommand command(2049, c.accelKind, c.key);
    command.SetText(c.caption);
    // The narrowed caption only labels a failure; it suits these plain ASCII captions.
    EXPECT_EQ(command.GetTooltipText(), c.tooltip) << std::string(c.caption.begin(), c.caption.end());
  }
}

TEST(Command, TraitsOfTheCommandIds) {
  // The menu makes a difference for 2207: it is accelerator-only under 2001 but not under 2047.
  const struct {
    CLS::Id id;
    CLS::Id menu;
    int32_t image;
    int32_t priority;
    bool clears;
    bool acceleratorOnly;
  } cases[] = {
      {2103, 0, 0, 5, false, false},    {2105, 0, 1, 10, false, false},
      {2111, 0, 2, 10, false, false},   {2097, 0, 3, 10, false, false},
      {2100, 0, 4, 10, false, false},   {2113, 0, 5, 10, false, false},
      {2049, 0, 6, 10, false, false},   {2053, 0, 7, 10, false, false},
      {2059, 0, 8, 10, false, false},   {2072, 0, 14, 10, false, false},
      {2057, 0, -1, 10, true, false},   {2061, 0, -1, 10, true, false},
      {2203, 0, -1, 10, true, false},   {2071, 0, -1, 0, false, true},
      {2207, 2001, -1, 0, false, true}, {2207, 2047, -1, 0, false, false},
      {2300, 0, -1, 0, false, false},
  };
  for (const auto& c : cases) {
    const CCommandTraits traits = GetCommandTraits(c.id, c.menu);
    EXPECT_EQ(traits.standardImage, c.image) << c.id;
    EXPECT_EQ(traits.priority, c.priority) << c.id;
    EXPECT_EQ(traits.clearsAccelerator, c.clears) << c.id;
    EXPECT_EQ(traits.acceleratorOnly, c.acceleratorOnly) << c.id;
  }
}
