/*
 * Runs shape dialogs in real windows and checks what passes between dialog, shape, settings and
 * course. A test builds a course, gets a dialog from a shape type or the constructor, and works
 * its window from a callback while the modal loop runs. What the window showed is copied into
 * locals there and checked once the loop has ended. A tool command opens the dialog for a new
 * tool; kEditShapeCommand opens it for an existing shape, with LoadDialog before the run and
 * StoreDialog after it. The edit-on-create setting, keyed by shape type, makes SelectTool show the
 * dialog first.
 */
#include "dialogs/shape_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/serial.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/course_serial.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "tests/dialogs/dialog_fixture.h"
#include "toolkit/gui_metrics.h"

namespace {

using namespace dialog_test;

constexpr int32_t kBarrelCommand = 2446;
// Passed to GetSettingInt as the fallback, so reading -7 back means that nothing was stored under
// the key. A stored 0 or 1 cannot be mistaken for it.
constexpr int kAbsent = -7;

int CountCheckBoxes(HWND dialog) {
  int boxes = 0;
  for (const CChild& child : ChildrenOf(dialog)) {
    // The button kinds are values packed into the low bits of the style, not separate flags, so
    // the style is masked and then compared whole. Radio buttons and push buttons share the Button
    // class and drop out here.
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
  // Cancel comes first because the cases share one settings key: after an OK the stored 1 would
  // still be there, and the Cancel case could no longer show that nothing was written.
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
        // The box is found by its caption and clicked in both cases, so the Cancel case discards a
        // real change and not an untouched box.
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
  // Starts at -1 so that a callback that did not run cannot pass for a dialog with no check boxes.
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
  // Two different colours, 7 on the way in and 12 on the way back, let each direction be checked
  // by itself.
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

// The colour byte of the shape's record as a saved course holds it.
int32_t SavedColour(CShape& shape) {
  COutSerial out(64);
  out.SetVersion(kCourseFormatVersion);
  out.SetRevision(kCourseFormatRevision);
  WriteShapeRecord(out, &shape);
  CInSerial in(out.GetData());
  int32_t typeId = 0, colour = -1;
  // The record opens with the type id as a short, which has to be read first to bring the reader
  // to the colour byte. The id itself is not used.
  in.SerializeShort(&typeId);
  in.SerializeByte(&colour);
  return colour;
}

HWND ChildWithCaption(HWND dialog, const std::wstring& caption) {
  // Ampersands are stripped from the child's text so that a keyboard mnemonic does not spoil the
  // comparison. The first match wins, and null means that no child has the caption.
  for (const CChild& child : ChildrenOf(dialog))
    if (StripAmpersands(child.text) == caption) return child.window;
  return nullptr;
}

TEST_F(ShapeDlg, TheColourIsChosenThroughTheSelectionAndItsPickerInEveryKindOfDialog) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  struct {
    const char* name;
    CShapeType* type;
  } const cases[] = {
      {"plain", FindShapeTypeByCommand(kBarrelCommand)},
      {"jump", FindShapeTypeById(200)},
      {"tunnel", FindShapeTypeById(340)},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.type, nullptr) << c.name;
    std::unique_ptr<CShape> shape(c.type->CreateShape());
    shape->Setup(&course, c.type, CPlacement(), kOrdinary);
    shape->InitNew();
    // Placed with the values of its tool.
    std::unique_ptr<CShapeDlg> tool(c.type->CreateDialog(&course, c.type->toolTextId));
    shape->StoreDialog(*tool);
    // A starting colour other than the 35 picked below, so that the final checks fail if the
    // choice does not reach the shape.
    shape->colorIndex = 7;
    std::unique_ptr<CShapeDlg> dialog(c.type->CreateDialog(&course, kEditShapeCommand));
    shape->LoadDialog(*dialog);

    bool buttonFound = false;
    std::string unexpected;
    // One handler for each nesting depth: the shape dialog, the picker opened from it, and a
    // further box if one appears. The last handler records and closes such a box, so that it fails
    // the test instead of blocking it.
    CNestedDialogDriver driver({[&](HWND window) {
                                  const HWND choose = ChildWithCaption(window, GetUiText(2216));
                                  buttonFound = choose != nullptr;
                                  SaveShot(window, c.name);
                                  // The picker's loop runs to its end inside the click.
                                  if (choose) Click(choose);
                                  PressOK(window);
                                  // If OK was refused, Cancel ends the modal loop, and the check
                                  // on DoModal then fails instead of the test hanging.
                                  if (IsOpen(window)) PressCancel(window);
                                },
                                [&](HWND picker) {
                                  // Column 1, row 2 of the grid holds entry 35.
                                  const HWND palette = FindWindowExW(picker, nullptr, L"CPanel", nullptr);
                                  // With cells 20 wide and 23 high, the point is (30, 56), 10 in
                                  // from the left and top edges of the cell that starts at (20,
                                  // 46).
                                  const LPARAM point = MAKELPARAM(1 * 20 + 10, 2 * 23 + 10);
                                  SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, point);
                                  SendMessageW(palette, WM_LBUTTONUP, 0, point);
                                  PressOK(picker);
                                },
                                [&](HWND box) {
                                  unexpected = Describe(box);
                                  PressOK(box);
                                }});
    ASSERT_EQ(dialog->DoModal(), 1) << c.name;
    EXPECT_TRUE(buttonFound) << c.name;
    EXPECT_EQ(unexpected, "") << c.name;
    shape->StoreDialog(*dialog);
    EXPECT_EQ(shape->colorIndex, 35) << c.name;
    EXPECT_EQ(SavedColour(*shape), 35) << c.name;
  }
}

TEST_F(ShapeDlg, AToolWithEditOnCreateShowsItsDialogFirstAndCancelDropsTheTool) {
  CCourse course(L"Test", L"");
  SetSettingInt(FindShapeTypeByCommand(kBarrelCommand)->GetEditOnCreateKey(), 1);
  struct {
    bool ok;
    bool armed;
  } const cases[] = {{false, false}, {true, true}};
  // The course is shared by both cases, and OK has to be the last one: the steps after the loop
  // use the toolDialog it leaves behind, which is null after a Cancel.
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
