// Our GIF encoder against giflib, and our RLE8 encoder against ImageMagick's
// BMP3 RLE output, on one course-like 4000 x 4000 picture of the 256-colour
// palette. Pairs are named NAME/ours and NAME/peer (see scripts/bench); the
// size pairs report the counter "bytes".
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/gif_writer.h"
#include "core/rle_encoder.h"

namespace {

constexpr int32_t kSide = 4000;
constexpr uint8_t kWhite = 255, kBlack = 0, kGrey = 130;

// White ground with coordinate lines, obstacles in their colours with pale
// fills, hatched areas, thick paths and small black numbers, as a course
// export draws them.
const std::vector<uint8_t>& Picture() {
  static const std::vector<uint8_t> pixels = [] {
    std::vector<uint8_t> p(size_t(kSide) * kSide, kWhite);
    auto set = [&](int32_t x, int32_t y, uint8_t v) {
      if (x >= 0 && y >= 0 && x < kSide && y < kSide) p[size_t(y) * kSide + size_t(x)] = v;
    };
    auto disc = [&](int32_t cx, int32_t cy, int32_t r, uint8_t v) {
      for (int32_t y = -r; y <= r; ++y)
        for (int32_t x = -r; x <= r; ++x)
          if (x * x + y * y <= r * r) set(cx + x, cy + y, v);
    };
    for (int32_t i = 0; i < kSide; i += 400)
      for (int32_t j = 0; j < kSide; ++j) {
        set(i, j, kGrey);
        set(j, i, kGrey);
      }
    std::mt19937 random(1110);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(random); };
    const uint8_t colours[] = {100, 4, 20, 104, 120, 24, 60, 75, 110, 45};
    for (int32_t n = 0; n < 120; ++n) {
      const uint8_t colour = colours[n % 10], pale = uint8_t(colour + 131);
      const int32_t x = pick(100, 3700), y = pick(100, 3700), w = pick(40, 300), h = pick(20, 120);
      switch (n % 4) {
        case 0:  // a contact obstacle: pale fill, dark outline
          for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i)
              set(x + i, y + j, i < 4 || j < 4 || i >= w - 4 || j >= h - 4 ? colour : pale);
          break;
        case 1:  // an unusable area: diagonal cross-hatch
          for (int32_t j = 0; j < h * 2; ++j)
            for (int32_t i = 0; i < w; ++i)
              if ((i + j) % 8 == 0 || (i - j + 800) % 8 == 0) set(x + i, y + j, colour);
          break;
        case 2:  // a tyre
          disc(x, y, h / 2 + 10, colour);
          disc(x, y, h / 2, kWhite);
          break;
        default:  // a jump bar at an angle
          for (int32_t t = 0; t < w * 2; ++t) disc(x + t, y + t * h / (w * 2), 3, colour);
          break;
      }
      // Its number: a few strokes of a small black glyph.
      const int32_t nx = x - 30, ny = y - 40;
      for (int32_t s = 0; s < 20; ++s)
        if (pick(0, 2)) disc(nx + s % 4 * 4, ny + s / 4 * 5, 2, kBlack);
    }
    // The dog path: a thick curve across the course.
    for (int32_t t = 0; t < 40000; ++t) {
      const double a = t / 40000.0;
      disc(int32_t(200 + 3600 * a), int32_t(2000 + 1500 * std::sin(a * 12)), 4, 2);
    }
    return p;
  }();
  return pixels;
}

class CPictureGif : public CGIFWriter {
 public:
  CPictureGif() : CGIFWriter(GetPalette()) { bytes.reserve(size_t(1) << 22); }
  std::vector<uint8_t> bytes;

 protected:
  // As the bitmap surface reads its DIB section.
  int32_t GetPixelIndex(int32_t x, int32_t y) override { return m_pixels.GetIndex(x, y); }
  bool WriteBytes(const uint8_t* data, size_t count) override {
    bytes.insert(bytes.end(), data, data + count);
    return true;
  }

 private:
  const CDibPixels m_pixels{Picture().data(), kSide, kSide, 8, kSide};
};

size_t OurGif() {
  CPictureGif gif;
  if (!gif.Write(kSide, kSide)) return 0;
  return gif.bytes.size();
}

int CollectGif(GifFileType* file, const GifByteType* data, int count) {
  auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
  out->insert(out->end(), data, data + count);
  return count;
}

size_t PeerGif() {
  std::vector<uint8_t> out;
  out.reserve(size_t(1) << 22);
  int error = 0;
  GifFileType* file = EGifOpen(&out, CollectGif, &error);
  if (!file) return 0;
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i) {
    const CColor c = GetPalette().GetColor(i);
    colours[i] = GifColorType{c.red, c.green, c.blue};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours);
  bool ok = EGifPutScreenDesc(file, kSide, kSide, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(file, 0, 0, kSide, kSide, false, nullptr) == GIF_OK;
  // giflib takes non-const rows.
  std::vector<uint8_t> row(kSide);
  for (int32_t y = 0; ok && y < kSide; ++y) {
    std::memcpy(row.data(), Picture().data() + size_t(y) * kSide, kSide);
    ok = EGifPutLine(file, row.data(), kSide) == GIF_OK;
  }
  ok = EGifCloseFile(file, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  return ok ? out.size() : 0;
}

size_t OurRle() { return EncodeRle(CDibPixels{Picture().data(), kSide, kSide, 8, kSide}, nullptr); }

// ImageMagick's RLE8 pixel data of the same picture (its BMP3 file less the
// headers and colour table), or 0 when convert is missing or wrote no RLE8.
size_t PeerRle() {
  static const size_t size = [] {
    char folder[] = "/tmp/image_bench_XXXXXX";
    if (!mkdtemp(folder)) return size_t(0);
    const std::string ppm = std::string(folder) + "/in.ppm", bmp = std::string(folder) + "/out.bmp";
    std::FILE* f = std::fopen(ppm.c_str(), "wb");
    if (!f) return size_t(0);
    std::fprintf(f, "P6\n%d %d\n255\n", kSide, kSide);
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(kSide) * 3);
    for (int32_t y = 0; y < kSide; ++y) {
      rgb.clear();
      for (int32_t x = 0; x < kSide; ++x) {
        const CColor c = GetPalette().GetColor(Picture()[size_t(y) * kSide + size_t(x)]);
        rgb.insert(rgb.end(), {c.red, c.green, c.blue});
      }
      std::fwrite(rgb.data(), 1, rgb.size(), f);
    }
    std::fclose(f);
    // A palette image: from true colour ImageMagick would write 24 bits.
    const std::string command = "convert " + ppm + " -type Palette -compress RLE BMP3:" + bmp + " 2>/dev/null";
    size_t result = 0;
    std::vector<uint8_t> file;
    if (std::system(command.c_str()) == 0 && (f = std::fopen(bmp.c_str(), "rb"))) {
      uint8_t chunk[65536];
      size_t n;
      while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) file.insert(file.end(), chunk, chunk + n);
      std::fclose(f);
    }
    auto get32 = [&](size_t at) {
      return uint32_t(file[at]) | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t(file[at + 3]) << 24;
    };
    // Bit count 8 and BI_RLE8.
    if (file.size() > 54 && file[28] == 8 && get32(30) == 1) result = file.size() - get32(10);
    std::remove(ppm.c_str());
    std::remove(bmp.c_str());
    std::remove(folder);
    return result;
  }();
  return size;
}

template <size_t (*Encode)()>
void EncodeTime(benchmark::State& state) {
  Picture();
  for (auto _ : state) {
    if (Encode() == 0) state.SkipWithError("encoding failed");
  }
}

template <size_t (*Encode)()>
void EncodedSize(benchmark::State& state) {
  Picture();
  size_t bytes = 0;
  for (auto _ : state) bytes = Encode();
  if (bytes == 0) state.SkipWithError("encoding failed");
  state.counters["bytes"] = double(bytes);
}

BENCHMARK(EncodeTime<OurGif>)->Name("gif_encode/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTime<PeerGif>)->Name("gif_encode/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodedSize<OurGif>)->Name("gif_size/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodedSize<PeerGif>)->Name("gif_size/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodedSize<OurRle>)->Name("rle8_size/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodedSize<PeerRle>)->Name("rle8_size/peer")->Unit(benchmark::kMillisecond);

}  // namespace
