/*
 * Lays out controls in two passes over a tree of grids. Measure goes up the tree: the size ranges
 * of the cells are merged into column and row records, whose sums become the grid's own range and
 * so a cell's range in an enclosing grid. SetRect goes down: it shares the length it was given
 * among those records and hands the controls their rectangles, so it needs the records of an
 * earlier Measure. In a range, a maximum of 0 means unbounded and a preferred size of 0 means that
 * it stretches. CDialogLayout arranges content and buttons with three nested grids.
 */
#include "toolkit/layout.h"

#include <algorithm>

#include "toolkit/gui_metrics.h"

namespace {
void SetRange(CSizeRange& range, int32_t minimum, int32_t preferred, int32_t maximum) {
  range.minimum = minimum;
  range.preferred = preferred;
  range.maximum = maximum;
  range.stretch = preferred == 0 ? 1 : 0;
}

// The minimum wins even when less is available. For a range of 50, 100 and 200 with 150 available,
// the result is 150 with grow and 100 without.
int32_t ClampLength(const CSizeRange& range, int32_t available, bool grow) {
  if (available <= range.minimum) return range.minimum;
  if (range.maximum > 0 && available >= range.maximum) return range.maximum;
  return grow ? available : std::min(range.preferred, available);
}

// Adds one cell's constraints to a column or row record.
void AddToRecord(CLayoutRecord& record, const CSizeRange& cell) {
  // The first cell is copied, not merged: the stretch of a fresh record is 0, and taking the
  // smaller of the two would keep it there.
  if (!record.hasCells) {
    record.minimum = cell.minimum;
    record.preferred = cell.preferred;
    record.maximum = cell.maximum;
    record.stretch = cell.stretch;
    record.hasCells = true;
    return;
  }
  // The strictest limits win: cells of 20/50/0 and 30/40/80 (minimum/preferred/maximum) merge into
  // 30/50/80, as the 0 limits nothing.
  record.minimum = std::max(record.minimum, cell.minimum);
  if (cell.maximum > 0 && (record.maximum == 0 || cell.maximum < record.maximum)) record.maximum = cell.maximum;
  record.preferred = std::max(record.preferred, cell.preferred);
  // A line stretches only if every one of its cells does.
  record.stretch = std::min(record.stretch, cell.stretch);
}

// Merged cells can disagree, such as a preferred 50 from one and a maximum of 40 from another,
// which gives 40. The minimum is tested first and wins over a smaller maximum. A stretching line
// gets its minimum as preferred size here but keeps its stretch.
void BringPreferredIntoRange(CLayoutRecord& record) {
  if (record.preferred < record.minimum)
    record.preferred = record.minimum;
  else if (record.maximum > 0 && record.preferred > record.maximum)
    record.preferred = record.maximum;
}

// The sums over the columns (or rows) that become the grid's own constraints.
struct CLayoutTotals {
  CSizeRange range;
  bool any = false;

  // Maxima of 100 and 50 add up to 150, but 100 and 0 give 0. The flag any is needed because the
  // starting 0 would otherwise read as an unbounded line.
  void Add(const CLayoutRecord& record) {
    if (!record.hasCells) return;
    range.minimum += record.minimum;
    range.preferred += record.preferred;
    range.stretch += record.stretch;
    // The grid is bounded only if every line is.
    if (!any)
      range.maximum = record.maximum;
    else if (range.maximum != 0 && record.maximum != 0)
      range.maximum += record.maximum;
    else
      range.maximum = 0;
    any = true;
  }

  // The room a size-dependent line has when the others take what they need.
  int32_t Room(int32_t available) const {
    // If one of the other lines stretches, they are counted at their minimum, otherwise at their
    // preferred size. With 300 available, a minimum of 80 and a preferred 120, that leaves 220 or
    // 180.
    return std::max(0, available - (range.stretch > 0 ? range.minimum : range.preferred));
  }
};
}  // namespace

void CSizeConstraint::SetWidthConstraints(int32_t minimum, int32_t preferred, int32_t maximum) {
  SetRange(m_width, minimum, preferred, maximum);
}

void CSizeConstraint::SetHeightConstraints(int32_t minimum, int32_t preferred, int32_t maximum) {
  SetRange(m_height, minimum, preferred, maximum);
}

CPoint CSizeConstraint::Clamp(int32_t availableWidth, int32_t availableHeight, bool grow) const {
  return CPoint(ClampLength(m_width, availableWidth, grow), ClampLength(m_height, availableHeight, grow));
}

// The preferred size is also the maximum, so a spacer does not grow past it. Where it is 0 the
// spacer is unbounded and stretches, which is why SpacerV4 fills the width of its column.
CSpacer::CSpacer(int32_t minDluX, int32_t prefDluX, int32_t minDluY, int32_t prefDluY) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  const int32_t prefX = metrics.DluXToPixels(prefDluX);
  const int32_t prefY = metrics.DluYToPixels(prefDluY);
  SetWidthConstraints(metrics.DluXToPixels(minDluX), prefX, prefX);
  SetHeightConstraints(metrics.DluYToPixels(minDluY), prefY, prefY);
}

// One set of spacers serves every grid, so changing one would alter all layouts that use it.
// SpacerStretch also stands for an empty cell.
CSpacer SpacerStretch(0, 0, 0, 0);
CSpacer SpacerV4(0, 0, 4, 4);
CSpacer SpacerH4(4, 4, 0, 0);
CSpacer SpacerV7(0, 0, 7, 7);
CSpacer SpacerH7(7, 7, 0, 0);
CSpacer SpacerH4To7(4, 7, 0, 0);
CSpacer SpacerV4To7(0, 0, 4, 7);
CSpacer SpacerH7To14(7, 14, 0, 0);

// The room makes no difference to a plain control; one whose size depends on it has to override
// this.
void CControl::Measure(int32_t availableWidth, int32_t availableHeight) {
  (void)availableWidth, (void)availableHeight;
  ComputeSize();
}

void CControl::SetRect(const CRect& rect) {
  m_rect = rect;
  const int32_t height = rect.bottom - rect.top;
  // A control that does not stretch is centred in a line taller than itself: from 10 to 50 with a
  // preferred height of 20 it stands from 20 to 40. Its width is always filled.
  if (m_height.stretch == 0 && height > m_height.preferred) {
    m_rect.top += (height - m_height.preferred) / 2;
    m_rect.bottom = m_rect.top + m_height.preferred;
  }
  ApplyRect();
}

// Before the window exists only the rectangle is kept.
void CControl::ApplyRect() {
  if (m_window)
    MoveWindow(m_window, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, TRUE);
}

// Gives every line its preferred size plus a share of what is left over, or missing when the extra
// is negative. The shares go by stretch, without any stretch by preferred size, and failing that
// equally. If every line reaches a limit, the sizes need not add up to the length.
void ShareLength(std::vector<CLayoutRecord>& records, int32_t length) {
  int64_t preferred = 0;
  int64_t stretch = 0;
  int64_t unfixed = int64_t(records.size());
  for (CLayoutRecord& record : records) {
    record.assigned = record.preferred;
    record.fixed = false;
    preferred += record.preferred;
    stretch += record.stretch;
  }
  // Sums of several lines can pass 32 bits, so the sharing works in 64.
  int64_t extra = int64_t(length) - preferred;
  if (extra == 0) return;
  // A line that hits a limit is fixed there and the rest is shared again. Each further pass needs
  // a newly fixed line, so the loop ends. Two stretching lines of 50, the first with a maximum of
  // 60, share 200: the first is fixed at 60, the second gets 100, and the next pass makes it 140.
  for (;;) {
    // Chosen anew in each pass, since fixing the last stretching line leaves the remainder to the
    // others.
    const int keyKind = stretch > 0 ? 0 : preferred > 0 ? 1 : 2;
    int64_t keyLeft = keyKind == 0 ? stretch : keyKind == 1 ? preferred : unfixed;
    int64_t extraLeft = extra;
    bool anyFixed = false;
    for (CLayoutRecord& record : records) {
      if (record.fixed) continue;
      const int64_t key = keyKind == 0 ? record.stretch : keyKind == 1 ? record.preferred : 1;
      // Dividing what remains by the keys that remain leaves no rounding loss: 10 among three
      // equal lines gives 3, 3 and 4.
      const int64_t share = keyLeft > 0 ? extraLeft * key / keyLeft : 0;
      extraLeft -= share;
      keyLeft -= key;
      int64_t size = record.preferred + share;
      if (record.maximum > 0 && size > record.maximum) {
        size = record.maximum;
        record.fixed = true;
      } else if (size < record.minimum) {
        size = record.minimum;
        record.fixed = true;
      }
      record.assigned = int32_t(size);
      if (record.fixed) {
        stretch -= record.stretch;
        preferred -= record.preferred;
        --unfixed;
        // Only what the fixed line really took is deducted; the part it refused is shared in the
        // next pass.
        extra -= size - record.preferred;
        anyFixed = true;
      }
    }
    if (!anyFixed) return;
  }
}

void CGridLayout::SetSize(int32_t columns, int32_t rows) {
  m_columns = std::max(0, columns);
  m_rows = std::max(0, rows);
  // No cell is ever null, so the code below uses cells without testing them. A new size drops the
  // earlier cells, so it must be set before they are filled.
  m_cells.assign(size_t(m_columns) * size_t(m_rows), &SpacerStretch);
  m_columnRecords.assign(size_t(m_columns), CLayoutRecord());
  m_rowRecords.assign(size_t(m_rows), CLayoutRecord());
}

void CGridLayout::SetCell(int32_t column, int32_t row, CSizeConstraint* element) {
  // Both coordinates are tested, since column 3 of a three-column grid would otherwise land on the
  // first cell of the next row.
  if (column < 0 || column >= m_columns || row < 0 || row >= m_rows) return;
  SetCellAt(column + row * m_columns, element);
}

void CGridLayout::SetCellAt(int32_t index, CSizeConstraint* element) {
  if (index < 0 || size_t(index) >= m_cells.size()) return;
  m_cells[size_t(index)] = element ? element : &SpacerStretch;
}

CSizeConstraint* CGridLayout::GetCell(int32_t column, int32_t row) const {
  if (column < 0 || column >= m_columns || row < 0 || row >= m_rows) return nullptr;
  return m_cells[size_t(column + row * m_columns)];
}

// With vertical set, line is a row and the heights of its cells are merged; otherwise it is a
// column and the widths are. The cell given as skip does not count.
CLayoutRecord CGridLayout::BuildRecord(bool vertical, int32_t line, const CSizeConstraint* skip) const {
  CLayoutRecord record;
  const int32_t count = vertical ? m_columns : m_rows;
  for (int32_t i = 0; i < count; ++i) {
    const CSizeConstraint* cell = vertical ? GetCell(i, line) : GetCell(line, i);
    if (cell != skip) AddToRecord(record, cell->GetRange(vertical));
  }
  BringPreferredIntoRange(record);
  return record;
}

void CGridLayout::Measure(int32_t availableWidth, int32_t availableHeight) {
  // One size-dependent cell is measured last, in the room the others leave.
  CControl* dependent = nullptr;
  int32_t dependentColumn = -1;
  int32_t dependentRow = -1;
  for (int32_t column = 0; column < m_columns; ++column)
    for (int32_t row = 0; row < m_rows; ++row) {
      CControl* control = GetCell(column, row)->AsControl();
      if (!control) continue;
      if (control->IsSizeDependent()) {
        dependent = control;
        dependentColumn = column;
        dependentRow = row;
      } else {
        control->ComputeSize();
      }
    }
  CLayoutTotals widths;
  CLayoutTotals heights;
  // Without a size-dependent cell dependentColumn is -1 and no column is left out; the same goes
  // for the rows.
  for (int32_t column = 0; column < m_columns; ++column)
    if (column != dependentColumn) {
      m_columnRecords[size_t(column)] = BuildRecord(false, column, nullptr);
      widths.Add(m_columnRecords[size_t(column)]);
    }
  for (int32_t row = 0; row < m_rows; ++row)
    if (row != dependentRow) {
      m_rowRecords[size_t(row)] = BuildRecord(true, row, nullptr);
      heights.Add(m_rowRecords[size_t(row)]);
    }
  if (dependent) {
    int32_t roomWidth = widths.Room(availableWidth);
    int32_t roomHeight = heights.Room(availableHeight);
    const CLayoutRecord column = BuildRecord(false, dependentColumn, dependent);
    // A neighbour in the same column or row may limit the line, and the cell must not be measured
    // in more room than the line can get.
    if (column.maximum > 0 && column.maximum < roomWidth) roomWidth = column.maximum;
    const CLayoutRecord row = BuildRecord(true, dependentRow, dependent);
    if (row.maximum > 0 && row.maximum < roomHeight) roomHeight = row.maximum;
    dependent->Measure(roomWidth, roomHeight);
    // The records are built again with the cell included, now that Measure has given it a range.
    m_columnRecords[size_t(dependentColumn)] = BuildRecord(false, dependentColumn, nullptr);
    widths.Add(m_columnRecords[size_t(dependentColumn)]);
    m_rowRecords[size_t(dependentRow)] = BuildRecord(true, dependentRow, nullptr);
    heights.Add(m_rowRecords[size_t(dependentRow)]);
  }
  m_width = widths.range;
  m_height = heights.range;
}

// A grid holding such a cell is size-dependent itself, so an enclosing grid measures it last too.
bool CGridLayout::IsSizeDependent() {
  for (CSizeConstraint* cell : m_cells) {
    CControl* control = cell->AsControl();
    if (control && control->IsSizeDependent()) return true;
  }
  return false;
}

void CGridLayout::SetRect(const CRect& rect) {
  // The length it was given becomes the grid's preferred size; the limits stay as measured.
  SetRange(m_width, m_width.minimum, rect.right - rect.left, m_width.maximum);
  SetRange(m_height, m_height.minimum, rect.bottom - rect.top, m_height.maximum);
  m_rect = rect;
  ShareLength(m_columnRecords, rect.right - rect.left);
  ShareLength(m_rowRecords, rect.bottom - rect.top);
  int32_t top = rect.top;
  for (int32_t row = 0; row < m_rows; ++row) {
    const int32_t height = m_rowRecords[size_t(row)].assigned;
    int32_t left = rect.left;
    for (int32_t column = 0; column < m_columns; ++column) {
      const int32_t width = m_columnRecords[size_t(column)].assigned;
      // Other cells receive no rectangle but still move the next one on by their width.
      if (CControl* control = GetCell(column, row)->AsControl())
        control->SetRect(CRect(left, top, left + width, top + height));
      left += width;
    }
    top += height;
  }
}

void CGridLayout::RegisterMnemonics(CControlWindow& window) {
  for (CSizeConstraint* cell : m_cells)
    if (CControl* control = cell->AsControl()) control->RegisterMnemonics(window);
}

// Cells are stored row by row, so the windows are created in reading order.
void CGridLayout::Create(CControlWindow& window) {
  for (CSizeConstraint* cell : m_cells)
    if (CControl* control = cell->AsControl()) control->Create(window);
}

CDialogLayout::CDialogLayout(int32_t buttonCount, bool buttonRow)
    : m_buttonCount(std::max(1, buttonCount)), m_buttonRow(buttonRow) {
  const int32_t n = m_buttonCount;
  if (buttonRow) {
    m_outer.SetSize(3, 1);
    m_outer.SetCell(0, 0, &SpacerH7);
    m_outer.SetCell(1, 0, &m_middle);
    m_outer.SetCell(2, 0, &SpacerH7);
    // The rows are margin, content, gap, buttons and margin. Row 1 remains a stretching spacer
    // until SetContent fills it.
    m_middle.SetSize(1, 5);
    m_middle.SetCell(0, 0, &SpacerV7);
    m_middle.SetCell(0, 2, &SpacerV7);
    m_middle.SetCell(0, 3, &m_buttons);
    m_middle.SetCell(0, 4, &SpacerV7);
    // One button stands centred, several stand right-aligned.
    if (n == 1) {
      // The stretching spacers left in columns 0 and 2 share the spare width equally.
      m_buttons.SetSize(3, 1);
    } else {
      // Buttons take the odd columns and gaps the even ones from 2 on; for three buttons these are
      // 1, 3, 5 and 2, 4. Column 0 remains a stretching spacer and pushes them right.
      m_buttons.SetSize(2 * n, 1);
      for (int32_t k = 1; k < n; ++k) m_buttons.SetCell(2 * k, 0, &SpacerH4To7);
    }
  } else {
    m_outer.SetSize(1, 3);
    m_outer.SetCell(0, 0, &SpacerV7);
    m_outer.SetCell(0, 1, &m_middle);
    m_outer.SetCell(0, 2, &SpacerV7);
    m_middle.SetSize(5, 1);
    m_middle.SetCell(0, 0, &SpacerH7);
    m_middle.SetCell(2, 0, &SpacerH7);
    m_middle.SetCell(3, 0, &m_buttons);
    m_middle.SetCell(4, 0, &SpacerH7);
    // The buttons stand at the top; the last row takes the rest.
    m_buttons.SetSize(1, 2 * n);
    // Three buttons stand in rows 0, 2 and 4 with gaps in 1 and 3, and row 5 stretches.
    for (int32_t k = 1; k < n; ++k) m_buttons.SetCell(0, 2 * k - 1, &SpacerV4To7);
  }
}

// The cell computed here must match the gaps set in the constructor. An index out of range is
// ignored.
void CDialogLayout::SetButton(int32_t index, CSizeConstraint* button) {
  if (index < 0 || index >= m_buttonCount) return;
  if (!m_buttonRow)
    m_buttons.SetCell(0, 2 * index, button);
  else
    m_buttons.SetCell(m_buttonCount == 1 ? 1 : 2 * index + 1, 0, button);
}

void CDialogLayout::SetContent(CSizeConstraint* content) {
  if (m_buttonRow)
    m_middle.SetCell(0, 1, content);
  else
    m_middle.SetCell(1, 0, content);
}

void CDialogLayout::ComputeSize() {
  m_outer.ComputeSize();
  const CSizeRange& width = m_outer.GetWidth();
  const CSizeRange& height = m_outer.GetHeight();
  // The stretch is derived afresh from the preferred size, not copied from the outer grid.
  SetWidthConstraints(width.minimum, width.preferred, width.maximum);
  SetHeightConstraints(height.minimum, height.preferred, height.maximum);
}

void CDialogLayout::SetRect(const CRect& rect) {
  CControl::SetRect(rect);
  // The base class may have centred m_rect in a taller rectangle, so the grids get m_rect and not
  // rect.
  m_outer.SetRect(m_rect);
}
