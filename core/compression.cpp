#include "core/compression.h"

#include <algorithm>

#define ZLIB_CONST
#include <zlib.h>

namespace {
// The 3-byte length field holds at most 2^24 - 1.
const size_t kSourceLimit = size_t(1) << 24;
// The version the container was defined with; zlib checks only its major digit.
const char kZlibVersion[] = "1.2.1";

// Set up on first use, then only reset, so that every edit's undo step does
// not rebuild the states and the output area.
struct CKeptCodecs {
  z_stream deflater{};
  z_stream inflater{};
  bool deflaterReady = false;
  bool inflaterReady = false;
  std::string area;

  ~CKeptCodecs() {
    if (deflaterReady) deflateEnd(&deflater);
    if (inflaterReady) inflateEnd(&inflater);
  }
};

CKeptCodecs& Kept() {
  static CKeptCodecs kept;
  return kept;
}

const Bytef* Bytes(const std::string& s) { return reinterpret_cast<const Bytef*>(s.data()); }
}  // namespace

bool CompressString(const std::string& source, std::string& result, bool best,
                    const std::string& dictionary) {
  if (source.size() >= kSourceLimit) return false;
  CKeptCodecs& kept = Kept();
  z_stream& z = kept.deflater;
  int level = best ? Z_BEST_COMPRESSION : Z_DEFAULT_COMPRESSION;
  if (!kept.deflaterReady) {
    if (deflateInit_(&z, level, kZlibVersion, int(sizeof(z_stream))) != Z_OK) return false;
    kept.deflaterReady = true;
  } else if (deflateReset(&z) != Z_OK) {
    return false;
  }
  if (deflateParams(&z, level, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // zlib flags even a 1-byte dictionary in the header, so only an empty one
  // leaves the stream without; the reader treats empty as none as well.
  if (!dictionary.empty() &&
      deflateSetDictionary(&z, Bytes(dictionary), uInt(dictionary.size())) != Z_OK)
    return false;

  // Below 2^24 bytes, n * 101 stays within 32 bits.
  size_t n = source.size();
  size_t room = n * 101 / 100 + 20;
  if (kept.area.size() < room + 3) kept.area.resize(room + 3);
  Bytef* out = reinterpret_cast<Bytef*>(kept.area.data());
  out[0] = Bytef(n >> 16);
  out[1] = Bytef(n >> 8);
  out[2] = Bytef(n);
  z.next_in = Bytes(source);
  z.avail_in = uInt(n);
  z.next_out = out + 3;
  z.avail_out = uInt(room);
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return false;
  result.assign(kept.area.data(), 3 + size_t(z.total_out));
  return true;
}

bool UncompressString(const std::string& container, std::string& result,
                      const std::string& dictionary) {
  CKeptCodecs& kept = Kept();
  z_stream& z = kept.inflater;
  if (!kept.inflaterReady) {
    if (inflateInit_(&z, kZlibVersion, int(sizeof(z_stream))) != Z_OK) return false;
    kept.inflaterReady = true;
  } else if (inflateReset(&z) != Z_OK) {
    return false;
  }
  if (container.size() < 3) return false;

  const Bytef* in = Bytes(container);
  const size_t length = size_t(in[0]) << 16 | size_t(in[1]) << 8 | size_t(in[2]);
  z.next_in = in + 3;
  z.avail_in = uInt(container.size() - 3);
  // A damaged container may state up to 16 MiB: the room is made as the
  // stream fills it rather than all at once.
  size_t room = std::min(length, std::max<size_t>(size_t{1} << 16, container.size() * 8));
  result.assign(room, '\0');
  z.next_out = reinterpret_cast<Bytef*>(result.data());
  z.avail_out = uInt(room);
  bool dictionarySet = false;
  for (;;) {
    const int status = inflate(&z, Z_FINISH);
    if (status == Z_STREAM_END) break;
    if (status == Z_NEED_DICT && !dictionary.empty() && !dictionarySet) {
      if (inflateSetDictionary(&z, Bytes(dictionary), uInt(dictionary.size())) != Z_OK)
        return false;
      dictionarySet = true;
      continue;
    }
    // Out of room before the stated length: more room, and on.
    if ((status != Z_OK && status != Z_BUF_ERROR) || z.avail_out != 0 || room == length)
      return false;
    const size_t used = room;
    room = std::min(length, room * 2);
    result.resize(room);
    z.next_out = reinterpret_cast<Bytef*>(result.data()) + used;
    z.avail_out = uInt(room - used);
  }
  // A dictionary given is one the stream asked for.
  return dictionarySet == !dictionary.empty() && z.total_out == length;
}
