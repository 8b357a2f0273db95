#include "core/gif_writer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kMaxCode = 4095;

void PutShort(std::vector<uint8_t>& out, int32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

int32_t BitsForPalette(int32_t size) {
  int32_t bits = 1;
  while (bits < 8 && (1 << bits) < size) ++bits;
  return bits;
}

}  // namespace

CGIFWriter::CGIFWriter(const CColorPalette& palette)
    : m_palette(palette), m_bitsPerPixel(BitsForPalette(palette.GetSize())) {}

bool CGIFWriter::Write(int32_t width, int32_t height) {
  if (width < 0 || height < 0 || width > 65535 || height > 65535) return false;
  m_width = width;
  m_height = height;
  return WriteHeader() && WriteImageData();
}

bool CGIFWriter::WriteHeader() {
  const int32_t colors = 1 << m_bitsPerPixel;
  std::vector<uint8_t> header{'G', 'I', 'F', '8', '7', 'a'};
  header.reserve(size_t(13 + 3 * colors + 10));
  PutShort(header, m_width);
  PutShort(header, m_height);
  // Global colour table of 2^bits entries, 8-bit colour resolution, unsorted.
  header.push_back(uint8_t(0xF0 | (m_bitsPerPixel - 1)));
  header.push_back(0);  // background colour index
  header.push_back(0);  // no pixel aspect ratio
  for (int32_t i = 0; i < colors; ++i) {
    const CColor c = m_palette.GetColor(i);
    header.insert(header.end(), {c.red, c.green, c.blue});
  }
  header.push_back(0x2C);
  PutShort(header, 0);
  PutShort(header, 0);
  PutShort(header, m_width);
  PutShort(header, m_height);
  header.push_back(0);  // no local table, not interlaced
  return WriteBytes(header.data(), header.size());
}

void CGIFWriter::ClearDictionary() { std::memset(m_hash, 0, sizeof m_hash); }

int32_t CGIFWriter::FindSlot(int32_t prefix, int32_t pixel) const {
  // The prefix code itself, not a mix of it, starts the probe: that keeps
  // the chain from one lookup's result to the next lookup's address short.
  // Both fit below kHashSize: a 12-bit code, an 8-bit pixel shifted by 5.
  const uint32_t key = uint32_t(prefix) << 8 | uint32_t(pixel);
  uint32_t slot = uint32_t(prefix ^ pixel << 5);
  // Linear probing always ends: the table never holds more than 4096 - 6
  // strings, so empty slots remain.
  while (m_hash[slot] != 0 && m_hash[slot] >> 12 != key) slot = (slot + 1) & (kHashSize - 1);
  return int32_t(slot);
}

bool CGIFWriter::WriteImageData() {
  const int32_t minCodeSize = std::max<int32_t>(2, m_bitsPerPixel);
  const int32_t clearCode = 1 << minCodeSize;
  const int32_t endCode = clearCode + 1;
  const uint8_t first = uint8_t(minCodeSize);
  if (!WriteBytes(&first, 1)) return false;

  m_bufferCount = 0;
  m_bits = 0;
  m_bitCount = 0;
  m_codeWidth = minCodeSize + 1;
  int32_t freeCode = clearCode + 2;
  ClearDictionary();
  if (!PutCode(clearCode)) return false;

  const int32_t mask = (1 << m_bitsPerPixel) - 1;
  // The code of the string read so far; -1 before the first pixel.
  int32_t current = -1;
  for (int32_t y = 0; y < m_height; ++y) {
    for (int32_t x = 0; x < m_width; ++x) {
      const int32_t pixel = GetPixelIndex(x, y) & mask;
      if (current < 0) {
        current = pixel;
        continue;
      }
      const int32_t slot = FindSlot(current, pixel);
      if (m_hash[slot] != 0) {
        current = int32_t(m_hash[slot] & kMaxCode);
        continue;
      }
      if (!PutCode(current)) return false;
      m_hash[slot] = uint32_t(current) << 20 | uint32_t(pixel) << 12 | uint32_t(freeCode);
      const int32_t assigned = freeCode++;
      if (assigned == 1 << m_codeWidth) ++m_codeWidth;
      if (freeCode > kMaxCode) {
        // The table is full: start afresh rather than keep a stale one.
        if (!PutCode(clearCode)) return false;
        ClearDictionary();
        m_codeWidth = minCodeSize + 1;
        freeCode = clearCode + 2;
      }
      current = pixel;
    }
  }
  if (current >= 0) {
    if (!PutCode(current)) return false;
    // The decoder assigns the next free code on reading that last string
    // code too, and reads the end code at the width that gives.
    if (freeCode == 1 << m_codeWidth) ++m_codeWidth;
  }
  if (!PutCode(endCode)) return false;

  if (m_bitCount > 0) m_buffer[m_bufferCount++] = uint8_t(m_bits);
  // The end code can complete one byte more than a sub-block holds.
  const int32_t tail = m_bufferCount;
  if (tail > 255) {
    if (!WriteSubBlock(255)) return false;
    std::memmove(m_buffer, m_buffer + 255, size_t(tail - 255));
    m_bufferCount = tail - 255;
  }
  if (m_bufferCount > 0 && !WriteSubBlock(m_bufferCount)) return false;
  const uint8_t trailer[2] = {0, 0x3B};
  return WriteBytes(trailer, 2);
}

bool CGIFWriter::WriteSubBlock(int32_t count) {
  const uint8_t length = uint8_t(count);
  return WriteBytes(&length, 1) && WriteBytes(m_buffer, size_t(count));
}

bool CGIFWriter::PutCode(int32_t code) {
  if (m_bufferCount >= 254) {
    if (!WriteSubBlock(m_bufferCount)) return false;
    m_bufferCount = 0;
  }
  m_bits |= uint32_t(code) << m_bitCount;
  m_bitCount += m_codeWidth;
  while (m_bitCount >= 8) {
    m_buffer[m_bufferCount++] = uint8_t(m_bits);
    m_bits >>= 8;
    m_bitCount -= 8;
  }
  return true;
}
