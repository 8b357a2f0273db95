/*
 * Drives the dialogs for tunnels, collapsed tunnels and rounded corners, and checks how stored
 * values map to radio buttons and back. Tests set values through the dialog's setters, read or
 * operate the controls inside the RunDialog callback, then compare the getters and the remembered
 * settings. Settings outlive a single dialog, so loops that reuse a key either reset it or
 * override the value it supplies. Lengths are in tenths of an inch, so a foot is 120.
 */
#include "dialogs/tunnel_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings.h"
#include "model/collapsed_tunnel.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/tunnel.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace dialog_test;

// Used both as the fallback for a missing setting and as a marker planted in a key beforehand;
// either way, reading -7 means that the dialog wrote nothing there.
constexpr int kAbsent = -7;

// Child ids of the open-tunnel dialog, from 10 in creation order.
enum {
  // The ids follow creation order, so adding a control ahead of one of these shifts its number.
  // The gaps at 13 and 17 are children that these tests do not address.
  kFixed = 11, kAngle = 12, kThree = 14, kFive = 15, kKeep = 16,
  kStandardLength = 18, kCustomLength = 19, kLengthInput = 20,
};

using TunnelDlg = DialogTest;

TEST_F(TunnelDlg, OpensWithTheRadiosOfItsValues) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  const int32_t standard = course.specList->GetDefaultTunnelLength();
  struct {
    // A bend of 0 or more is a fixed angle in degrees; -1 is a flexible tunnel described by its
    // handle count; -2 selects the keep radio. Just 3 and 5 handles have radios, so a count of 4
    // leaves that whole group unchecked.
    int32_t length, bend, handles;
    std::vector<int> checked;
    bool angleEnabled, lengthEnabled;
  } const cases[] = {
      {standard, -1, 3, {kThree, kStandardLength}, false, false},
      {2400, -1, 5, {kFive, kCustomLength}, false, true},
      {standard, -1, 4, {kStandardLength}, false, false},
      {standard, -2, 3, {kKeep, kStandardLength}, false, false},
      {standard, 90, 3, {kFixed, kStandardLength}, true, false},
  };
  for (const auto& c : cases) {
    CTunnelDlg dialog(&course, false);
    dialog.SetLength(c.length);
    dialog.SetBend(c.bend);
    dialog.SetHandleCount(c.handles);
    std::vector<int> checked;
    bool angleEnabled = false, lengthEnabled = false;
    std::wstring angle;
    RunDialog(dialog, [&](HWND window) {
      // The ids are visited in ascending order, and the vectors are compared element by element,
      // so the expected lists have to be ascending too.
      for (int id : {kFixed, kThree, kFive, kKeep, kStandardLength, kCustomLength})
        if (IsChecked(window, id)) checked.push_back(id);
      angleEnabled = IsEnabled(window, kAngle);
      lengthEnabled = IsEnabled(window, kLengthInput);
      angle = TextOf(window, kAngle);
      PressCancel(window);
    });
    EXPECT_EQ(checked, c.checked) << c.length << " " << c.bend << " " << c.handles;
    EXPECT_EQ(angleEnabled, c.angleEnabled);
    EXPECT_EQ(lengthEnabled, c.lengthEnabled);
    // The angle box is disabled for the negative bends, so its text is compared for a fixed bend
    // alone.
    if (c.bend >= 0) {
      EXPECT_EQ(angle, std::to_wstring(c.bend));
    }
  }
}

TEST_F(TunnelDlg, OKTakesTheBendFromTheRadiosAndRemembersOnlyWhatApplies) {
  struct {
    bool forTool;
    int click;  // 0: none
    const wchar_t* angle;
    int32_t bend, handles;
    // Settings expected after OK. Fixing the angle at 0 stores Angle 0 and Flexible 0, a flexible
    // choice stores Flexible 1 and leaves Angle alone, and keep writes neither. NumHandles is
    // stored for a tool but not for an edit.
    int len, angleSetting, flexible, numHandles;
  } const cases[] = {
      // A count no radio shows stays, and an edit never remembers it.
      {false, 0, nullptr, -1, 4, 1800, kAbsent, 1, kAbsent},
      {false, kKeep, nullptr, -2, 4, 1800, kAbsent, kAbsent, kAbsent},
      {false, kFixed, L"0", 0, 4, 1800, 0, 0, kAbsent},
      {true, kFive, nullptr, -1, 5, 1800, kAbsent, 1, 5},
  };
  for (const auto& c : cases) {
    CCourse course(L"Test", L"");
    Prepare(course, 1);
    CTunnelDlg dialog(&course, c.forTool);
    const std::wstring prefix = dialog.GetValuePrefix(true);
    // The marker is planted again on each pass because the cases share these keys. The reads below
    // fall back to 0, so -7 can come only from a key that the dialog left alone.
    for (const wchar_t* key : {L"Len", L"Angle", L"Flexible", L"NumHandles"}) SetSettingInt(prefix + key, kAbsent);
    dialog.SetLength(1800);
    dialog.SetBend(-1);
    dialog.SetHandleCount(4);
    EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
                // The radio is clicked before the typing because the angle box is enabled only
                // while the fixed radio is checked.
                if (c.click) ClickItem(window, c.click);
                if (c.angle) Type(window, kAngle, c.angle);
                PressOK(window);
              }),
              1);
    EXPECT_EQ(dialog.GetBend(), c.bend);
    EXPECT_EQ(dialog.GetHandleCount(), c.handles);
    EXPECT_EQ(GetSettingInt(prefix + L"Len", 0), c.len);
    EXPECT_EQ(GetSettingInt(prefix + L"Angle", 0), c.angleSetting);
    EXPECT_EQ(GetSettingInt(prefix + L"Flexible", 0), c.flexible);
    EXPECT_EQ(GetSettingInt(prefix + L"NumHandles", 0), c.numHandles);
  }
}

TEST_F(TunnelDlg, AnInvalidEntryKeepsTheDialogOpenWithNothingWritten) {
  struct {
    int click, input;
    const wchar_t* text;
  } const cases[] = {{kFixed, kAngle, L"300"}, {kCustomLength, kLengthInput, L"2 in"}};
  for (const auto& c : cases) {
    CCourse course(L"Test", L"");
    Prepare(course, 1);
    CTunnelDlg dialog(&course, true);
    const std::wstring len = dialog.GetValuePrefix(true) + L"Len";
    bool openAfterOK = false;
    int written = 0;
    EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
                ClickItem(window, c.click);
                Type(window, c.input, c.text);
                PressOK(window);
                openAfterOK = IsWindow(window) && IsWindowVisible(window);
                // Read while the dialog is still open, so it shows the effect of the refused OK
                // alone, before Cancel.
                written = GetSettingInt(len, kAbsent);
                PressCancel(window);
              }),
              2);
    EXPECT_TRUE(openAfterOK);
    EXPECT_EQ(written, kAbsent);
    EXPECT_EQ(CDialogDriver::Messages().size(), 1u);
  }
}

TEST_F(TunnelDlg, AnEditedTunnelTakesTheDialogsValues) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CShapeType* type = FindShapeTypeById(340);
  std::unique_ptr<CShape> shape(type->CreateShape());
  shape->Setup(&course, type, CPlacement(), kOrdinary);
  shape->InitNew();
  std::unique_ptr<CShapeDlg> dialog(type->CreateDialog(&course, kEditShapeCommand));
  shape->LoadDialog(*dialog);
  RunDialog(*dialog, [](HWND window) {
    ClickItem(window, kFixed);
    Type(window, kAngle, L"90");
    ClickItem(window, kCustomLength);
    Type(window, kLengthInput, L"20'");
    PressOK(window);
  });
  shape->StoreDialog(*dialog);
  // The cast is unchecked and relies on type 340 creating a CTunnel.
  auto* tunnel = static_cast<CTunnel*>(shape.get());
  EXPECT_EQ(tunnel->bend, 90);
  // The typed 20' is 20 * 120 = 2400.
  EXPECT_EQ(tunnel->length, 2400);
}

using CollapsedTunnelDlg = DialogTest;

TEST_F(CollapsedTunnelDlg, StandardLengthRadioOrTypedLength) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  // Guards the read of entry 0 below, which needs at least one chute length in the list.
  ASSERT_GE(course.specList->GetChuteLengthCount(), 1);
  int32_t standard = 0;
  course.specList->GetChuteLength(0, standard);
  struct {
    int32_t length;  // 0: the remembered value
    bool standardChecked;
    const wchar_t* typed;  // null: OK as shown
    // The second case opens a foot away from the standard length, so its radio is off and the
    // input is enabled; the typed 9' is stored as 9 * 120 = 1080.
    int32_t stored;
  } const cases[] = {{standard, true, nullptr, standard}, {standard + 120, false, L"9'", 1080},
                     {0, true, nullptr, standard}};
  // Len goes back to 0 on each pass because OK stores the length: without that, the third case
  // would start from the 1080 left by the second.
  for (const auto& c : cases) {
    // A remembered 0 starts with the first standard length.
    SetSettingInt(L"50AKCLen", 0);
    CCollapsedTunnelDlg dialog(&course);
    if (c.length) dialog.SetChuteLength(c.length);
    bool standardChecked = false, inputEnabled = true;
    RunDialog(dialog, [&](HWND window) {
      standardChecked = IsChecked(window, 10);
      inputEnabled = IsEnabled(window, 12);
      if (c.typed) Type(window, 12, c.typed);
      PressOK(window);
    });
    EXPECT_EQ(standardChecked, c.standardChecked) << c.length;
    EXPECT_EQ(inputEnabled, !c.standardChecked);
    EXPECT_EQ(dialog.GetChuteLength(), c.stored);
    EXPECT_EQ(GetSettingInt(dialog.GetValuePrefix(true) + L"Len", kAbsent), c.stored);
  }
}

using UnusableDlg = DialogTest;

TEST_F(UnusableDlg, CornersOpenAndStoreAsSquareRoundOrAPercentage) {
  CCourse course(L"Test", L"");
  struct {
    int32_t percent;
    int checked;
    const wchar_t* shown;
    int click;
    const wchar_t* typed;
    int32_t stored;
  } const cases[] = {
      {0, 10, L"50", 11, nullptr, 100},
      {100, 11, L"50", 12, L"100", 100},  // opens as round next time
      {30, 12, L"30", 10, nullptr, 0},
      {30, 12, L"30", 0, L"70", 70},
  };
  for (const auto& c : cases) {
    CUnusableDlg dialog(&course);
    // Setting the value explicitly overrides what the previous case's OK left in the settings.
    dialog.SetPercentRounded(c.percent);
    int checked = 0;
    std::wstring shown;
    bool enabled = false;
    RunDialog(dialog, [&](HWND window) {
      for (int id : {10, 11, 12})
        if (IsChecked(window, id)) checked = id;
      shown = TextOf(window, 13);
      enabled = IsEnabled(window, 13);
      if (c.click) ClickItem(window, c.click);
      if (c.typed) Type(window, 13, c.typed);
      PressOK(window);
    });
    EXPECT_EQ(checked, c.checked) << c.percent;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(enabled, c.checked == 12);
    EXPECT_EQ(dialog.GetPercentRounded(), c.stored);
    EXPECT_EQ(GetSettingInt(L"350PercentRounded", kAbsent), c.stored);
  }
}

TEST_F(UnusableDlg, APercentageOutOfRangeKeepsTheDialogOpen) {
  CCourse course(L"Test", L"");
  CUnusableDlg dialog(&course);
  int written = 0;
  EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
              // Radio 12 has to be chosen first, since the percentage box is disabled under the
              // other two.
              ClickItem(window, 12);
              Type(window, 13, L"150");
              PressOK(window);
              // Taken before Cancel, so it shows that the refused 150 was not stored.
              written = GetSettingInt(L"350PercentRounded", kAbsent);
              PressCancel(window);
            }),
            2);
  EXPECT_EQ(written, kAbsent);
  EXPECT_EQ(CDialogDriver::Messages().size(), 1u);
}

}  // namespace
