#pragma once
#include <cstdint>

// The built-in advance widths in 1/2048 em, generated into
// text_metrics_table.cpp by text_metrics_gen.py. The advance of UTF-16 unit c
// is kTextWidthPages[map[c / 64]][c % 64]; blocks with equal widths share a
// page.
extern const uint16_t kTextWidthPages[][64];
extern const uint8_t kTextRegularPageMap[1024];
extern const uint8_t kTextBoldPageMap[1024];
