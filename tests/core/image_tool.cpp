// Writes GIFs and BMPs of synthetic pictures with our writers, so that
// outside decoders can judge them (see image_peer_test.py). Exit status 0 on
// success, 1 on failure.
//   gif|bmp SOURCE OUT EXPECTED
// EXPECTED receives the picture as it should decode: width, height and the
// colour count as 32-bit little-endian numbers, the colours as RGB triples,
// then one index byte per pixel, top row first.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/gif_writer.h"
#include "core/packed_dib.h"

namespace {

// pixel must depend on x and y alone and stay below colors: it is called once for EXPECTED and
// again while the image is encoded, and both passes have to agree.
struct CSource {
  const char* name;
  int32_t width, height, colors;
  int32_t (*pixel)(int32_t x, int32_t y);
};

// Seeds a new generator for each pixel, so the value does not depend on the order in which a
// writer asks for pixels. The + 1 keeps the seed of the first pixel from being zero.
int32_t Noise(int32_t x, int32_t y) {
  std::minstd_rand random(uint32_t(y * 65536 + x + 1));
  random.discard(3);
  return int32_t(random() >> 7 & 255);
}

const CSource kSources[] = {
    // Enough codes for many dictionary clears.
    {"noise256", 300, 200, 256, Noise},
    {"noise16", 123, 77, 16, [](int32_t x, int32_t y) { return Noise(x, y) % 16; }},
    {"noise2", 101, 33, 2, [](int32_t x, int32_t y) { return Noise(x, y) % 2; }},
    {"flat", 333, 222, 256, [](int32_t, int32_t) { return 255; }},
    {"bands", 257, 130, 256, [](int32_t, int32_t y) { return y / 10 * 19 % 256; }},
    {"bands16", 77, 45, 16, [](int32_t x, int32_t y) { return (x / 9 + y / 5) % 16; }},
    // White with lines and filled blocks, as a course draws.
    {"course", 401, 301, 256,
     [](int32_t x, int32_t y) {
       // Lines are tested before the block, so they run across it.
       if ((x - 2 * y) % 97 == 0 || y % 50 == 0) return 0;
       if (x > 100 && x < 180 && y > 60 && y < 140) return (x + y) % 8 < 2 ? 100 : 231;
       return 255;
     }},
    {"one", 1, 1, 256, [](int32_t, int32_t) { return 100; }},
    {"narrow", 7, 5, 256, [](int32_t x, int32_t y) { return x * 5 + y; }},
    {"runs", 1001, 3, 256, [](int32_t x, int32_t y) { return x < 600 + y ? 3 : 200; }},
};

// colors must be at least 2, or the division by colors - 1 fails. Green rises by one with each
// entry, so all colours differ and a mixed-up index shows in the decoded picture.
CColorPalette PaletteOf(int32_t colors) {
  if (colors == 256) return GetPalette();
  CColorPalette palette(colors);
  for (int32_t i = 0; i < colors; ++i)
    palette.Add(CColor(uint8_t(i * 255 / (colors - 1)), uint8_t(40 + i), uint8_t(200 - 3 * i)));
  return palette;
}

// Feeds the encoder from a source and keeps its output in memory. Only a reference to the source
// is held, so the source must outlive the writer; the table entries do.
class CSourceGif : public CGIFWriter {
 public:
  CSourceGif(const CSource& source, const CColorPalette& palette) : CGIFWriter(palette), m_source(source) {}
  std::vector<uint8_t> bytes;

 protected:
  int32_t GetPixelIndex(int32_t x, int32_t y) override { return m_source.pixel(x, y); }
  bool WriteBytes(const uint8_t* data, size_t count) override {
    bytes.insert(bytes.end(), data, data + count);
    return true;
  }

 private:
  const CSource& m_source;
};

// Lowest byte first: 401 is stored as 145, 1, 0, 0. The cast to unsigned comes before the shift.
void Put32(std::vector<uint8_t>& out, int32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

bool WriteFile(const char* path, const std::vector<uint8_t>& data) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // fclose is evaluated first so that the file is closed even after a short write. It also
  // flushes, so its failure means lost data.
  return std::fclose(f) == 0 && ok;
}

bool WriteBmp(const CSource& source, const CColorPalette& palette, const char* path) {
  const int32_t bits = GetDibBitsPerPixel(source.colors);
  const int32_t stride = CDibPixels::GetStride(source.width, bits);
  std::vector<uint8_t> rows(size_t(stride) * size_t(source.height));
  for (int32_t y = 0; y < source.height; ++y)
    for (int32_t x = 0; x < source.width; ++x) {
      const int32_t perByte = 8 / bits;
      // The leftmost pixel takes the highest bits of its byte: with 4 bits, x = 8 goes to the
      // upper half of byte 4 and x = 9 to the lower. OR-ing works because rows starts out zeroed,
      // which also leaves the padding at zero.
      rows[size_t(y * stride + x / perByte)] |=
          uint8_t(source.pixel(x, y) << ((perByte - 1 - x % perByte) * bits));
    }
  const CDibPixels pixels{rows.data(), source.width, source.height, bits, stride};
  // The tool's paths are plain ASCII.
  return SaveBmpFile(std::wstring(path, path + std::strlen(path)), pixels, palette);
}

bool Run(int argc, char** argv) {
  if (argc != 5) return false;
  const CSource* source = nullptr;
  for (const CSource& s : kSources)
    if (std::strcmp(s.name, argv[2]) == 0) source = &s;
  if (!source) return false;
  const CColorPalette palette = PaletteOf(source->colors);

  std::vector<uint8_t> expected;
  Put32(expected, source->width);
  Put32(expected, source->height);
  Put32(expected, source->colors);
  for (int32_t i = 0; i < source->colors; ++i) {
    const CColor c = palette.GetColor(i);
    expected.insert(expected.end(), {c.red, c.green, c.blue});
  }
  for (int32_t y = 0; y < source->height; ++y)
    for (int32_t x = 0; x < source->width; ++x) expected.push_back(uint8_t(source->pixel(x, y)));
  // EXPECTED is written before the format is looked at, so it can exist even when the run fails.
  if (!WriteFile(argv[4], expected)) return false;

  if (std::strcmp(argv[1], "gif") == 0) {
    CSourceGif gif(*source, palette);
    // OUT is created only after encoding has succeeded.
    return gif.Write(source->width, source->height) && WriteFile(argv[3], gif.bytes);
  }
  return std::strcmp(argv[1], "bmp") == 0 && WriteBmp(*source, palette, argv[3]);
}

}  // namespace

int main(int argc, char** argv) {
  if (Run(argc, argv)) return 0;
  std::fprintf(stderr, "image_tool: %s failed\n", argc > 2 ? argv[2] : "(no source)");
  return 1;
}
