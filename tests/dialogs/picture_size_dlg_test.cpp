/*
 * Tests the zoom dialogs that size exported pictures, in pixels for bitmaps and in inches or
 * centimetres for vector images. A dialog takes its opening zoom from a setting named after its
 * use, limits it to a range, and derives the shown width and height from the extent and the zoom.
 * Typing updates those read-outs and the OK button. The zoom is written back on OK but not on
 * Cancel.
 */
#include "dialogs/picture_size_dlg.h"

#include <gtest/gtest.h>

#include "core/length_units.h"
#include "core/settings.h"
#include "tests/dialogs/dialog_fixture.h"

using namespace dialog_test;

namespace {
class PictureSizeDialogs : public DialogTest {};

// The zoom input and arrows, the two read-outs, and OK.
constexpr int kZoom = 11, kWidthShown = 14, kHeightShown = 16, kOK = 17;
}  // namespace

// At 100 percent a pixel stands for 16 units of the extent, so pixels are extent * zoom / 1600.
// The largest zoom is 6400000 divided by the longer side, rounded down: 14400 gives 444, or 3996
// pixels, where 445 would give 4005.
TEST_F(PictureSizeDialogs, TheBitmapZoomKeepsTheLongerSideWithin4000Pixels) {
  const struct {
    int32_t width, height;
    int32_t maxZoom;
    int32_t zoom;
    int32_t pixelsWide, pixelsHigh;
  } cases[] = {
      {32000, 20000, 200, 200, 4000, 2500},
      {32000, 20000, 200, 100, 2000, 1250},
      {20000, 32000, 200, 200, 2500, 4000},
      {14400, 12000, 444, 444, 3996, 3330},
      {0, 0, 6400000, 100, 0, 0},  // an empty extent divides by nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    CBitmapDlg dialog(L"FileGIF", c.width, c.height, 16, true);
    EXPECT_EQ(dialog.maxZoom, c.maxZoom);
    // GetPixelSize works from the dialog's current zoom, while FormatWidth takes the zoom as an
    // argument; both must agree.
    dialog.zoom = c.zoom;
    EXPECT_EQ(dialog.GetPixelSize().x, c.pixelsWide);
    EXPECT_EQ(dialog.GetPixelSize().y, c.pixelsHigh);
    EXPECT_EQ(dialog.FormatWidth(c.zoom), std::to_wstring(c.pixelsWide));
    EXPECT_LE(RoundDiv(int64_t(std::max(c.width, c.height)) * dialog.maxZoom, 1600), 4000);
  }
}

// The upper bitmap limit of 200 follows from the 32000 extent, whereas the vector range of 10 to
// 400 is checked with the same extent. A missing setting opens at 100.
TEST_F(PictureSizeDialogs, TheStoredZoomOpensWithinTheRange) {
  const struct {
    int stored;  // -1: none
    bool vector;
    int32_t zoom;
  } cases[] = {
      {-1, false, 100}, {500, false, 200}, {5, false, 25}, {150, false, 150},
      {-1, true, 100},  {500, true, 400},  {5, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Settings last for the whole test, so the case without a stored value must come first for
    // each of the two names.
    if (c.stored >= 0) SetSettingInt(c.vector ? L"FileEPSZoomPercent" : L"FileBMPZoomPercent", c.stored);
    if (c.vector)
      EXPECT_EQ(CVectorImageDlg(L"FileEPS", 32000, 20000, 1536, false, true).zoom, c.zoom);
    else
      EXPECT_EQ(CBitmapDlg(L"FileBMP", 32000, 20000, 16, true).zoom, c.zoom);
  }
}

TEST_F(PictureSizeDialogs, PostScriptSizesAreInchesOrCentimetresWithTwoDecimals) {
  CVectorImageDlg imperial(L"FileEPS", 12000, 6000, 1536, false, true);
  CVectorImageDlg metric(L"FileEPS", 12000, 6000, 1536, true, true);
  // There are 1536 units to the inch: 12000 / 1536 is 7.8125, shown as 7.81, and times 2.54 it is
  // 19.84 centimetres.
  EXPECT_EQ(imperial.FormatWidth(100), L"7.81" + GetUnitName(kUnitInches));
  EXPECT_EQ(imperial.FormatHeight(100), L"3.91" + GetUnitName(kUnitInches));
  EXPECT_EQ(metric.FormatWidth(100), L"19.84" + GetUnitName(kUnitCentimetres));
  EXPECT_EQ(imperial.FormatWidth(400), L"31.25" + GetUnitName(kUnitInches));
}

TEST_F(PictureSizeDialogs, TheReadOutsFollowTheTypedZoomAndOKOnlyAValidOne) {
  // A zoom stored for another use. The dialog must ignore it and open at 100 percent, which is the
  // width of 2000 expected below.
  SetSettingInt(L"ClipboardDIBZoomPercent", 50);
  CBitmapDlg dialog(L"FileGIF", 32000, 20000, 16, true);
  struct CState {
    std::wstring width, height;
    bool ok;
  } first, tooLarge, notANumber, valid;
  auto read = [](HWND window) {
    return CState{TextOf(window, kWidthShown), TextOf(window, kHeightShown), IsEnabled(window, kOK)};
  };
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    SaveShot(window, "bitmap");
    first = read(window);
    // Typed first so that the last valid size, 3000 by 1875, differs from the opening one;
    // otherwise a reset to the opening size would go unnoticed.
    Type(window, kZoom, L"150");
    Type(window, kZoom, L"250");  // above the maximum of 200
    tooLarge = read(window);
    Type(window, kZoom, L"1x");
    notANumber = read(window);
    Type(window, kZoom, L"200");
    valid = read(window);
    PressOK(window);
  });
  EXPECT_EQ(first.width, L"2000");
  EXPECT_EQ(first.height, L"1250");
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(tooLarge.width, L"3000");  // the last valid size
  EXPECT_EQ(tooLarge.height, L"1875");
  EXPECT_FALSE(tooLarge.ok);
  EXPECT_FALSE(notANumber.ok);
  EXPECT_EQ(valid.width, L"4000");
  EXPECT_TRUE(valid.ok);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(CDialogDriver::Messages().empty());
  EXPECT_EQ(dialog.zoom, 200);
  EXPECT_EQ(GetSettingInt(L"FileGIFZoomPercent", 0), 200);
  // Another use keeps its own zoom.
  EXPECT_EQ(GetSettingInt(L"ClipboardDIBZoomPercent", 0), 50);
}

TEST_F(PictureSizeDialogs, CancelStoresNothing) {
  CVectorImageDlg dialog(L"FileEPS", 12000, 6000, 1536, true, true);
  std::wstring shown;
  const int32_t result = RunDialog(dialog, [&](HWND window) {
    SaveShot(window, "vector");
    // The callback ends without pressing a button, and the run then reports 2, the result of a
    // cancelled dialog. The read-out has already followed the 200 percent, so a valid zoom was
    // there to be stored.
    Type(window, kZoom, L"200");
    shown = TextOf(window, kWidthShown);
  });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(shown, L"39.69" + GetUnitName(kUnitCentimetres));
  EXPECT_EQ(GetSettingInt(L"FileEPSZoomPercent", -1), -1);
}
