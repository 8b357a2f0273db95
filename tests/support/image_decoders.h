#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/color_palette.h"

// Small, strict decoders of our own picture formats for the tests: they
// follow the format rules rather than our encoders, and name the first rule
// a file breaks.

// BMP run-length data (RLE8 for bitsPerPixel 8, RLE4 for 4) of a width x
// height picture: the indices top-down, one per pixel. Every row must be
// filled exactly, end with end-of-line (the last with end-of-bitmap) and the
// data must end there; absolute stretches must be word-aligned.
bool DecodeRle(const uint8_t* data, size_t size, int32_t bitsPerPixel, int32_t width, int32_t height,
               std::vector<uint8_t>& indices, std::string& error);

// A decoded GIF87a file and what its LZW stream showed.
struct CDecodedGif {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<CColor> colors;  // the global colour table
  int32_t minCodeSize = 0;
  std::vector<uint8_t> indices;
  int32_t clearCodes = 0;  // the leading one included
  int32_t widestCode = 0;  // in bits
};

// Reads header, global colour table, one image and the trailer; the image
// data must be sub-blocks of 1 to 255 bytes ending with a zero block, and
// the LZW codes must define every string they use.
bool DecodeGif(const std::vector<uint8_t>& file, CDecodedGif& gif, std::string& error);
