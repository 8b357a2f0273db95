// Every dialog of the program, opened as the user sees it, with each caption
// of a check box, radio button or label judged by what the control really
// draws: given room to spare, the caption must end within the control's own
// width, or the user sees it clipped.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/course_size_dlg.h"
#include "dialogs/picture_size_dlg.h"
#include "dialogs/select_dlg.h"
#include "model/shape_type.h"
#include "tests/support/dib_picture_win32.h"
#include "tests/dialogs/dialog_fixture.h"
#include "toolkit/colour_controls.h"

namespace {

using namespace dialog_test;

// The last column of the picture holding anything that differs from the
// background of its far right column, plus one; 0 when nothing is drawn.
int32_t DrawnRight(const CDibPicture& picture, int32_t width, int32_t height) {
  const uint32_t background = picture.At(width - 1, 0);
  for (int32_t x = width - 1; x >= 0; --x)
    for (int32_t y = 0; y < height; ++y)
      if (picture.At(x, y) != background) return x + 1;
  return 0;
}

bool HasCaptionBeside(const CChild& child) {
  if (child.text.empty()) return false;
  const LONG type = GetWindowLongW(child.window, GWL_STYLE) & BS_TYPEMASK;
  if (child.className == L"Static") return true;
  return child.className == L"Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX ||
                                          type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

// How far the caption reaches past the control's right edge when the
// control is drawn 80 pixels wider (enabled, without the focus), in pixels;
// 0 or less when it fits.
int32_t Overflow(HWND control) {
  RECT client = {};
  GetClientRect(control, &client);
  const int32_t width = client.right;
  const int32_t height = client.bottom;
  const bool enabled = IsWindowEnabled(control) != FALSE;
  EnableWindow(control, TRUE);
  SetWindowPos(control, nullptr, 0, 0, width + 80, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CDibPicture picture(width + 80, height);
  SendMessageW(control, WM_PRINTCLIENT, WPARAM(picture.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
  const int32_t right = DrawnRight(picture, width + 80, height);
  SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EnableWindow(control, enabled);
  return right - width;
}

// Opens the dialog and reports each caption that does not fit.
void ExpectCaptionsFit(CDialogBox& dialog, const std::string& name) {
  int checked = 0;
  RunDialog(dialog, [&](HWND window) {
    SaveShot(window, ("captions_" + name).c_str());
    SetFocus(nullptr);
    for (const CChild& child : ChildrenOf(window)) {
      if (!HasCaptionBeside(child)) continue;
      ++checked;
      EXPECT_LE(Overflow(child.window), 0) << name << ": \"" << child.text << "\" is "
                                           << child.rect.right - child.rect.left << " pixels wide";
    }
    PressCancel(window);
  });
  EXPECT_GT(checked, 0) << name;
}

using Captions = DialogTest;

TEST_F(Captions, EveryShapeKindsDialogShowsItsCaptionsWhole) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  for (int32_t id = 10; id <= 390; id += 10) {
    CShapeType* type = FindShapeTypeById(id);
    if (type == nullptr) continue;
    std::unique_ptr<CShapeDlg> dialog(type->CreateDialog(&course, type->toolTextId));
    if (dialog != nullptr) ExpectCaptionsFit(*dialog, "kind" + std::to_string(id));
  }
}

TEST_F(Captions, EveryCourseDialogShowsItsCaptionsWhole) {
  CCourse course(L"Test", L"");
  Prepare(course, 1);
  struct {
    const char* name;
    std::function<CDialogBox*()> make;
  } const cases[] = {
      {"size", [&] { return new CCourseSizeDlg(course); }},
      {"borders", [&] { return new CBorderSizeDlg(course); }},
      {"background", [&] { return new CBackgroundDlg(course); }},
      {"coordinates", [&] { return new CObsCoordsDlg(course); }},
      {"select", [] { return new CSelectDlg(); }},
      {"zoom", [] { return new CZoomPercentDlg(100); }},
      {"class", [] { return new CUKCClassDlg(); }},
      {"setup", [&] { return new CSetUpDlg(course); }},
      {"features", [] { return new CVelloranFeaturesDlg(); }},
      {"bitmap", [] { return new CBitmapDlg(L"FileBMP", 12000, 6000, 16, true); }},
      {"vector", [] { return new CVectorImageDlg(L"FileEPS", 12000, 6000, 1536, false, true); }},
      {"colour", [] { return new CColorDlg(); }},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CDialogBox> dialog(c.make());
    ExpectCaptionsFit(*dialog, c.name);
  }
}

}  // namespace
