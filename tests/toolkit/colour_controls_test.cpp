#include "toolkit/colour_controls.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/color_palette.h"
#include "core/ui_text.h"
#include "tests/toolkit/dialog_driver.h"
#include "toolkit/control_window.h"

namespace {
TEST(PaletteGrid, CellsHoldTheirEntriesAndGapsHoldNone) {
  struct Case {
    int column, row, index;
  } cases[] = {
      // Entries, the last ones of a group at the sum limit.
      {0, 0, 0}, {1, 0, 25}, {6, 0, 1}, {24, 0, 4}, {28, 0, 104}, {4, 1, 105},
      {4, 4, 120}, {26, 1, 59}, {25, 3, 44}, {24, 4, 24},
      // Gap columns, sums above the limit and cells off the grid.
      {5, 0, -1}, {11, 2, -1}, {22, 4, -1}, {27, 2, -1}, {29, 0, -1}, {0, 5, -1},
      {-1, 0, -1}, {0, -1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaletteIndexAt(c.column, c.row), c.index) << c.column << "," << c.row;
}

TEST(PaletteGrid, ShowsOneHundredAndFiveDistinctMainColours) {
  std::set<int> shown;
  for (int c = 0; c < 29; ++c)
    for (int r = 0; r < 5; ++r)
      if (const int index = PaletteIndexAt(c, r); index >= 0) {
        EXPECT_LT(index, 125);
        shown.insert(index);
      }
  EXPECT_EQ(shown.size(), 105u);
}

HWND ChildOfClass(HWND dialog, const wchar_t* className, int skip = 0) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[64] = {};
    GetClassNameW(child, kind, 64);
    if (!lstrcmpiW(kind, className) && skip-- == 0) return child;
  }
  return nullptr;
}

// The three read-outs are the only static texts made of digits.
std::vector<std::wstring> ReadOuts(HWND dialog) {
  std::vector<std::wstring> values;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t kind[64] = {};
    GetClassNameW(child, kind, 64);
    const std::wstring text = GetWindowString(child);
    if (!lstrcmpiW(kind, L"Static") && !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos)
      values.push_back(text);
  }
  return values;
}

std::vector<std::wstring> ValuesOf(int index) {
  const CColor c = GetPalette().GetColor(index);
  return {std::to_wstring(c.red), std::to_wstring(c.green), std::to_wstring(c.blue)};
}

// A click at a logical point of the palette, one unit per pixel.
void ClickPalette(HWND dialog, int x, int y) {
  const HWND palette = ChildOfClass(dialog, L"CPanel");
  SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// OK and Cancel by their command ids.
void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }

// A child by its caption, the access-key marker left out.
HWND ChildWithText(HWND dialog, const std::wstring& text) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    std::wstring caption = GetWindowString(child);
    if (const size_t amp = caption.find(L'&'); amp != std::wstring::npos) caption.erase(amp, 1);
    if (caption == text) return child;
  }
  return nullptr;
}

TEST(ColorDlg, ReadOutsFollowTheIndexAndGridClicks) {
  CNestedDialogDriver::Reset();
  std::vector<std::vector<std::wstring>> seen;
  CNestedDialogDriver driver({[&](HWND dialog) {
    seen.push_back(ReadOuts(dialog));
    ClickPalette(dialog, 5 * 20 + 10, 10);  // a gap column: nothing happens
    seen.push_back(ReadOuts(dialog));
    ClickPalette(dialog, 1 * 20 + 10, 2 * 23 + 10);  // column 1, row 2: entry 35
    seen.push_back(ReadOuts(dialog));
    Press(dialog, IDOK);
  }});
  CColorDlg dialog;
  // Off the grid: shown in the read-outs, no cell outlined.
  dialog.SetColorIndex(130);
  ASSERT_EQ(dialog.DoModal(), 1);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], ValuesOf(130));
  EXPECT_EQ(seen[1], ValuesOf(130));
  EXPECT_EQ(dialog.GetColorIndex(), 35);
  EXPECT_EQ(seen[2], ValuesOf(35));
}

// The colour the screen shows at a client point of a window.
CColor PixelAt(HWND window, int x, int y) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return CColor{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
}

TEST(ColorDlg, BothPanelsShowTheirWholeContentWithoutScrollBars) {
  RECT palette = {}, example = {};
  CColor lastColumn{}, lastRow{}, arrow{};
  CNestedDialogDriver driver({[&](HWND dialog) {
    const HWND panels[] = {ChildOfClass(dialog, L"CPanel", 0), ChildOfClass(dialog, L"CPanel", 1)};
    GetClientRect(panels[0], &palette);
    GetClientRect(panels[1], &example);
    // The middle of the swatches of column 28, row 0 and column 4, row 4.
    lastColumn = PixelAt(panels[0], 17 + 20 * 28 - 7, 20 - 8);
    lastRow = PixelAt(panels[0], 17 + 20 * 4 - 7, 20 + 23 * 4 - 8);
    // The arrow's shaft runs at 470 of 600 units, 8 units to a pixel.
    arrow = PixelAt(panels[1], 110, 470 / 8);
    Press(dialog, IDCANCEL);
  }});
  CColorDlg dialog;
  dialog.SetColorIndex(35);
  dialog.DoModal();
  EXPECT_EQ(palette.right, 580);
  EXPECT_EQ(palette.bottom, 115);
  EXPECT_EQ(example.right, 225);
  EXPECT_EQ(example.bottom, 75);
  const auto same = [](const CColor& a, const CColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
  };
  EXPECT_TRUE(same(lastColumn, GetPalette().GetColor(PaletteIndexAt(28, 0))));
  EXPECT_TRUE(same(lastRow, GetPalette().GetColor(PaletteIndexAt(4, 4))));
  EXPECT_TRUE(same(arrow, GetPalette().GetColor(35)));
}

class CSelectionHost : public CDialogBox {
 public:
  CSelectionHost() : CDialogBox(L"Host"), selection(7, true) { SetContent(&selection); }
  CColorSelectionControl selection;
};

TEST(ColorSelectionControl, TakesThePickedColourOnlyAfterOK) {
  for (const bool ok : {false, true}) {
    CNestedDialogDriver::Reset();
    // The button's click runs the picker's loop to its end before the host
    // is closed.
    CNestedDialogDriver driver({[](HWND host) {
                                  SendMessageW(ChildWithText(host, GetUiText(2216)), BM_CLICK, 0, 0);
                                  Press(host, IDCANCEL);
                                },
                                [ok](HWND picker) {
                                  ClickPalette(picker, 2 * 20 + 10, 10);  // entry 50
                                  Press(picker, ok ? IDOK : IDCANCEL);
                                }});
    CSelectionHost host;
    host.DoModal();
    EXPECT_EQ(host.selection.GetColorIndex(), ok ? 50 : 7) << ok;
  }
}

// The swatch is a panel, which must leave the dialog's own keys to the
// dialog: real keys typed while it has the focus.
TEST(ColorSelectionControl, EscapeEnterAndTabOnTheSwatchBelongToTheDialog) {
  const struct {
    WORD key;
    int32_t result;
  } cases[] = {{VK_ESCAPE, 2}, {VK_RETURN, 1}, {VK_TAB, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    CNestedDialogDriver::Reset();
    HWND swatch = nullptr;
    HWND focusAfterKey = nullptr;
    CNestedDialogDriver driver({[&](HWND host) {
      swatch = ChildOfClass(host, L"CPanel");
      SetFocus(swatch);
      PressKey(c.key);
      // Still open after Tab: the focus went on; Escape then closes.
      Later([&, host] {
        focusAfterKey = GetFocus();
        if (IsWindow(host)) PressKey(VK_ESCAPE);
        EndLaterIfOpen(host);
      });
    }});
    CSelectionHost host;
    EXPECT_EQ(host.DoModal(), c.result);
    ASSERT_NE(swatch, nullptr);
    if (c.key == VK_TAB) {
      EXPECT_NE(focusAfterKey, swatch);
    }
  }
}

TEST(ColorSelectionControl, SwatchIsAsHighAsTheButton) {
  CColorSelectionControl selection(3, false);
  selection.ComputeSize();
  EXPECT_EQ(selection.GetColumnCount(), 4);
  CSizeConstraint* display = selection.GetCell(0, 0);
  CSizeConstraint* button = selection.GetCell(2, 0);
  EXPECT_EQ(display->GetHeight().preferred, button->GetHeight().preferred);
  EXPECT_EQ(display->GetWidth().preferred, display->GetHeight().preferred);
}
}  // namespace
