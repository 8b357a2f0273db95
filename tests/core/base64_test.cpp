/*
 * Checks the Base64 encoder and decoder against fixed texts and against each other. The fixed
 * cases pin down padding, line width and what the decoder skips. The two random tests then encode
 * generated bytes, disturb or split the text, and expect the same bytes back; their fixed seeds
 * make a failure repeatable.
 */
#include "core/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The cast keeps the low eight bits of each number, so zero bytes and bytes above 0x7F occur too.
std::string RandomBytes(size_t n, std::mt19937& random) {
  std::string s(n, '\0');
  for (char& c : s) c = char(random());
  return s;
}

std::string WithoutLineBreaks(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

// The width counts characters of text, and 0 means no breaks. 48 bytes fill one line of 64 exactly
// and get no trailing break; a 49th starts a new line. Padding is not counted: with width 3,
// "abcd" ends in the five characters "jZA==".
TEST(Base64, EncodesWithPaddingAndLineBreaks) {
  const std::string b48(48, 'x'), b49(49, 'x');
  const std::string line48 = "eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4";
  struct Case {
    std::string bytes;
    int width;
    std::string text;
  } const cases[] = {
      {"", 64, ""},
      {"abc", 64, "YWJj"},
      {"ab", 64, "YWI="},
      {"a", 64, "YQ=="},
      {std::string("\xFF\xFE\x00", 3), 64, "//4A"},
      {b48, 64, line48},
      {b49, 64, line48 + "\r\neA=="},
      {b49, 0, line48 + "eA=="},
      {"abcdef", 4, "YWJj\r\nZGVm"},
      // Lines that split groups; padding follows the last line unchecked.
      {"abcdef", 3, "YWJ\r\njZG\r\nVm"},
      {"abcd", 3, "YWJ\r\njZA=="},
      {"abcde", 1, "Y\r\nW\r\nJ\r\nj\r\nZ\r\nG\r\nU="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes, width " << c.width);
    EXPECT_EQ(Base64EncodeString(c.bytes, c.width), c.text);
    EXPECT_EQ(Base64Encode(c.bytes.data(), c.bytes.size(), c.width), c.text);
  }
}

// Every length up to 2000: lines stay within the width, only the last line
// may be shorter, and the text decodes back.
TEST(Base64, LinesNeverExceedTheWidth) {
  std::mt19937 random(7);
  const std::string data = RandomBytes(2000, random);
  // 64 is a multiple of four, so padding still fits the line here: 47 bytes give 63 characters and
  // one "=". Length 0 gives a single empty line and leaves the loop at once.
  for (size_t n = 0; n <= data.size(); n++) {
    std::string text = Base64Encode(data.data(), n, 64);
    size_t start = 0;
    for (;;) {
      size_t end = text.find("\r\n", start);
      size_t length = (end == std::string::npos ? text.size() : end) - start;
      ASSERT_LE(length, 64u) << n;
      if (end == std::string::npos) break;
      ASSERT_EQ(length, 64u) << n;
      start = end + 2;
    }
    ASSERT_EQ(WithoutLineBreaks(text), Base64Encode(data.data(), n, 0)) << n;
    ASSERT_EQ(Base64Decode(text), data.substr(0, n)) << n;
  }
}

// Padding is skipped like any other foreign character and does not end the data. Leftover bits
// short of a byte are dropped: "YQ" holds 12 bits and gives one byte, while the last Z of "YWJjZ"
// holds only 6 and gives none.
TEST(Base64, DecodingSkipsWhatIsNotInTheAlphabet) {
  struct Case {
    std::string text;
    std::string bytes;
  } const cases[] = {
      {"", ""},
      {"YWJj", "abc"},
      {"YW\r\nJj", "abc"},
      {" Y W\tJ j ", "abc"},
      {"> YWJj\r\n> ZGVm", "abcdef"},
      {"YQ==", "a"},
      {"YQ", "a"},
      {"=Y=W=J=j=", "abc"},
      {"YWJjZ", "abc"},
      // High bit ignored: 0xD9 is 'Y' and 0xC1 is 'A'.
      {"\xD9WJj", "abc"},
      {"\xC1\xC1\xC1\xC1", std::string(3, '\0')},
      {"!@#$%^&*()", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes);
  }
}

// Skipped characters at random places, also inside groups of four.
TEST(Base64, DecodesTextWithJunkAnywhere) {
  std::mt19937 random(11);
  // The junk must stay outside the alphabet even without its high bit: 0xBD becomes "=" and 0x80
  // becomes zero.
  const char junk[] = "\r\n =>\t\x80\xBD";
  for (int round = 0; round < 300; round++) {
    std::string data = RandomBytes(random() % 400, random);
    std::string text = Base64EncodeString(data, int(random() % 3) * 32);
    std::string noisy;
    for (char c : text) {
      while (random() % 5 == 0) noisy += junk[random() % (sizeof junk - 1)];
      // A set high bit must not change what a letter decodes to, and a line break so marked is
      // still skipped.
      noisy += (random() % 7 == 0) ? char(c | 0x80) : c;
    }
    ASSERT_EQ(Base64Decode(noisy), data) << noisy;
  }
}

}  // namespace
