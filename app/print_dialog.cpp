// Placeholder until the print dialog is built.
#include "app/print_dialog.h"

int32_t RunPrintDialog(CPageList&, HGLOBAL&, HGLOBAL&) { return 0; }
void PrintCourseWindow(CCourse&) {}
