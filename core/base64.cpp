#include "core/base64.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12 bits, laid out in memory as the first or
// the second half of a group's four characters, so that a group is two
// lookups OR-ed into one store on any byte order.
struct CPairTable {
  uint32_t first[4096];
  uint32_t second[4096];
  CPairTable() : first(), second() {
    for (int v = 0; v < 4096; v++) {
      const char low[4] = {kAlphabet[v >> 6], kAlphabet[v & 63], 0, 0};
      const char high[4] = {0, 0, kAlphabet[v >> 6], kAlphabet[v & 63]};
      std::memcpy(&first[v], low, 4);
      std::memcpy(&second[v], high, 4);
    }
  }
};

const CPairTable& PairTable() {
  static const CPairTable table;
  return table;
}

// The value of every byte of text with its high bit ignored, or -1 for
// bytes outside the alphabet, which the decoder skips.
struct CSextetTable {
  int8_t value[256];
  constexpr CSextetTable() : value() {
    for (int c = 0; c < 256; c++) {
      value[c] = -1;
      for (int i = 0; i < 64; i++)
        if (kAlphabet[i] == (c & 0x7F)) value[c] = int8_t(i);
    }
  }
};
constexpr CSextetTable kSextets;

// For whole groups of four characters: the bits that the character at each
// place of a group sets in the group's three bytes, laid out as those bytes
// lie in memory, so that four entries OR-ed together are the group's bytes on
// any byte order. The fourth byte flags a character outside the alphabet.
struct CGroupTable {
  uint32_t at[4][256];
  uint32_t invalid;
  CGroupTable() : at(), invalid() {
    const uint8_t flag[4] = {0, 0, 0, 0x80};
    std::memcpy(&invalid, flag, 4);
    for (int c = 0; c < 256; c++) {
      for (int place = 0; place < 4; place++) {
        uint8_t bytes[4] = {0, 0, 0, 0x80};
        if (kSextets.value[c] >= 0) {
          uint32_t v = uint32_t(kSextets.value[c]) << (18 - 6 * place);
          bytes[0] = uint8_t(v >> 16);
          bytes[1] = uint8_t(v >> 8);
          bytes[2] = uint8_t(v);
          bytes[3] = 0;
        }
        std::memcpy(&at[place][c], bytes, 4);
      }
    }
  }
};

const CGroupTable& GroupTable() {
  static const CGroupTable table;
  return table;
}

// Decodes whole groups without a branch per group and checks them once at the
// end; false when one of the characters is not in the alphabet, and then the
// bytes written are garbage for the caller to overwrite. Each group writes
// four bytes, the last of which the next group overwrites.
bool DecodeGroups(const CGroupTable& table, const uint8_t* in, char* out, int groups) {
  uint32_t all = 0;
  for (int g = 0; g < groups; g++, in += 4, out += 3) {
    uint32_t v = table.at[0][in[0]] | table.at[1][in[1]] | table.at[2][in[2]] | table.at[3][in[3]];
    all |= v;
    std::memcpy(out, &v, 4);
  }
  return (all & table.invalid) == 0;
}

// Character i of the text without line breaks, read bit by bit: used only at
// the ends of lines that split a group and for the final, partial group.
char CharAt(const uint8_t* in, size_t length, size_t i) {
  size_t k = i * 6 / 8;
  uint32_t word = uint32_t(in[k]) << 8 | (k + 1 < length ? in[k + 1] : 0);
  return kAlphabet[(word >> (10 - i * 6 % 8)) & 63];
}

// Writes characters first..last-1 of the text without line breaks.
char* EncodeRange(const uint8_t* in, size_t length, size_t first, size_t last, char* out) {
  size_t i = first;
  while (i < last && i % 4 != 0) *out++ = CharAt(in, length, i++);
  size_t groups = (last - i) / 4;
  size_t whole = length / 3 - i / 4;
  if (groups > whole) groups = whole;
  const CPairTable& table = PairTable();
  const uint8_t* s = in + i / 4 * 3;
  auto encodeGroup = [&table](const uint8_t* group, char* chars) {
    uint32_t v = uint32_t(group[0]) << 16 | uint32_t(group[1]) << 8 | group[2];
    uint32_t four = table.first[v >> 12] | table.second[v & 0xFFF];
    std::memcpy(chars, &four, 4);
  };
  // Four groups a round: the loop overhead is a good part of the cost.
  size_t g = 0;
  for (; g + 4 <= groups; g += 4, s += 12, out += 16) {
    encodeGroup(s, out);
    encodeGroup(s + 3, out + 4);
    encodeGroup(s + 6, out + 8);
    encodeGroup(s + 9, out + 12);
  }
  for (; g < groups; g++, s += 3, out += 4) encodeGroup(s, out);
  i += groups * 4;
  while (i < last) *out++ = CharAt(in, length, i++);
  return out;
}
}  // namespace

std::string Base64Encode(const void* bytes, size_t length, int width) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  size_t chars = length / 3 * 4 + (length % 3 ? length % 3 + 1 : 0);
  size_t padding = (3 - length % 3) % 3;
  size_t line = width > 0 ? size_t(width) : chars;
  size_t breaks = chars > 0 && width > 0 ? (chars - 1) / line : 0;
  std::string text(chars + 2 * breaks + padding, '=');
  char* out = text.data();
  for (size_t first = 0; first < chars; first += line) {
    if (first > 0) {
      *out++ = '\r';
      *out++ = '\n';
    }
    size_t last = chars - first < line ? chars : first + line;
    out = EncodeRange(in, length, first, last, out);
  }
  // The padding, already in place, follows the last line without a break check.
  return text;
}

std::string Base64EncodeString(const std::string& bytes, int width) {
  return Base64Encode(bytes.data(), bytes.size(), width);
}

std::string Base64Decode(const std::string& text) {
  const CGroupTable& table = GroupTable();
  const uint8_t* in = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* end = in + text.size();
  // One byte more than the bits can fill, for the four-byte stores of groups.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  char* out = bytes.data();
  uint32_t bits = 0;
  int count = 0;
  while (in < end) {
    // Between groups: skip line breaks, then take a whole line of 64 or a
    // single group at once when they are clean; anything else goes through
    // the bit accumulator one character at a time.
    if (count == 0) {
      if (kSextets.value[*in] < 0) {
        in++;
        continue;
      }
      if (end - in >= 64 && DecodeGroups(table, in, out, 16)) {
        in += 64;
        out += 48;
        continue;
      }
      if (end - in >= 4 && DecodeGroups(table, in, out, 1)) {
        in += 4;
        out += 3;
        continue;
      }
    }
    int value = kSextets.value[*in++];
    if (value < 0) continue;
    bits = bits << 6 | uint32_t(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      *out++ = char(bits >> count);
    }
  }
  bytes.resize(size_t(out - bytes.data()));
  return bytes;
}
