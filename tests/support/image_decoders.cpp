/*
 * Decodes BMP run-length data and GIF87a files into one palette index per pixel, checking each
 * step against the format. Both decoders walk the input with a byte position, test that enough
 * data is left before reading it, and return false with a message at the first broken rule.
 * DecodeGif first joins the image's sub-blocks into one stream, then CCodeReader cuts that stream
 * into codes of growing width. On failure the output may hold the part decoded so far.
 */
#include "tests/support/image_decoders.h"

#include <algorithm>

bool DecodeRle(const uint8_t* data, size_t size, int32_t bitsPerPixel, int32_t width, int32_t height,
               std::vector<uint8_t>& indices, std::string& error) {
  indices.assign(size_t(width) * size_t(height), 0);
  const bool nibbles = bitsPerPixel == 4;
  size_t at = 0;
  // BMP rows come bottom-up, so the first row read goes to the end of the top-down output.
  for (int32_t row = height - 1; row >= 0; --row) {
    uint8_t* out = indices.data() + size_t(row) * size_t(width);
    int32_t x = 0;
    for (;;) {
      if (at + 2 > size) return error = "data end inside a row", false;
      const uint8_t count = data[at], value = data[at + 1];
      at += 2;
      if (count > 0) {
        if (x + count > width) return error = "encoded run past the row end", false;
        // An RLE4 run alternates the high and low nibble: count 3 with value 0x5A gives 5, 10, 5.
        for (int32_t i = 0; i < count; ++i) out[x++] = nibbles ? (i % 2 ? value & 15 : value >> 4) : value;
      } else if (value == 0 || value == 1) {
        if (x != width) return error = "row ended after " + std::to_string(x) + " pixels", false;
        // End-of-bitmap must close row 0 and end-of-line the others, so either marker in the
        // other's place is an error.
        if ((value == 1) != (row == 0)) return error = "end of bitmap on the wrong row", false;
        break;
      } else if (value == 2) {
        return error = "delta escape", false;
      } else {
        // The byte count is rounded up twice, to whole bytes and then to 16-bit words: 5 RLE4
        // pixels take 3 bytes, padded to 4.
        const size_t bytes = nibbles ? (value + 1u) / 2 : value;
        const size_t padded = (bytes + 1) / 2 * 2;
        if (at + padded > size) return error = "absolute stretch past the data end", false;
        if (x + value > width) return error = "absolute stretch past the row end", false;
        for (int32_t i = 0; i < value; ++i)
          out[x++] = nibbles ? (i % 2 ? data[at + size_t(i / 2)] & 15 : data[at + size_t(i / 2)] >> 4)
                             : data[at + size_t(i)];
        at += padded;
      }
    }
  }
  // Without rows the loop above reads nothing, so the end-of-bitmap pair 0, 1 is checked here.
  if (height == 0) {
    if (size < 2 || data[0] != 0 || data[1] != 1) return error = "no end of bitmap", false;
    at = 2;
  }
  if (at != size) return error = std::to_string(size - at) + " bytes after the end of bitmap", false;
  return true;
}

namespace {

int32_t Short(const std::vector<uint8_t>& f, size_t at) { return f[at] | f[at + 1] << 8; }

// The LZW codes of the sub-blocks, read least significant bit first.
class CCodeReader {
 public:
  explicit CCodeReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
  bool Read(int32_t width, int32_t& code) {
    if (m_bit + size_t(width) > m_bytes.size() * 8) return false;
    code = 0;
    // The first bit read becomes bit 0 of the code, and a code may straddle bytes: a 3-bit code
    // starting at bit 7 takes one bit from this byte and two from the next.
    for (int32_t i = 0; i < width; ++i, ++m_bit) code |= (m_bytes[m_bit / 8] >> (m_bit % 8) & 1) << i;
    return true;
  }
  // Whole bytes left after the last code; an encoder rounds up only once.
  size_t UnusedBytes() const { return m_bytes.size() - (m_bit + 7) / 8; }

 private:
  const std::vector<uint8_t>& m_bytes;
  size_t m_bit = 0;
};

}  // namespace

bool DecodeGif(const std::vector<uint8_t>& f, CDecodedGif& gif, std::string& error) {
  gif = CDecodedGif();
  if (f.size() < 13 || std::string(f.begin(), f.begin() + 6) != "GIF87a") return error = "no GIF87a", false;
  gif.width = Short(f, 6);
  gif.height = Short(f, 8);
  const uint8_t flags = f[10];
  if (!(flags & 0x80)) return error = "no global colour table", false;
  // The low three flag bits give the table size as a power of two: 0 means 2 colours, 7 means 256.
  const size_t colors = size_t(2) << (flags & 7);
  size_t at = 13;
  // The 11 bytes beyond the table are the 10-byte image descriptor and the minimum code size, so
  // the reads up to the sub-blocks stay inside the file.
  if (f.size() < at + 3 * colors + 11) return error = "file ends in the colour table", false;
  for (size_t i = 0; i < colors; ++i, at += 3) gif.colors.push_back(CColor(f[at], f[at + 1], f[at + 2]));
  if (f[at] != 0x2C || Short(f, at + 1) != 0 || Short(f, at + 3) != 0 || Short(f, at + 5) != gif.width ||
      Short(f, at + 7) != gif.height || f[at + 9] != 0)
    return error = "unexpected image descriptor", false;
  at += 10;
  gif.minCodeSize = f[at++];
  if (gif.minCodeSize < 2 || gif.minCodeSize > 8) return error = "bad minimum code size", false;

  std::vector<uint8_t> stream;
  for (;;) {
    if (at >= f.size()) return error = "file ends in the image data", false;
    const size_t length = f[at++];
    if (length == 0) break;
    if (at + length > f.size()) return error = "sub-block past the file end", false;
    stream.insert(stream.end(), f.begin() + long(at), f.begin() + long(at + length));
    at += length;
  }
  if (at + 1 != f.size() || f[at] != 0x3B) return error = "no trailer at the end", false;

  const int32_t clear = 1 << gif.minCodeSize, end = clear + 1;
  // Each string is stored as its prefix code plus one last index. A prefix of -1 marks a single
  // index and ends the chain.
  std::vector<int32_t> prefix(4096, -1);
  std::vector<uint8_t> suffix(4096), firstOf(4096);
  for (int32_t i = 0; i < clear; ++i) suffix[size_t(i)] = firstOf[size_t(i)] = uint8_t(i);
  CCodeReader reader(stream);
  int32_t width = gif.minCodeSize + 1, next = clear + 2, previous = -1;
  std::vector<uint8_t> string;
  // Following the prefixes yields the string last index first, hence the reversal.
  auto expand = [&](int32_t code) {
    string.clear();
    for (int32_t c = code; c >= 0; c = prefix[size_t(c)]) string.push_back(suffix[size_t(c)]);
    std::reverse(string.begin(), string.end());
  };
  const size_t expected = size_t(gif.width) * size_t(gif.height);
  bool first = true;
  for (;;) {
    int32_t code;
    if (!reader.Read(width, code)) return error = "data end before the end code", false;
    gif.widestCode = std::max(gif.widestCode, width);
    if (first && code != clear) return error = "no leading clear code", false;
    first = false;
    if (code == clear) {
      ++gif.clearCodes;
      width = gif.minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    // The first code after a clear has no predecessor to extend, so it must be a plain index and
    // defines no new string.
    if (previous < 0) {
      if (code >= clear) return error = "string code right after a clear", false;
      expand(code);
    } else if (code < next && (code < clear || code > end)) {
      expand(code);
      // A full table of 4096 entries stays in use without growing until the next clear code.
      if (next < 4096) {
        prefix[size_t(next)] = previous;
        suffix[size_t(next)] = string[0];
        firstOf[size_t(next)] = firstOf[size_t(previous)];
        ++next;
      }
    } else if (code == next && next < 4096) {
      prefix[size_t(next)] = previous;
      suffix[size_t(next)] = firstOf[size_t(previous)];
      firstOf[size_t(next)] = firstOf[size_t(previous)];
      ++next;
      expand(code);
    } else {
      return error = "code " + std::to_string(code) + " not yet defined (next " + std::to_string(next) + ")",
             false;
    }
    // Codes widen as soon as the next free entry no longer fits. With minimum size 2, next starts
    // at 6 at width 3; the third code after a clear brings it to 8, and the width becomes 4.
    if (next == 1 << width && width < 12) ++width;
    previous = code;
    if (gif.indices.size() + string.size() > expected) return error = "more pixels than the image holds", false;
    for (uint8_t index : string) {
      // The minimum code size can allow more indices than the table has colours, so each index is
      // checked on its own.
      if (index >= colors) return error = "index outside the colour table", false;
      gif.indices.push_back(index);
    }
  }
  if (gif.indices.size() != expected) return error = "fewer pixels than the image holds", false;
  if (reader.UnusedBytes() != 0) return error = "bytes after the end code", false;
  return true;
}
