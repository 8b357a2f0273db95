/*
 * Draws the palette as a grid of bevelled cells and builds a modal picker and a swatch with a
 * button around it. A click in the grid stores the new index and invokes the selection listener,
 * through which the dialog refreshes its preview and its three numbers. Setting an index from code
 * does not invoke that listener, so the dialog's own setter hands the index to its parts itself.
 * The grid holds the dialog's current choice, and the swatch takes it over only when the dialog
 * was closed with OK.
 */
#include "toolkit/colour_controls.h"

#include <string>

#include "core/graphics.h"
#include "core/ui_text.h"
#include "toolkit/gui_metrics.h"

namespace {
constexpr int32_t kGridColumns = 29;
constexpr int32_t kGridRows = 5;
constexpr int32_t kCellWidth = 20;
constexpr int32_t kCellHeight = 23;
constexpr CColor kLightGrey{224, 224, 224};

void FillRect(CGraphics& g, const CRect& rect, const CColor& color) {
  g.fillMode = 0;
  g.fillColor = color;
  g.BeginPath(false, true);
  g.AddRectangle(rect);
  g.EndPath();
}

void Polyline(CGraphics& g, const CColor& color, CPoint a, CPoint b, CPoint c) {
  g.penColor = color;
  g.BeginStrokePath();
  g.MoveTo(a.x, a.y);
  g.LineTo(b.x, b.y);
  g.LineTo(c.x, c.y);
  g.EndPath();
}

void FixSize(CSizeConstraint& element, int32_t width, int32_t height) {
  element.SetWidthConstraints(width, width, width);
  element.SetHeightConstraints(height, height, height);
}
}  // namespace

int32_t PaletteIndexAt(int32_t column, int32_t row) {
  if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows) return -1;
  const int32_t group = column / 6;
  const int32_t inGroup = column % 6;
  // Column 5 of a group of six is the gap. The sum cuts off a corner of the grid: column 28 is
  // group 4, place 4, so it shows row 0 (sum 8) and hides rows 1 to 4.
  if (inGroup == 5 || group > 4 || group + inGroup + row > 8) return -1;
  // The three parts act as base-five digits, so no two cells share an index. Column 8, row 2 is
  // group 1, place 2 and gives 1 + 10 + 50 = 61.
  return group + 5 * row + 25 * inGroup;
}

CPaletteControl::CPaletteControl() : CPanel(CRect(0, 0, 580, 115)) { SetZoom(GetScreenDpi()); }

// Does not invoke the listener and does not check the index; an index that no cell shows leaves
// the grid without a selection outline.
void CPaletteControl::SetSelectedIndex(int32_t index) {
  m_selected = index;
  InvalidateAll();
}

// The extent is 29 columns of 20 by 5 rows of 23; a change to the cell constants needs the same
// change here and in the constructor.
void CPaletteControl::ComputeSize() { FixSize(*this, 580, 115); }

void CPaletteControl::Paint(CGraphics& g) {
  g.SetPenWidth(1);
  FillRect(g, GetContentExtent(), kLightGrey);
  for (int32_t c = 0; c < kGridColumns; ++c) {
    for (int32_t r = 0; r < kGridRows; ++r) {
      const int32_t index = PaletteIndexAt(c, r);
      if (index < 0) continue;
      // The lower right corner of the colour area, not the cell's origin. For cell 0,0 it is 17,20
      // and the outline runs from 0,0 to 19,22, which stays inside the 20 by 23 cell that
      // OnMouseDown divides by.
      const int32_t x = 17 + kCellWidth * c;
      const int32_t y = 20 + kCellHeight * r;
      if (index == m_selected) {
        g.penColor = CColor{0, 0, 0};
        g.BeginPath(true, false);
        g.AddRectangle(CRect(x - 17, y - 20, x + 2, y + 2));
        g.EndPath();
      }
      // Two nested edges, light at the bottom and right and dark at the left and top, make the
      // cell look sunken.
      Polyline(g, CColor{255, 255, 255}, {x - 16, y + 1}, {x + 1, y + 1}, {x + 1, y - 19});
      Polyline(g, kLightGrey, {x - 15, y}, {x, y}, {x, y - 18});
      Polyline(g, CColor{160, 160, 160}, {x - 16, y + 1}, {x - 16, y - 19}, {x + 1, y - 19});
      Polyline(g, CColor{96, 96, 96}, {x - 15, y}, {x - 15, y - 18}, {x, y - 18});
      FillRect(g, CRect(x - 14, y - 17, x, y), GetPalette().GetColor(index));
    }
  }
}

void CPaletteControl::OnMouseDown(const CPanelMouseEvent& event, bool*, bool*) {
  // Division truncates towards zero, so a point left of or above the
  // content must not land in cell 0.
  if (event.logicalX < 0 || event.logicalY < 0) return;
  // A point at 165,50 falls in column 8, row 2.
  const int32_t index = PaletteIndexAt(event.logicalX / kCellWidth, event.logicalY / kCellHeight);
  if (index < 0) return;
  // Stored before the listener runs, because the dialog's handler reads the index back from this
  // control.
  m_selected = index;
  m_listener.Invoke(this);
  InvalidateAll();
}

CColorExampleControl::CColorExampleControl() : CPanel(CRect(0, 0, 1800, 600)) {
  SetZoom(8 * GetScreenDpi());
}

void CColorExampleControl::SetColorIndex(int32_t index) {
  m_index = index;
  InvalidateAll();
}

// The extent of 1800 by 600 divided by the zoom factor of 8.
void CColorExampleControl::ComputeSize() { FixSize(*this, 225, 75); }

void CColorExampleControl::Paint(CGraphics& g) {
  FillRect(g, CRect(-10, -10, 1810, 610), CColor{255, 255, 255});
  g.penColor = GetPalette().GetColor(m_index);
  g.SetPenWidth(20);
  g.fillMode = 0;
  g.fillColor = GetPalette().GetColor(GetPaleIndex(m_index));
  // From here on coordinates count from 900,240, so the first bar spans 221 to 561 across the
  // panel.
  g.SetPlacement(CPlacement(900, 240, CAngle()));
  const CRect wings[] = {CRect(-679, -60, -339, 60), CRect(339, -60, 679, 60), CRect(-60, 60, 60, 120),
                         CRect(-60, -120, 60, -60)};
  for (const CRect& wing : wings) {
    g.BeginPath(true, true);
    g.AddRectangle(wing);
    g.EndPath();
  }
  g.fillColor = CColor{255, 255, 255};
  g.BeginPath(true, true);
  g.AddRectangle(CRect(-339, -60, 339, 60));
  g.EndPath();
  g.BeginStrokePath();
  g.MoveTo(-200, 230);
  g.LineTo(125, 230);
  g.EndPath();
  g.DrawArrowHead(200, 230, 1, 0, 150);
  // Puts the default placement back, so that later drawing is not shifted.
  g.SetPlacement(CPlacement());
}

CColorDisplayControl::CColorDisplayControl(int32_t index) : CPanel(CRect(0, 0, 20, 20)), m_index(index) {
  SetZoom(GetScreenDpi());
}

void CColorDisplayControl::SetColorIndex(int32_t index) {
  m_index = index;
  InvalidateAll();
}

// The size follows the content extent, so a new extent has to be set before the layout asks for
// the size.
void CColorDisplayControl::ComputeSize() {
  const CRect& extent = GetContentExtent();
  FixSize(*this, extent.right - extent.left, extent.bottom - extent.top);
}

void CColorDisplayControl::Paint(CGraphics& g) { FillRect(g, GetContentExtent(), GetPalette().GetColor(m_index)); }

CColorDlg::CColorDlg()
    : CDialogBox(GetUiText(2260)),
      m_redLabel(GetUiText(2261)),
      m_greenLabel(GetUiText(2262)),
      m_blueLabel(GetUiText(2263)),
      m_red(L""),
      m_green(L""),
      m_blue(L"") {
  SetButtonPlacement(2);
  m_palette.SetSelectionListener(MakeMemberListener(this, &CColorDlg::OnColorChanged));
  for (CStaticText* readOut : {&m_red, &m_green, &m_blue}) {
    readOut->SetTakesMnemonic(false);
    // The numbers change while the dialog is open, so room for three digits is kept from the
    // start.
    readOut->ReserveTextWidth(L"255");
  }
  SetColorIndex(0);

  m_outer.SetCell(0, 0, &m_palette);
  m_outer.SetCell(0, 1, &SpacerV7);
  m_outer.SetCell(0, 2, &m_middle);
  m_middle.SetCell(1, 0, &m_exampleGrid);
  m_middle.SetCell(2, 0, &SpacerH7);
  m_middle.SetCell(3, 0, &m_values);
  m_exampleGrid.SetCell(0, 1, &m_example);
  m_values.SetCell(0, 1, &m_redLabel);
  m_values.SetCell(0, 2, &SpacerV4);
  m_values.SetCell(0, 3, &m_greenLabel);
  m_values.SetCell(0, 4, &SpacerV4);
  m_values.SetCell(0, 5, &m_blueLabel);
  m_values.SetCell(1, 0, &SpacerH4);
  m_values.SetCell(2, 1, &m_red);
  m_values.SetCell(2, 3, &m_green);
  m_values.SetCell(2, 5, &m_blue);
  SetContent(&m_outer);
}

void CColorDlg::SetColorIndex(int32_t index) {
  m_palette.SetSelectedIndex(index);
  m_example.SetColorIndex(index);
  ShowColorValues(index);
}

// The palette has already stored the index and repaints itself once this returns, so only the
// preview and the numbers are left to do.
void CColorDlg::OnColorChanged(CPaletteControl* palette) {
  m_example.SetColorIndex(palette->GetSelectedIndex());
  ShowColorValues(palette->GetSelectedIndex());
}

void CColorDlg::ShowColorValues(int32_t index) {
  const CColor color = GetPalette().GetColor(index);
  m_red.SetText(std::to_wstring(color.red));
  m_green.SetText(std::to_wstring(color.green));
  m_blue.SetText(std::to_wstring(color.blue));
}

CColorSelectionControl::CColorSelectionControl(int32_t index, bool indent)
    : m_display(index), m_button(GetUiText(2216), false) {
  m_button.SetPriority(5);
  m_button.SetListener(MakeMemberListener(this, &CColorSelectionControl::OnChoose));
  // Computed here, ahead of the layout pass, because the swatch needs the button's height now.
  m_button.ComputeSize();
  // The swatch stands as high as the button beside it.
  const int32_t side = m_button.GetHeight().preferred;
  m_display.SetContentExtent(CRect(0, 0, side, side));
  const int32_t first = indent ? 1 : 0;
  // One column more than is filled: with the indent there are five columns, with the content in 0
  // to 3.
  SetSize(first + 4, 1);
  if (indent) SetCell(0, 0, &SpacerH7To14);
  SetCell(first, 0, &m_display);
  SetCell(first + 1, 0, &SpacerH4);
  SetCell(first + 2, 0, &m_button);
}

void CColorSelectionControl::OnChoose(CTextButton*) {
  CColorDlg dialog;
  dialog.SetColorIndex(m_display.GetColorIndex());
  // Cancel gives 2 and a dialog that never opened gives 0; both leave the swatch as it was.
  if (dialog.DoModal() == 1) m_display.SetColorIndex(dialog.GetColorIndex());
}
