/*
 * Tests the dialogs for the dog's and the handler's path: which connections are offered, which
 * controls a connection enables, and what OK writes to the settings. A dog path can follow a
 * number sequence, be drawn by hand or be left out, and that choice decides whether fitting is
 * forced, free or unavailable. Settings and numbers must be in place before a dialog is
 * constructed, since its opening state comes from them. Values then leave by two routes, the
 * stored settings and the value access used by the path itself.
 */
#include "dialogs/path_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/length_units.h"
#include "core/ui_text.h"
#include "model/dog_path.h"
#include "model/handler_path.h"
#include "model/spec_list.h"
#include "tests/dialogs/annotation_fixture.h"

namespace {

using namespace dialog_test;

// The dog path dialog's children on an imperial course.
constexpr int kConnection = 11;
constexpr int kHeight = 13;
// This id lies ahead of the unit controls, so it also holds on a metric course, where those are
// left out; kUnits does not.
constexpr int kFitNow = 15;
constexpr int kArrows = 17;
constexpr int kUnits = 20;

using DogPathDlg = AnnotationDialogTest;

// The label kind is named in each sequence entry, while style and fill words appear only if the
// sequences differ in them. With digits in circles and digits in squares, the entries name the
// style and the kind but say nothing of the fill.
TEST_F(DogPathDlg, EntriesCarryOnlyTheWordsThatTellSequencesApart) {
  struct CNumber {
    const wchar_t* label;
    int32_t style;
    bool filled;
  };
  const std::wstring digits = GetUiText(2300), capitals = GetUiText(2301);
  const struct {
    const char* name;
    std::vector<CNumber> numbers;  // two of each sequence, so each is listed
    std::vector<std::wstring> entries;
  } cases[] = {
      {"one sequence", {{L"1", kCircleStyle, false}, {L"2", kCircleStyle, false}}, {FormatUiText1(2291, digits)}},
      {"styles differ",
       {{L"1", kCircleStyle, false}, {L"2", kCircleStyle, false}, {L"1", kSquareStyle, false}, {L"2", kSquareStyle, false}},
       {FormatUiText2(2292, GetUiText(2297), digits), FormatUiText2(2292, GetUiText(2298), digits)}},
      {"fill and kind differ",
       {{L"1", kCircleStyle, false}, {L"2", kCircleStyle, false}, {L"A", kCircleStyle, true}, {L"B", kCircleStyle, true}},
       {FormatUiText2(2292, GetUiText(2295), digits), FormatUiText2(2292, GetUiText(2296), capitals)}},
      {"all differ",
       {{L"1", kCircleStyle, false}, {L"2", kCircleStyle, false}, {L"A", kSquareStyle, true}, {L"B", kSquareStyle, true}},
       {FormatUiText3(2293, GetUiText(2295), GetUiText(2297), digits),
        FormatUiText3(2293, GetUiText(2296), GetUiText(2298), capitals)}},
      // A lone number with no start line gives no path to follow.
      {"too short", {{L"1", kCircleStyle, false}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCourse course(L"Test", L"");
    Prepare(course, kAkc);
    // The jump gives the numbers something to belong to on the course; what varies between the
    // cases is the numbering alone.
    AddJump(course);
    for (const CNumber& n : c.numbers) AddNumber(course, n.label, n.style, n.filled);
    CDogPathDlg dialog(&course);
    std::vector<std::wstring> shown;
    RunDialog(dialog, [&](HWND window) {
      for (int entry = 0; entry < EntryCount(window, kConnection); ++entry)
        shown.push_back(EntryText(window, kConnection, entry));
      PressCancel(window);
    });
    std::vector<std::wstring> expected = c.entries;
    // The manual and the no-connection entries are offered whatever the numbers are, so the "too
    // short" case still shows two entries.
    expected.push_back(GetUiText(2289));
    expected.push_back(GetUiText(2290));
    // The sequences' own order is the course's; compare as sets of entries.
    std::sort(shown.begin(), shown.end());
    // Both lists are sorted, but duplicates still count: an entry listed twice would make the
    // comparison fail.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(DogPathDlg, ANewPathFollowingNumbersIsBuiltAtOnceAndFitted) {
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  AddJump(course);
  AddNumber(course, L"1", kCircleStyle, false);
  AddNumber(course, L"2", kCircleStyle, false);
  // Type 2 asks for following numbers. The manual fit choice is stored as off, so a ticked box at
  // opening can come only from the connection and not from this setting.
  SetSettingInt(L"90ConnectionType", 2);
  SetSettingInt(L"90ManualFitNow", 0);
  CDogPathDlg dialog(&course);
  // An ASSERT, because front() on the next line is undefined for an empty list.
  ASSERT_EQ(dialog.GetSequences().size(), 1u);
  EXPECT_EQ(dialog.GetSelectedSequence(), dialog.GetSequences().front());
  // A path that follows numbers gets its course from them, so the user has nothing to place. The
  // same call answers true after manual without fitting is chosen below.
  EXPECT_FALSE(dialog.NeedsPlacement());
  struct CSeen {
    bool fitChecked, fitEnabled, heightEnabled;
  };
  std::vector<CSeen> seen;
  RunDialog(dialog, [&](HWND window) {
    // Records the three control states at the moment of the call. It runs once at opening and once
    // after each change of connection, which makes seen[0] following, seen[1] none and seen[2]
    // manual.
    auto look = [&] {
      seen.push_back({IsChecked(window, kFitNow), IsEnabled(window, kFitNow), IsEnabled(window, kHeight)});
    };
    look();
    // The list holds the one sequence at entry 0, then manual at 1 and none at 2. A second
    // sequence would shift the last two.
    Choose(window, kConnection, 2);  // none
    look();
    Choose(window, kConnection, 1);  // manual: the remembered choice
    look();
    PressOK(window);
  });
  // The states are indexed below, so a missing one must stop the test here.
  ASSERT_EQ(seen.size(), 3u);
  // Following numbers forces the fit: the box is ticked but cannot be changed.
  EXPECT_TRUE(seen[0].fitChecked && !seen[0].fitEnabled && seen[0].heightEnabled);
  EXPECT_TRUE(!seen[1].fitChecked && !seen[1].fitEnabled && !seen[1].heightEnabled);
  EXPECT_TRUE(!seen[2].fitChecked && seen[2].fitEnabled && seen[2].heightEnabled);
  EXPECT_TRUE(dialog.NeedsPlacement());
  EXPECT_EQ(Setting(L"90ConnectionType"), 1);
  // The forced tick seen while following numbers must not overwrite the user's own manual choice,
  // which is still 0.
  EXPECT_EQ(Setting(L"90ManualFitNow"), 0);
}

TEST_F(DogPathDlg, WithoutFollowableNumbersAStoredNumberingOpensOnManual) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric ? "metric" : "imperial");
    CCourse course(L"Test", L"");
    Prepare(course, kAkc, metric);
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Dialogs\\DogPathManual" +
                              std::to_wstring(metric) + std::to_wstring(GetTickCount())),
              0);
    // The stored type asks for numbers to follow, but this course has none, so the dialog falls
    // back to manual and OK stores 1 in place of the 2.
    SetSettingInt(L"90ConnectionType", 2);
    CDogPathDlg dialog(&course);
    std::wstring shown;
    bool unitsShown = false, fitChecked = false;
    EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
                shown = TextOf(window, 11);
                unitsShown = Shows(window, GetUiText(2211));
                fitChecked = IsChecked(window, kFitNow);
                PressOK(window);
              }),
              1);
    EXPECT_EQ(shown, GetUiText(2289));
    EXPECT_EQ(unitsShown, !metric);
    EXPECT_TRUE(fitChecked);  // new manual paths fit by default
    EXPECT_EQ(Setting(L"90ConnectionType"), 1);
    EXPECT_EQ(Setting(L"90ManualFitNow"), 1);
    EXPECT_EQ(Setting(L"90AKCJumpHeight"), course.specList->GetDefaultJumpHeight());
    EXPECT_EQ(Setting(L"90ArrowFreq"), 0);
    EXPECT_EQ(Setting(L"90ShowLength"), 1);
    // Without a unit list there is no unit to store, so the metric pass leaves the setting absent;
    // the imperial one stores the default, yards.
    EXPECT_EQ(Setting(L"90UsUnits"), metric ? kAbsent : int(kUnitYards));
  }
}

TEST_F(DogPathDlg, EditingAManualPathNeverProposesOrRemembersFitting) {
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  // Stored as on, so that an unticked box below proves that editing ignores the remembered choice.
  SetSettingInt(L"90ManualFitNow", 1);
  CDogPathDlg dialog(&course);
  // Putting values in marks this as the edit of an existing path: no sequence, connection kind 1,
  // height 300 and arrow choice 2. The values replace what the settings had proposed.
  ShapeDlgValueAccess<CDogPath::CDlgValues>().put(
      dialog, CDogPath::CDlgValues{nullptr, 1, 300, 2, false, kUnitFeetTenths, false});
  bool fitChecked = true, fitEnabled = false;
  std::wstring height, arrows, units;
  RunDialog(dialog, [&](HWND window) {
    fitChecked = IsChecked(window, kFitNow);
    fitEnabled = IsEnabled(window, kFitNow);
    height = TextOf(window, kHeight);
    arrows = TextOf(window, kArrows);
    units = TextOf(window, kUnits);
    Choose(window, kArrows, 1);
    PressOK(window);
  });
  EXPECT_FALSE(fitChecked);
  // The box is merely not proposed; the user may still tick it to have the edited path fitted.
  EXPECT_TRUE(fitEnabled);
  EXPECT_EQ(height, FormatLength(300, kUnitInches, true));
  EXPECT_EQ(arrows, GetUiText(2308));
  EXPECT_EQ(units, GetUiText(2213));
  // OK was pressed with the box clear, yet the 1 stored earlier stays, because an edit does not
  // change the default for new paths.
  EXPECT_EQ(Setting(L"90ManualFitNow"), 1);
  CDogPath::CDlgValues taken{};
  ShapeDlgValueAccess<CDogPath::CDlgValues>().take(dialog, taken);
  EXPECT_EQ(taken.connectionKind, 1);
  EXPECT_EQ(taken.sequence, nullptr);
  EXPECT_EQ(taken.jumpHeight, 300);
  // The one value changed in the window, from 2 to 1; the height and unit come back as they were
  // put in.
  EXPECT_EQ(taken.arrowFrequency, 1);
  EXPECT_EQ(taken.distanceUnit, kUnitFeetTenths);
}

TEST_F(DogPathDlg, AnInvalidJumpHeightKeepsTheDialogOpenWithNothingWritten) {
  CCourse course(L"Test", L"");
  Prepare(course, kAkc);
  CDogPathDlg dialog(&course);
  bool openAfterOK = false;
  EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
              // The height is refused when OK is pressed. That shows one message, leaves the
              // window open and comes before any setting is written, so the later Cancel finds
              // nothing to undo.
              Type(window, kHeight, L"40\"");
              PressOK(window);
              openAfterOK = IsWindowVisible(window) != FALSE;
              PressCancel(window);
            }),
            2);
  EXPECT_TRUE(openAfterOK);
  EXPECT_EQ(CDialogDriver::Messages().size(), 1u);
  // The connection was valid, but it is not stored either: one bad field holds back the whole set.
  EXPECT_EQ(Setting(L"90ConnectionType"), kAbsent);
  EXPECT_EQ(Setting(L"90AKCJumpHeight"), kAbsent);
}

using HumanPathDlg = AnnotationDialogTest;

TEST_F(HumanPathDlg, PenChoiceAndUnitsRoundTripThroughTheSettings) {
  const struct {
    int storedPen, storedUnits;
    bool metric, clickJudge;
    int pen, units;
  } cases[] = {
      {5, kUnitFeet, false, false, 1, kUnitFeet},    // an unknown pen is the handler's
      {2, 9, false, false, 2, kUnitYards},           // an unoffered unit is yards
      {1, kUnitFeet, false, true, 2, kUnitFeet},
      {1, kUnitFeet, true, false, 1, kAbsent},       // metric: no units written
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(run);
    // Each case gets a fresh key, so the pen and units written by the case before cannot leak in.
    // The trace above shows the number before it is raised.
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Dialogs\\HumanPath" + std::to_wstring(run++) +
                              L"." + std::to_wstring(GetTickCount())),
              0);
    SetSettingInt(L"140PenType", c.storedPen);
    SetSettingInt(L"140UsUnits", c.storedUnits);
    CCourse course(L"Test", L"");
    Prepare(course, kAkc, c.metric);
    CHumanPathDlg dialog(&course);
    bool unitsShown = false;
    RunDialog(dialog, [&](HWND window) {
      unitsShown = Shows(window, GetUiText(2211));
      // Item 11 switches the pen from the stored 1 to 2.
      if (c.clickJudge) ClickItem(window, 11);
      PressOK(window);
    });
    EXPECT_EQ(unitsShown, !c.metric);
    EXPECT_EQ(dialog.GetPenType(), c.pen);
    EXPECT_EQ(Setting(L"140PenType"), c.pen);
    EXPECT_EQ(Setting(L"140ShowLength"), 0);
    // On a metric course the units setting must still hold the seeded value, since OK neither
    // replaces nor removes it.
    if (c.metric)
      EXPECT_EQ(Setting(L"140UsUnits"), c.storedUnits);
    else
      EXPECT_EQ(Setting(L"140UsUnits"), c.units);
  }
}

}  // namespace
