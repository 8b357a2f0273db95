// Writing and reading the course text file of a course with N real shapes
// against the floor of the same work: zlib at the file's level on the same
// serial bytes, then Base64 of them (OpenSSL's), without our header lines,
// line breaks, serial form or shapes. Pairs are named course_write_N and
// course_read_N, each /ours and /peer (see scripts/bench); the pair
// course_read_5000_over_1000 sets the read of 5,000 shapes against that of
// 1,000.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <memory>
#include <sstream>
#include <string>

#include "bench/bench_course.h"
#include "model/course.h"

namespace {

unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }
const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// One compressor and one decompressor for the run, reset before each use as
// ours are, so that the floor pays no stream set-up.
z_stream& Deflater() {
  static z_stream stream = [] {
    z_stream z{};
    deflateInit(&z, 9);
    return z;
  }();
  return stream;
}

z_stream& Inflater() {
  static z_stream stream = [] {
    z_stream z{};
    inflateInit(&z);
    return z;
  }();
  return stream;
}

// The serial bytes at level 9, as the file holds them, then in Base64.
std::string PackPeer(const std::string& serial) {
  z_stream& z = Deflater();
  deflateReset(&z);
  std::string packed(deflateBound(&z, uLong(serial.size())), '\0');
  z.next_in = const_cast<Bytef*>(Bytes(serial));
  z.avail_in = uInt(serial.size());
  z.next_out = Bytes(packed);
  z.avail_out = uInt(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  std::string text((packed.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(size_t(EVP_EncodeBlock(Bytes(text), Bytes(packed), int(packed.size()))));
  return text;
}

// Back from Base64, then inflated into bytes, which has the serial size.
bool UnpackPeer(const std::string& text, std::string& packed, std::string& bytes) {
  const int decoded = EVP_DecodeBlock(Bytes(packed), Bytes(text), int(text.size()));
  z_stream& z = Inflater();
  inflateReset(&z);
  // The decoder keeps the padding's zero bytes; inflate stops at the end of
  // the stream before them.
  z.next_in = Bytes(packed);
  z.avail_in = uInt(decoded);
  z.next_out = Bytes(bytes);
  z.avail_out = uInt(bytes.size());
  return inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == bytes.size();
}

void Write_Ours(benchmark::State& state, int32_t n) {
  const auto course = bench::MixedCourse(n);
  for (auto _ : state) {
    std::ostringstream out;
    course->WriteCourseText(out, false);
    benchmark::DoNotOptimize(out.tellp());
  }
}

void Write_Peer(benchmark::State& state, int32_t n) {
  const std::string serial = bench::MixedCourse(n)->Serialize(false);
  for (auto _ : state) benchmark::DoNotOptimize(PackPeer(serial));
}

// Each read goes into a new course, as opening a file does; only the read
// is timed.
void Read_Ours(benchmark::State& state, int32_t n) {
  std::ostringstream file;
  bench::MixedCourse(n)->WriteCourseText(file, false);
  const std::string text = file.str();
  for (auto _ : state) {
    state.PauseTiming();
    auto course = std::make_unique<CCourse>(L"Bench", L"");
    std::istringstream in(text);
    state.ResumeTiming();
    const bool read = course->ReadCourseText(in, false);
    state.PauseTiming();
    if (!read || int32_t(course->shapes.size()) != n) state.SkipWithError("the course did not read back");
    course.reset();
    state.ResumeTiming();
  }
}

void Read_Peer(benchmark::State& state, int32_t n) {
  const std::string serial = bench::MixedCourse(n)->Serialize(false);
  const std::string text = PackPeer(serial);
  std::string packed(text.size() / 4 * 3, '\0');
  std::string bytes(serial.size(), '\0');
  if (!UnpackPeer(text, packed, bytes) || bytes != serial) state.SkipWithError("no round trip");
  for (auto _ : state) benchmark::DoNotOptimize(UnpackPeer(text, packed, bytes));
}

const int kRegistered = [] {
  for (int32_t n : {10, 100, 1000, 5000}) {
    const std::string size = std::to_string(n);
    benchmark::RegisterBenchmark(("course_write_" + size + "/ours").c_str(), Write_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("course_write_" + size + "/peer").c_str(), Write_Peer, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("course_read_" + size + "/ours").c_str(), Read_Ours, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("course_read_" + size + "/peer").c_str(), Read_Peer, n)
        ->Unit(benchmark::kMicrosecond);
  }
  // Growth as a line of its own: the ratio is how much longer five times
  // the shapes take to read, which stays near 5 when reading is linear.
  benchmark::RegisterBenchmark("course_read_5000_over_1000/ours", Read_Ours, 5000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("course_read_5000_over_1000/peer", Read_Ours, 1000)
      ->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
