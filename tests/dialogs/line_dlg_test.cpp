/*
 * Runs the straight line dialog on an imperial and then a metric course. Stored settings seed the
 * controls, a callback works the open window and presses OK, and the outcome is checked twice: in
 * the settings and in the values handed over for the line.
 */
#include "dialogs/line_dlg.h"

#include <gtest/gtest.h>

#include "core/length_units.h"
#include "core/ui_text.h"
#include "model/straight_line.h"
#include "tests/dialogs/annotation_fixture.h"

namespace {

using namespace dialog_test;

using StraightLineDlg = AnnotationDialogTest;

TEST_F(StraightLineDlg, ValuesGoBackToTheLineAndTheSettingsOnBothKindsOfCourse) {
  for (const bool metric : {false, true}) {
    SCOPED_TRACE(metric);
    // The metric flag and tick count give each pass its own key, so what the imperial pass writes
    // cannot seed the metric one.
    ASSERT_EQ(OpenSettingsKey(L"Software\\Tavrin\\ZandrelTest\\Dialogs\\Line" + std::to_wstring(metric) + L"." +
                              std::to_wstring(GetTickCount())),
              0);
    SetSettingInt(L"270Pen", 8);  // beyond the list: its nearest entry
    SetSettingInt(L"270UsUnits", kUnitFeetAndInches);
    CCourse course(L"Test", L"");
    Prepare(course, kAkc, metric);
    CStraightLineDlg dialog(&course);
    // The metric dialog has no unit controls, which moves this box from id 17 to 15.
    const int horVertId = metric ? 15 : 17;
    bool unitsShown = false;
    std::wstring pen;
    RunDialog(dialog, [&](HWND window) {
      unitsShown = Shows(window, GetUiText(2211));
      pen = TextOf(window, 11);
      Choose(window, 13, 2);
      ClickItem(window, 14);
      ClickItem(window, horVertId);
      PressOK(window);
    });
    EXPECT_EQ(unitsShown, !metric);
    EXPECT_EQ(pen, GetUiText(2404));
    // The callback leaves the pen alone, so this 2 is the stored 8 after limiting, written back by
    // OK.
    EXPECT_EQ(Setting(L"270Pen"), 2);
    EXPECT_EQ(Setting(L"270ArrowHeads"), 2);
    EXPECT_EQ(Setting(L"270ShowLength"), 1);
    EXPECT_EQ(Setting(L"270UsUnits"), kUnitFeetAndInches);  // the hidden control's too
    EXPECT_EQ(Setting(L"270HorVert"), 1);
    CStraightLine::CDlgValues taken{};
    ShapeDlgValueAccess<CStraightLine::CDlgValues>().take(dialog, taken);
    EXPECT_EQ(taken.penStyle, 2);
    EXPECT_EQ(taken.arrowHeads, 2);
    EXPECT_TRUE(taken.showLength);
    EXPECT_EQ(taken.lengthUnit, kUnitFeetAndInches);
    EXPECT_TRUE(taken.horVert);
  }
}

}  // namespace
