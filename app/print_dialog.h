#pragma once
#include <windows.h>

#include <cstdint>

#include "app/page_layout.h"

// The system print dialog with the course list, Add and Clear, and a live
// preview of the sheet. Answers the copies (0 = cancelled). Handles the
// dialog replaced are handed back; the caller keeps them.
int32_t RunPrintDialog(CPageList& pages, HGLOBAL& deviceNames, HGLOBAL& deviceMode);
// The Print command of a course window.
void PrintCourseWindow(CCourse& course);
