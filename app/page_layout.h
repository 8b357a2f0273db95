#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "core/geometry.h"

class CCourse;
class CGraphics;
class CPrinterJob;

// The courses of one sheet in cell order, row by row; a null entry is an
// empty cell. The courses are not owned.
using CPageList = std::deque<CCourse*>;

// The device rectangle of each of count cells on a sheet of the job's
// metrics, whose whole area the device bounds stand for: the arrangement in
// rows and columns that gives the largest cells.
std::vector<CRect> ComputePageCells(size_t count, const CPrinterJob& metrics,
                                    const CRect& deviceBounds);
// Draws every course of the list into its cell; an empty entry stays blank.
void LayoutCoursesOnPage(const CPageList& pages, const CPrinterJob& metrics, CGraphics& graphics);
// Scaled to fit the cell and centred across the side that does not decide.
void DrawCourseInCell(CGraphics& graphics, CCourse& course, const CRect& cell);
// One document with a page per copy; false when the document did not start.
bool PrintCourses(const CPageList& pages, CPrinterJob& job, int32_t copies);
