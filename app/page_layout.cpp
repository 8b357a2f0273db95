/*
 * Splits a sheet into equal cells, scales one course drawing into each and prints the sheet.
 * PrintCourses opens the document and hands the surface of a started page to LayoutCoursesOnPage,
 * which takes its rectangles from ComputePageCells and draws the non-null entries through
 * DrawCourseInCell. Cells are worked out in the job's sheet units and converted to the surface's
 * device bounds last, so the arrangement does not depend on the size of the surface.
 */
#include "app/page_layout.h"

#include <algorithm>

#include "app/printer_job.h"
#include "core/graphics.h"
#include "core/ui_text.h"
#include "core/view_transform.h"
#include "model/course.h"

namespace {

// A margin is the wider of the two unprintable strips plus an eighth of an
// inch, and never less than half an inch for one course or three eighths
// for several.
int32_t Margin(int32_t sheet, int32_t printable, int32_t offset, int32_t d, size_t count) {
  const int32_t strip = std::max(offset, sheet - printable - offset) + d / 8;
  // With 300 dots per inch and no unprintable strip, strip is 37, so the minimum decides: 150 for
  // one course, 112 for several.
  return std::max(strip, d * (count > 1 ? 3 : 4) / 8);
}

// Sheet coordinates scaled onto the device; 64-bit as the products of a
// 1200 dpi sheet and a large device overflow.
int32_t ToDevice(int32_t low, int32_t high, int32_t value, int32_t sheet) {
  return low + static_cast<int32_t>(int64_t{value} * (high - low) / sheet);
}

}  // namespace

std::vector<CRect> ComputePageCells(size_t count, const CPrinterJob& metrics,
                                    const CRect& deviceBounds) {
  std::vector<CRect> cells;
  const int32_t w0 = metrics.physicalWidth;
  const int32_t h0 = metrics.physicalHeight;
  if (count == 0 || w0 <= 0 || h0 <= 0) return cells;
  const int32_t d = metrics.resolution;
  const int32_t mx = Margin(w0, metrics.printableWidth, metrics.printableOffsetX, d, count);
  const int32_t my = Margin(h0, metrics.printableHeight, metrics.printableOffsetY, d, count);
  const int32_t w = w0 - 2 * mx;
  const int32_t h = h0 - 2 * my;
  const int32_t n = static_cast<int32_t>(std::min<size_t>(count, 0x7fffffff));

  int32_t columns = 1, px = 0, py = 0, gap = 0;
  // Adds columns until the smaller pitch shrinks. Two courses on a 2550 x 3300 sheet at 300 dots
  // per inch leave w = 2326 and h = 3076: one column gives pitches 2439 and 1594, two give 1206
  // and 3162, and as 1206 < 1594 the loop stops with one column and two rows.
  for (int32_t c = 1; c <= n; ++c) {
    const int32_t r = (n + c - 1) / c;
    const int32_t side = static_cast<int32_t>(std::min(int64_t{h} * 10 / r, int64_t{w} * 10 / c));
    // side is in tenths of a unit, so the gap is side / 13.5. Adding one gap before dividing gives
    // c cells with gaps only between them.
    const int32_t g = side / 135;
    const int32_t pxc = (w + g) / c;
    const int32_t pyc = (h + g) / r;
    // Ties go to more columns.
    if (c > 1 && std::min(pxc, pyc) < std::min(px, py)) break;
    columns = c;
    px = pxc;
    py = pyc;
    gap = g;
  }

  const CRect& b = deviceBounds;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t x0 = mx + k % columns * px;
    const int32_t y0 = my + k / columns * py;
    const int32_t x1 = x0 + px - gap;
    const int32_t y1 = y0 + py - gap;
    cells.emplace_back(ToDevice(b.left, b.right, x0, w0), ToDevice(b.top, b.bottom, y0, h0),
                       ToDevice(b.left, b.right, x1, w0), ToDevice(b.top, b.bottom, y1, h0));
  }
  return cells;
}

void LayoutCoursesOnPage(const CPageList& pages, const CPrinterJob& metrics, CGraphics& graphics) {
  const std::vector<CRect> cells = ComputePageCells(pages.size(), metrics, graphics.GetDeviceBounds());
  // cells is either as long as pages or empty, when the sheet has no size, so pages[k] is in
  // range.
  for (size_t k = 0; k < cells.size(); ++k) {
    if (pages[k]) DrawCourseInCell(graphics, *pages[k], cells[k]);
  }
}

void DrawCourseInCell(CGraphics& graphics, CCourse& course, const CRect& cell) {
  const CRect e = course.GetCourseExtent(true, true);
  const int32_t ew = e.right - e.left;
  const int32_t eh = e.bottom - e.top;
  const int32_t cw = cell.right - cell.left;
  const int32_t ch = cell.bottom - cell.top;
  if (ew <= 0 || eh <= 0 || cw <= 0 || ch <= 0) return;
  const CPoint centre((e.left + e.right) / 2, (e.top + e.bottom) / 2);
  const CPoint cellCentre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  CViewTransform view;
  // Compares ew / eh with cw / ch without dividing. A 100 x 200 course in a 300 x 300 cell gives
  // 30000 < 60000, so it is scaled by 300 / 200 and its width of 150 is centred.
  if (int64_t{ew} * ch < int64_t{eh} * cw) {
    // Relatively taller than the cell: the height decides.
    view = CViewTransform(CPoint(cellCentre.x, cell.top), CPoint(centre.x, e.top), ch, eh);
  } else {
    view = CViewTransform(CPoint(cell.left, cellCentre.y), CPoint(e.left, centre.y), cw, ew);
  }
  graphics.SetViewTransform(view);
  course.Draw(graphics, false, false, true);
}

bool PrintCourses(const CPageList& pages, CPrinterJob& job, int32_t copies) {
  const std::wstring jobName =
      pages.size() == 1 && pages.front() ? pages.front()->GetName() : GetUiText(2003);
  if (!job.StartDocument(jobName)) return false;
  for (int32_t copy = 0; copy < copies; ++copy) {
    CGraphics* page = job.StartPage();
    // The document is still ended when a page fails, and the result stays true.
    if (!page) break;
    LayoutCoursesOnPage(pages, job, *page);
    job.EndPage();
  }
  job.EndDocument();
  return true;
}
