// Our container and Base64 codecs against raw zlib and OpenSSL on the same
// bytes. Pairs are named NAME/ours and NAME/peer (see scripts/bench).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/base64.h"
#include "core/compression.h"
#include "core/serial.h"

namespace {

// 1,048,576 bytes, used by both sides of each pair so that their byte rates compare directly.
const size_t kSize = size_t(1) << 20;

// Shape-like records: an id, a placement chaining from the last one, a few
// path points with small deltas, flags, a colour, a label and a note.
const std::string& SerialInput() {
  // Built once, on first use, and shared by the compression benchmarks. The fixed seed gives the
  // same bytes on every run of one build.
  static const std::string data = [] {
    std::mt19937 random(1101);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const char* labels[] = {"1", "2a", "Start", "Finish", "12", "Weave", "A-frame", "Tunnel"};
    // The empty note stands twice among five, so about two records in five carry none.
    const wchar_t* notes[] = {L"", L"", L"Handler side", L"Wing left", L"\u00e9cart"};
    COutSerial out(kSize + 4096);
    CPoint at(1200, 900);
    // GetData copies, so the size is looked at once per batch of records.
    do {
      for (int record = 0; record < 1000; record++) {
        int32_t type = 300 + 10 * pick(0, 12), angle = pick(0, 3599), colour = pick(0, 120);
        bool flag = pick(0, 1) == 1;
        std::string label = labels[pick(0, 7)];
        std::wstring note = notes[pick(0, 4)];
        out.SerializeInt(&type);
        // Each placement lies at most 240 units from the last on either axis and is held within
        // 4000 by 3000, so neighbouring records hold similar values, as a compressor would like.
        at = CPoint(std::clamp(at.x + pick(-240, 240), 0, 4000), std::clamp(at.y + pick(-240, 240), 0, 3000));
        out.SerializePoint(&at);
        out.SerializeShort(&angle);
        out.SerializeByte(&colour);
        out.SerializeBool(&flag);
        out.SerializeString(&label);
        out.SerializeWideString(&note);
        for (int n = pick(0, 12); n > 0; n--) {
          CPoint p(at.x + pick(-60, 60), at.y + pick(-60, 60));
          out.SerializePoint(&p);
        }
        out.EndRecord();
      }
    } while (out.GetData().size() < kSize);
    std::string bytes = out.GetData();
    // Trims to exactly kSize, perhaps in the middle of a record; that does no harm, as nothing
    // here reads the records back.
    bytes.resize(kSize);
    return bytes;
  }();
  return data;
}

// Input for the Base64 pairs, with its own fixed seed; each byte is the low eight bits of one
// random number.
const std::string& RandomInput() {
  static const std::string data = [] {
    std::mt19937 random(1102);
    std::string bytes(kSize, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
  }();
  return data;
}

const Bytef* Bytes(const std::string& s) { return reinterpret_cast<const Bytef*>(s.data()); }

void Compress_Ours(benchmark::State& state) {
  // Fetched before the loop, so building the data isn't timed.
  const std::string& source = SerialInput();
  std::string container;
  for (auto _ : state) {
    bool ok = CompressString(source, container, true, "");
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

void Compress_Peer(benchmark::State& state) {
  const std::string& source = SerialInput();
  // compressBound gives the largest size the output can reach, so compress2 can't run out of room.
  std::vector<Bytef> dest(compressBound(uLong(source.size())));
  for (auto _ : state) {
    // Holds the room on the way in and the written size on the way out, so it must be set afresh
    // for each pass; otherwise the next pass would see only the last result's size as its room.
    uLongf length = uLongf(dest.size());
    int status = compress2(dest.data(), &length, Bytes(source), uLong(source.size()), 9);
    benchmark::DoNotOptimize(status);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

void Uncompress_Ours(benchmark::State& state) {
  std::string container, result;
  CompressString(SerialInput(), container, true, "");
  for (auto _ : state) {
    bool ok = UncompressString(container, result, "");
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

void Uncompress_Peer(benchmark::State& state) {
  std::string container;
  // The peer unpacks a container made by our own compressor, so both sides work on the same
  // compressed bytes.
  CompressString(SerialInput(), container, true, "");
  std::vector<Bytef> dest(kSize);
  for (auto _ : state) {
    uLongf length = uLongf(dest.size());
    // zlib expects a bare stream, so the first three bytes of the container are skipped and taken
    // off the length too.
    int status = uncompress(dest.data(), &length, Bytes(container) + 3, uLong(container.size() - 3));
    benchmark::DoNotOptimize(status);
  }
  // Counts the unpacked bytes, as the other side does, not the smaller compressed size.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

// Ours writes the course file's lines of 64; OpenSSL's block form has none.
void Base64Encode_Ours(benchmark::State& state) {
  const std::string& bytes = RandomInput();
  for (auto _ : state) {
    std::string text = Base64Encode(bytes.data(), bytes.size(), 64);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

void Base64Encode_Peer(benchmark::State& state) {
  const std::string& bytes = RandomInput();
  // 1,048,576 bytes are 349,525 groups of three and one byte over. That makes 349,526 groups of
  // four characters, 1,398,104 in all, and one more for the closing zero: exactly the 1,398,105
  // reserved.
  std::vector<unsigned char> text(kSize / 3 * 4 + 5);
  for (auto _ : state) {
    int length = EVP_EncodeBlock(text.data(), Bytes(bytes), int(bytes.size()));
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

// Ours decodes the text with its line breaks, which OpenSSL's block form
// would refuse; it gets the same text without them.
void Base64Decode_Ours(benchmark::State& state) {
  // Encoded outside the loop, so only decoding is timed.
  const std::string text = Base64EncodeString(RandomInput(), 64);
  for (auto _ : state) {
    std::string bytes = Base64Decode(text);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

void Base64Decode_Peer(benchmark::State& state) {
  const std::string text = Base64EncodeString(RandomInput(), 0);
  // EVP_DecodeBlock writes three bytes for every four characters, padding included: 1,398,104
  // characters give 1,048,578 bytes, two more than the source, so kSize alone would be too small.
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  for (auto _ : state) {
    int length = EVP_DecodeBlock(bytes.data(), Bytes(text), int(text.size()));
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
}

}  // namespace

// Both sides of a pair use the same time unit, so their results can be read side by side; the
// compression pair is shown in milliseconds, the others in microseconds.
BENCHMARK(Compress_Ours)->Name("compress_1MB/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Compress_Peer)->Name("compress_1MB/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(Uncompress_Ours)->Name("uncompress_1MB/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Uncompress_Peer)->Name("uncompress_1MB/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(Base64Encode_Ours)->Name("base64_encode_1MB/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Base64Encode_Peer)->Name("base64_encode_1MB/peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(Base64Decode_Ours)->Name("base64_decode_1MB/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(Base64Decode_Peer)->Name("base64_decode_1MB/peer")->Unit(benchmark::kMicrosecond);
