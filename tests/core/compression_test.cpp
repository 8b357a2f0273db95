/*
 * Checks CompressString and UncompressString as a pair on a container made of a 3-byte length,
 * high byte first, followed by a zlib stream. The helpers build inputs that are the same on every
 * run, so exact bytes and repeated results can be compared. Some tests go from source to container
 * and back at both levels, with and without a dictionary. Others alter the length, the stream or
 * the dictionary of a good container and expect a false return. Since the codec keeps its states
 * between calls, one test also mixes settings and failures in a fixed order of calls.
 */
#include "core/compression.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Reads two digits at a time and ignores an odd last one. The result may hold zero bytes, so
// "0000" becomes a string of length 2.
std::string FromHex(const char* hex) {
  std::string s;
  for (const char* p = hex; p[0] && p[1]; p += 2) s.push_back(char(std::stoi(std::string(p, 2), nullptr, 16)));
  return s;
}

// The fixed seed makes a failure repeatable. Such bytes hardly compress, so the container comes
// out about as long as the source.
std::string RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 random(seed);
  std::string s(n, '\0');
  for (char& c : s) c = char(random());
  return s;
}

// Text-like data that compresses well, with long and short repeats.
std::string Repetitive(size_t n) {
  // Starts "shape 0 at 0", "shape 1 at 7". A shorter result is a prefix of a longer one, so text
  // of one size finds its matches in a dictionary of another.
  std::string s;
  for (size_t i = 0; s.size() < n; i++) s += "shape " + std::to_string(i % 97) + " at " + std::to_string(i * 7 % 1000) + "\n";
  s.resize(n);
  return s;
}

// Empty sources give the smallest stream of each header kind; the bytes
// were made with Python's zlib 1.2.13. Even a 1-byte dictionary is flagged.
TEST(Compression, EmptySourceGivesTheExactStream) {
  struct Case {
    bool best;
    const char* dictionary;
    const char* container;
  } const cases[] = {
      {true, "", "000000" "78da030000000001"},
      {false, "", "000000" "789c030000000001"},
      {true, "x", "000000" "78f900790079030000000001"},
      {false, "x", "000000" "78bb00790079030000000001"},
      {false, "xy", "000000" "78bb016b00f2030000000001"},
      {true, "dictionary", "000000" "78f916c00437030000000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.best ? "best, " : "default, ") + "dictionary \"" + c.dictionary + "\"");
    // The junk shows that an empty result really replaces what the output string held.
    std::string container, back = "junk";
    ASSERT_TRUE(CompressString("", container, c.best, c.dictionary));
    EXPECT_EQ(container, FromHex(c.container));
    EXPECT_TRUE(UncompressString(container, back, c.dictionary));
    EXPECT_EQ(back, "");
  }
}

TEST(Compression, RoundTripsAtBothLevelsWithAndWithoutDictionary) {
  const std::string dictionary = Repetitive(5000);
  // The zero byte would be lost if a source were handled as a C string. The 3000 bytes are a
  // prefix of the dictionary, and the source ending in "edit" contains it whole.
  const std::string sources[] = {"", "a", std::string(1, '\0'), Repetitive(3000), dictionary + "edit",
                                 RandomBytes(70000, 1), Repetitive(300000)};
  for (const std::string& source : sources) {
    for (bool best : {false, true}) {
      for (const std::string& dict : {std::string(), dictionary}) {
        SCOPED_TRACE(testing::Message() << source.size() << " bytes, best " << best << ", dictionary " << dict.size());
        std::string container, back;
        ASSERT_TRUE(CompressString(source, container, best, dict));
        // The casts to uint8_t keep bytes from 0x80 up from turning negative. 300000 is 0x0493E0,
        // so its container starts 04 93 E0.
        EXPECT_EQ(size_t(uint8_t(container[0])) << 16 | size_t(uint8_t(container[1])) << 8 | uint8_t(container[2]),
                  source.size());
        EXPECT_TRUE(UncompressString(container, back, dict));
        EXPECT_EQ(back, source);
      }
    }
  }
}

// Results must not depend on what the kept states did before.
TEST(Compression, KeptStatesAreResetBetweenCalls) {
  const std::string source = Repetitive(20000);
  const std::string dictionary = Repetitive(4000);
  std::string first, between, again, back;
  ASSERT_TRUE(CompressString(source, first, true, ""));
  ASSERT_TRUE(CompressString(source, between, false, dictionary));
  ASSERT_TRUE(CompressString(source, again, true, ""));
  // Both calls had the same arguments, but the one between them used another level and a
  // dictionary. Any setting carried over would change these bytes.
  EXPECT_EQ(again, first);
  EXPECT_NE(between, first);

  // A failed decompression halfway through a stream leaves nothing behind.
  EXPECT_FALSE(UncompressString(first.substr(0, first.size() / 2), back, ""));
  EXPECT_FALSE(UncompressString(between, back, ""));
  ASSERT_TRUE(UncompressString(first, back, ""));
  EXPECT_EQ(back, source);
}

// Small and large sources, the large one filling its room in several
// steps, and a length far beyond what the stream holds.
TEST(Compression, ContainerMustHoldExactlyTheStatedLength) {
  for (size_t size : {size_t{1000}, size_t{65536}, size_t{300000}}) {
    const std::string source = Repetitive(size);
    std::string container;
    ASSERT_TRUE(CompressString(source, container, true, ""));
    // With -1 the stream holds a byte more than stated, with 1 a byte less. The last delta makes
    // the stated length 0xFFFFFF whatever the size.
    for (long delta : {-1L, 0L, 1L, 0xFFFFFFL - long(size)}) {
      SCOPED_TRACE(testing::Message() << size << " bytes, stated " << delta << " more");
      std::string changed = container;
      size_t length = size_t(long(source.size()) + delta);
      changed[0] = char(length >> 16);
      changed[1] = char(length >> 8);
      changed[2] = char(length);
      std::string back;
      EXPECT_EQ(UncompressString(changed, back, ""), delta == 0);
      if (delta == 0) {
        EXPECT_EQ(back, source);
      }
    }
  }
}

TEST(Compression, DictionaryMustMatchTheStream) {
  // The source begins with the whole dictionary, so a stream made with it leans on it heavily.
  const std::string source = Repetitive(2000) + "changed";
  const std::string d = Repetitive(2000);
  struct Case {
    const char* what;
    std::string madeWith;
    std::string offered;
    bool ok;
  } const cases[] = {
      {"dictionary stream, none offered", d, "", false},
      {"dictionary stream, same offered", d, d, true},
      {"dictionary stream, another offered", d, d + "x", false},
      {"plain stream, dictionary offered", "", d, false},
      {"plain stream, none offered", "", "", true},
      {"1-byte dictionary", "q", "q", true},
      {"2-byte dictionary", "qr", "qr", true},
      {"2-byte dictionary, none offered", "qr", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string container, back;
    ASSERT_TRUE(CompressString(source, container, false, c.madeWith));
    EXPECT_EQ(UncompressString(container, back, c.offered), c.ok);
    if (c.ok) {
      EXPECT_EQ(back, source);
    }
  }
}

TEST(Compression, DamagedContainersFail) {
  std::string container, back;
  ASSERT_TRUE(CompressString(Repetitive(5000), container, true, ""));
  std::string flipped = container;
  flipped[flipped.size() / 2] ^= 0x55;
  std::string badChecksum = container;
  badChecksum.back() ^= 1;
  // In order: no length field, a cut one, a length with no stream, a stream of one byte, a changed
  // byte midway, a wrong checksum and a missing last byte. A stated length of 0 does not excuse
  // the missing stream.
  const std::string cases[] = {"", FromHex("0000"), FromHex("000000"), FromHex("00000178"), flipped, badChecksum,
                               container.substr(0, container.size() - 1)};
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(damaged.size());
    EXPECT_FALSE(UncompressString(damaged, back, ""));
  }
}

TEST(Compression, RefusesSourcesTheLengthFieldCannotHold) {
  std::string container, back;
  std::string largest((1u << 24) - 1, 'z');
  ASSERT_TRUE(CompressString(largest, container, false, ""));
  EXPECT_EQ(container.substr(0, 3), FromHex("ffffff"));
  ASSERT_TRUE(UncompressString(container, back, ""));
  EXPECT_EQ(back.size(), largest.size());
  // One byte more makes the length 16777216, or 0x1000000, which needs a fourth byte. The call has
  // to refuse it, not store 000000.
  largest.push_back('z');
  EXPECT_FALSE(CompressString(largest, container, false, ""));
}

}  // namespace
