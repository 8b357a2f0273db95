#pragma once
#include <cstdint>

#include "core/event_listener.h"
#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"
#include "toolkit/panel.h"

// The palette index shown in a cell of the colour grid (column 0-28, row
// 0-4), or -1 for a gap column, a hidden cell or a cell outside the grid.
int32_t PaletteIndexAt(int32_t column, int32_t row);

// The grid of pickable palette colours; a click on a colour selects it.
class CPaletteControl : public CPanel {
 public:
  CPaletteControl();

  void SetSelectedIndex(int32_t index);
  int32_t GetSelectedIndex() const { return m_selected; }
  void SetSelectionListener(CEventListener<CPaletteControl*> listener) { m_listener = listener; }

  void ComputeSize() override;
  void Paint(CGraphics& graphics) override;
  void OnMouseDown(const CPanelMouseEvent& event, bool* startRubberBand, bool* autoScroll) override;

 private:
  int32_t m_selected = 0;
  CEventListener<CPaletteControl*> m_listener;
};

// A colour shown on an obstacle-like figure, outline in the colour and fill
// in its pale partner.
class CColorExampleControl : public CPanel {
 public:
  CColorExampleControl();

  void SetColorIndex(int32_t index);
  int32_t GetColorIndex() const { return m_index; }

  void ComputeSize() override;
  void Paint(CGraphics& graphics) override;

 private:
  int32_t m_index = 0;
};

// A plain swatch of a colour, as large as its content extent.
class CColorDisplayControl : public CPanel {
 public:
  explicit CColorDisplayControl(int32_t index);

  void SetColorIndex(int32_t index);
  int32_t GetColorIndex() const { return m_index; }

  void ComputeSize() override;
  void Paint(CGraphics& graphics) override;

 private:
  int32_t m_index;
};

// The modal colour picker: the grid, a preview and the colour's values.
class CColorDlg : public CDialogBox {
 public:
  CColorDlg();

  void SetColorIndex(int32_t index);
  int32_t GetColorIndex() const { return m_palette.GetSelectedIndex(); }

 private:
  void OnColorChanged(CPaletteControl* palette);
  void ShowColorValues(int32_t index);

  CGridLayout m_outer{1, 4};
  CGridLayout m_middle{5, 1};
  CGridLayout m_exampleGrid{1, 3};
  CGridLayout m_values{3, 7};
  CPaletteControl m_palette;
  CStaticText m_redLabel;
  CStaticText m_greenLabel;
  CStaticText m_blueLabel;
  CStaticText m_red;
  CStaticText m_green;
  CStaticText m_blue;
  CColorExampleControl m_example;
};

// A swatch with a button that opens the colour picker; the owner reads the
// colour when it needs it.
class CColorSelectionControl : public CGridLayout {
 public:
  CColorSelectionControl(int32_t index, bool indent);

  void SetColorIndex(int32_t index) { m_display.SetColorIndex(index); }
  int32_t GetColorIndex() const { return m_display.GetColorIndex(); }
  CTextButton& GetButton() { return m_button; }

 private:
  void OnChoose(CTextButton* button);

  CColorDisplayControl m_display;
  CTextButton m_button;
};
