#include "core/rle_encoder.h"

#include <algorithm>
#include <vector>

namespace {

// Counts the bytes of the encoding and stores them when there is room for
// them, so measuring and writing run through the same choices.
class CRleSink {
 public:
  explicit CRleSink(uint8_t* out) : m_out(out) {}
  void Put(uint8_t byte) {
    if (m_out) m_out[m_size] = byte;
    ++m_size;
  }
  void Put(uint8_t first, uint8_t second) {
    Put(first);
    Put(second);
  }
  size_t GetSize() const { return m_size; }

 private:
  uint8_t* m_out;
  size_t m_size = 0;
};

// One row of either depth: pixels one index per byte, packed into runs.
class CRowEncoder {
 public:
  CRowEncoder(int32_t bitsPerPixel, CRleSink& sink) : m_nibbles(bitsPerPixel == 4), m_sink(sink) {}

  void Encode(const uint8_t* row, int32_t width) {
    // A run shorter than this stays inside an absolute stretch, where it
    // costs fewer bytes than an encoded run and a new absolute header. Four
    // bits per pixel pack two pixels into every absolute byte.
    const int32_t minRun = m_nibbles ? 6 : 3;
    int32_t literal = 0;
    int32_t x = 0;
    while (x < width) {
      const int32_t run = RunAt(row, x, width);
      if (run >= minRun) {
        PutLiteral(row + literal, x - literal);
        PutRun(row + x, run);
        x = literal = x + run;
      } else {
        // Step one pixel only: an alternating RLE4 run can start inside
        // the pair just looked at.
        ++x;
      }
    }
    PutLiteral(row + literal, x - literal);
  }

 private:
  // The pixels from x on that one encoded run reproduces: equal pixels for
  // RLE8, two alternating pixels for RLE4; at most 255.
  int32_t RunAt(const uint8_t* row, int32_t x, int32_t width) const {
    const int32_t end = std::min(width, x + 255);
    int32_t n = 1;
    if (m_nibbles) {
      while (x + n < end && row[x + n] == row[x + n % 2]) ++n;
    } else {
      while (x + n < end && row[x + n] == row[x]) ++n;
    }
    return n;
  }

  void PutRun(const uint8_t* pixels, int32_t count) {
    if (m_nibbles) {
      const uint8_t second = count > 1 ? pixels[1] : pixels[0];
      m_sink.Put(uint8_t(count), uint8_t(pixels[0] << 4 | (second & 15)));
    } else {
      m_sink.Put(uint8_t(count), pixels[0]);
    }
  }

  // Pixels without long runs: absolute stretches of up to 255 pixels; one or
  // two pixels cannot form one (those counts are escapes) and become runs.
  void PutLiteral(const uint8_t* pixels, int32_t count) {
    while (count > 0) {
      const int32_t n = std::min(count, 255);
      if (n < 3) {
        for (int32_t done = 0; done < n;) {
          const int32_t run = RunAt(pixels, done, n);
          PutRun(pixels + done, run);
          done += run;
        }
      } else {
        m_sink.Put(0, uint8_t(n));
        int32_t bytes = 0;
        if (m_nibbles) {
          for (int32_t i = 0; i < n; i += 2, ++bytes)
            m_sink.Put(uint8_t(pixels[i] << 4 | (i + 1 < n ? pixels[i + 1] & 15 : 0)));
        } else {
          for (int32_t i = 0; i < n; ++i, ++bytes) m_sink.Put(pixels[i]);
        }
        // Absolute stretches end on a 16-bit boundary.
        if (bytes % 2) m_sink.Put(0);
      }
      pixels += n;
      count -= n;
    }
  }

  bool m_nibbles;
  CRleSink& m_sink;
};

}  // namespace

size_t EncodeRle(const CDibPixels& pixels, uint8_t* out) {
  if ((pixels.bitsPerPixel != 8 && pixels.bitsPerPixel != 4) || pixels.width < 0 || pixels.height < 0) return 0;
  CRleSink sink(out);
  CRowEncoder encoder(pixels.bitsPerPixel, sink);
  std::vector<uint8_t> row(size_t(pixels.width));
  for (int32_t y = pixels.height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < pixels.width; ++x) row[size_t(x)] = uint8_t(pixels.GetIndex(x, y));
    encoder.Encode(row.data(), pixels.width);
    // End of line, or end of bitmap after the top row.
    sink.Put(0, y > 0 ? 0 : 1);
  }
  if (pixels.height == 0) sink.Put(0, 1);
  return sink.GetSize();
}
