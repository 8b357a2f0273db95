#pragma once
#include <cstddef>
#include <cstdint>

#include "core/dib_pixels.h"

// Encodes the pixels as BMP run-length data: RLE8 for 8 bits per pixel, RLE4
// for 4. Rows go bottom-up; each ends with the end-of-line escape, the last
// with end-of-bitmap instead. Writes to out when it is not null and returns
// the byte count either way, so a caller measures first and then allocates
// exactly. Other depths have no run-length form and give 0.
size_t EncodeRle(const CDibPixels& pixels, uint8_t* out);
