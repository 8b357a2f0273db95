#include "dialogs/shape_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace dialog_test;

constexpr int32_t kBarrelCommand = 2446;
constexpr int kAbsent = -7;

int CountCheckBoxes(HWND dialog) {
  int boxes = 0;
  for (const CChild& child : ChildrenOf(dialog)) {
    const LONG style = GetWindowLongW(child.window, GWL_STYLE) & BS_TYPEMASK;
    if (child.className == L"Button" && (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX)) ++boxes;
  }
  return boxes;
}

using ShapeDlg = DialogTest;

TEST_F(ShapeDlg, PlainDialogShowsTheEditOnCreateBoxAndStoresItOnOKOnly) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  CShapeType* barrel = FindShapeTypeByCommand(kBarrelCommand);
  ASSERT_NE(barrel, nullptr);
  const std::wstring caption = FormatUiText1(2210, barrel->GetName(*course.specList));
  const std::wstring key = barrel->GetEditOnCreateKey();

  struct {
    bool ok;
    int expected;
  } const cases[] = {{false, kAbsent}, {true, 1}};
  for (const auto& c : cases) {
    std::unique_ptr<CShapeDlg> dialog(barrel->CreateDialog(&course, kBarrelCommand));
    ASSERT_NE(dialog, nullptr);
    std::wstring title;
    int boxes = 0;
    bool captionFound = false;
    const int32_t result = RunDialog(*dialog, [&](HWND window) {
      title = GetWindowString(window);
      boxes = CountCheckBoxes(window);
      for (const CChild& child : ChildrenOf(window)) {
        if (child.text == dialog->GetEditOnCreateBox().GetDisplayText()) {
          captionFound = true;
          Click(child.window);
        }
      }
      c.ok ? PressOK(window) : PressCancel(window);
    });
    EXPECT_EQ(result, c.ok ? 1 : 2);
    EXPECT_EQ(title, FormatUiText1(2209, course.specList->GetTypeName(kBarrelCommand)));
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(captionFound);
    EXPECT_EQ(dialog->GetEditOnCreateBox().GetText(), caption);
    EXPECT_EQ(GetSettingInt(key, kAbsent), c.expected) << "ok " << c.ok;
  }
}

TEST_F(ShapeDlg, UnknownCommandGivesNoEditOnCreateRowAndWritesNoFlag) {
  CCourse course(L"Test", L"");
  CShapeDlg dialog(&course, 2001);
  EXPECT_EQ(dialog.GetShapeType(), nullptr);
  int boxes = -1;
  EXPECT_EQ(RunDialog(dialog, [&](HWND window) {
              boxes = CountCheckBoxes(window);
              PressOK(window);
            }),
            1);
  EXPECT_EQ(boxes, 0);
}

TEST_F(ShapeDlg, ValueNamesCarryTheTypeIdAndForEquipmentValuesTheOrganisation) {
  struct {
    int32_t command;  // a tool of the kind
    int32_t specList;
    bool qualified;
    const wchar_t* prefix;
  } const cases[] = {
      {2520, 1, true, L"370AKC"},
      {2520, 5, true, L"370UKC"},
      {2520, 5, false, L"370"},
      {2516, 1, false, L"350"},
  };
  for (const auto& c : cases) {
    CCourse course(L"Test", L"");
    Prepare(course, c.specList);
    CShapeDlg dialog(&course, c.command);
    EXPECT_EQ(dialog.GetValuePrefix(c.qualified), c.prefix);
  }
}

TEST_F(ShapeDlg, ColourTravelsBetweenShapeAndDialogAndANewToolDialogStartsAtZero) {
  CCourse course(L"Test", L"");
  CShapeType* barrel = FindShapeTypeByCommand(kBarrelCommand);
  std::unique_ptr<CShape> shape(barrel->CreateShape());
  shape->Setup(&course, barrel, CPlacement(), kOrdinary);
  shape->colorIndex = 7;

  std::unique_ptr<CShapeDlg> edit(barrel->CreateDialog(&course, kEditShapeCommand));
  shape->LoadDialog(*edit);
  EXPECT_EQ(edit->GetColorIndex(), 7);
  edit->SetColorIndex(12);
  shape->StoreDialog(*edit);
  EXPECT_EQ(shape->colorIndex, 12);

  std::unique_ptr<CShapeDlg> tool(barrel->CreateDialog(&course, kBarrelCommand));
  EXPECT_EQ(tool->GetColorIndex(), 0);
}

TEST_F(ShapeDlg, AToolWithEditOnCreateShowsItsDialogFirstAndCancelDropsTheTool) {
  CCourse course(L"Test", L"");
  SetSettingInt(FindShapeTypeByCommand(kBarrelCommand)->GetEditOnCreateKey(), 1);
  struct {
    bool ok;
    bool armed;
  } const cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    int shown = 0;
    bool selected = false;
    {
      CDialogDriver driver([&](HWND window) {
        ++shown;
        c.ok ? PressOK(window) : PressCancel(window);
      });
      selected = course.SelectTool(kBarrelCommand);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(selected, c.armed);
    EXPECT_EQ(course.toolDialog != nullptr, c.armed);
  }
  // The armed tool's shapes take the tool dialog's colour.
  course.toolDialog->SetColorIndex(4);
  course.StartNewShape(100, 100);
  ASSERT_EQ(course.shapes.size(), 1u);
  EXPECT_EQ((*course.shapes.begin())->colorIndex, 4);
}

}  // namespace
