#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/geometry.h"

class CControl;
class CControlWindow;

// The size an element accepts along one dimension, in pixels.
struct CSizeRange {
  int32_t minimum = 0;
  int32_t preferred = 0;
  int32_t maximum = 0;  // 0 = unbounded
  int32_t stretch = 0;  // weight with which the element takes extra space
};

// Everything that can stand in a layout cell: a control, a nested grid or a
// spacer.
class CSizeConstraint {
 public:
  virtual ~CSizeConstraint() = default;

  // The control behind this element; spacers have none and are never
  // measured, placed or created.
  virtual CControl* AsControl() { return nullptr; }

  // The standard setters: an element that prefers no size at all stretches,
  // every other one does not.
  void SetWidthConstraints(int32_t minimum, int32_t preferred, int32_t maximum);
  void SetHeightConstraints(int32_t minimum, int32_t preferred, int32_t maximum);

  const CSizeRange& GetWidth() const { return m_width; }
  const CSizeRange& GetHeight() const { return m_height; }
  const CSizeRange& GetRange(bool vertical) const { return vertical ? m_height : m_width; }

  // The size the element takes in an area (x the width, y the height): its
  // minimum when the area is smaller, its maximum when that is reached, else
  // the whole area when growing or its preferred size when not.
  CPoint Clamp(int32_t availableWidth, int32_t availableHeight, bool grow) const;

 protected:
  CSizeRange m_width;
  CSizeRange m_height;
};

// Fixed constraints and no window, declared in dialog units.
class CSpacer : public CSizeConstraint {
 public:
  CSpacer(int32_t minDluX, int32_t prefDluX, int32_t minDluY, int32_t prefDluY);
};

// The standard spacers, the only ones there are.
extern CSpacer SpacerStretch;  // the content of every cell not set
extern CSpacer SpacerV4;
extern CSpacer SpacerH4;
extern CSpacer SpacerV7;       // dialog margins and the gap above a button row
extern CSpacer SpacerH7;
extern CSpacer SpacerH4To7;    // between buttons in a row
extern CSpacer SpacerV4To7;    // between buttons in a column
extern CSpacer SpacerH7To14;   // indent of a sub-option

// The base of every control, grid and panel: a layout rectangle relative to
// the owning window's client area and the child window, if any.
class CControl : public CSizeConstraint {
 public:
  CControl* AsControl() override { return this; }

  // The constraints for an area; only size-dependent elements look at it.
  virtual void Measure(int32_t availableWidth, int32_t availableHeight);
  // Fills the constraints; each control knows its own.
  virtual void ComputeSize() {}
  virtual bool IsSizeDependent() { return false; }
  // Stores the rectangle, narrowed to the preferred height and centred when
  // the element does not stretch vertically, and moves the window there.
  virtual void SetRect(const CRect& rect);
  // Adds the access-key items of this element to the window's group.
  virtual void RegisterMnemonics(CControlWindow& window) { (void)window; }
  // Creates the child window(s) of this element.
  virtual void Create(CControlWindow& window) = 0;
  virtual void ApplyRect();
  // A WM_COMMAND or WM_NOTIFY from one of this control's windows.
  virtual void OnCommand(int32_t code, HWND child) { (void)code, (void)child; }
  virtual void OnNotify(const NMHDR& header) { (void)header; }
  // The windows are about to be destroyed: keep what they hold that the
  // program still reads, and forget them.
  virtual void ReleaseWindow() { m_window = nullptr; }

  const CRect& GetRect() const { return m_rect; }
  HWND GetWindow() const { return m_window; }

 protected:
  CRect m_rect;
  HWND m_window = nullptr;
};

// The record of one column or row while a grid is measured and placed.
struct CLayoutRecord {
  int32_t minimum = 0;
  int32_t preferred = 0;
  int32_t maximum = 0;
  int32_t stretch = 0;
  int32_t assigned = 0;
  bool fixed = false;
  bool hasCells = false;
};

// Shares a length among the records: each gets its preferred size plus a
// share of the difference by stretch weight (else by preference, else
// evenly), within its minimum and maximum; records that reach a limit are
// fixed there and the rest is shared again.
void ShareLength(std::vector<CLayoutRecord>& records, int32_t length);

// Columns x rows of cells that it does not own, every one SpacerStretch
// until set.
class CGridLayout : public CControl {
 public:
  CGridLayout() = default;
  CGridLayout(int32_t columns, int32_t rows) { SetSize(columns, rows); }

  void SetSize(int32_t columns, int32_t rows);
  void SetCell(int32_t column, int32_t row, CSizeConstraint* element);
  void SetCellAt(int32_t index, CSizeConstraint* element);
  CSizeConstraint* GetCell(int32_t column, int32_t row) const;
  int32_t GetColumnCount() const { return m_columns; }
  int32_t GetRowCount() const { return m_rows; }
  const std::vector<CLayoutRecord>& GetColumns() const { return m_columnRecords; }
  const std::vector<CLayoutRecord>& GetRows() const { return m_rowRecords; }

  void Measure(int32_t availableWidth, int32_t availableHeight) override;
  void ComputeSize() override { Measure(0, 0); }
  bool IsSizeDependent() override;
  void SetRect(const CRect& rect) override;
  void RegisterMnemonics(CControlWindow& window) override;
  void Create(CControlWindow& window) override;

 private:
  // The record of column (or row) line from its cells, leaving one out.
  CLayoutRecord BuildRecord(bool vertical, int32_t line, const CSizeConstraint* skip) const;

  int32_t m_columns = 0;
  int32_t m_rows = 0;
  std::vector<CSizeConstraint*> m_cells;
  std::vector<CLayoutRecord> m_columnRecords;
  std::vector<CLayoutRecord> m_rowRecords;
};

// The standard arrangement of a dialog: the content inside margins, and a
// row of buttons under it or a column of buttons right of it.
class CDialogLayout : public CControl {
 public:
  CDialogLayout(int32_t buttonCount, bool buttonRow);

  // Button index (0-based, in the order given) into its place.
  void SetButton(int32_t index, CSizeConstraint* button);
  void SetContent(CSizeConstraint* content);

  void ComputeSize() override;
  void SetRect(const CRect& rect) override;
  void RegisterMnemonics(CControlWindow& window) override { m_outer.RegisterMnemonics(window); }
  void Create(CControlWindow& window) override { m_outer.Create(window); }

 private:
  int32_t m_buttonCount;
  bool m_buttonRow;
  CGridLayout m_outer;
  CGridLayout m_middle;
  CGridLayout m_buttons;
};
