/*
 * Pins the serialised byte format from both sides: values written through COutSerial against
 * literal bytes, bytes read through CInSerial against values, then round trips. In the stream 31
 * ends a record and 30 escapes a literal 30 or 31; within strings 28 quotes a literal 28 or 29,
 * and an unquoted 29 ends the text. Points are stored as 16-bit differences from the previous
 * point, so a serial object carries state between calls and a reader must repeat the writer's
 * order. Reads at a record end or at the end of the data yield zeros until EndRecord moves on.
 */
#include "core/serial.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

// Comparing hex text makes a failure print readable bytes, such as "FE FF" for -2. The uint8_t
// cast matters where char is signed: 0xFE would shift as -2 and index digits with -1.
std::string Hex(const std::string& s) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[uint8_t(c) >> 4];
    out += digits[uint8_t(c) & 15];
  }
  return out;
}

// Each row writes to a fresh serial, so bytes is the complete output and a row's first point is a
// difference from (0, 0).
struct WriteCase {
  const char* what;
  std::function<void(COutSerial&)> write;
  std::string bytes;
};

TEST(Serial, WritesTheStoredByteForm) {
  // The serialise methods take a non-const pointer, as the same signature also reads, while the
  // captures of these lambdas are const; the local copy bridges the two.
  auto wideChar = [](uint16_t unit) { return [unit](COutSerial& s) { uint16_t u = unit; s.SerializeWideChar(&u); }; };
  auto integer = [](int32_t value, void (COutSerial::*op)(int32_t*)) {
    return [value, op](COutSerial& s) { int32_t v = value; (s.*op)(&v); };
  };
  // 7711 is 0x1E1F: its low byte 31 goes first and both bytes are reserved, giving 30 31 30 30.
  // Wide units split into 6-bit groups from the low end: 0x4E2D is 4, 0x38, 0x2D, written as F0+4,
  // 80+38, 80+2D in hex. Escaping is applied below string quoting, so a 30 inside a string becomes
  // 30 30 without a 28.
  const WriteCase cases[] = {
      {"short 7711 escapes both bytes", integer(7711, &COutSerial::SerializeShort), Bytes({30, 31, 30, 30})},
      {"short -2", integer(-2, &COutSerial::SerializeShort), Bytes({0xFE, 0xFF})},
      {"byte keeps the low 8 bits", integer(0x1234, &COutSerial::SerializeByte), Bytes({0x34})},
      {"byte 30", integer(30, &COutSerial::SerializeByte), Bytes({30, 30})},
      {"int little-endian, escaped", integer(0x1F1E0100, &COutSerial::SerializeInt), Bytes({0, 1, 30, 30, 30, 31})},
      {"int -1", integer(-1, &COutSerial::SerializeInt), Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
      {"bool true", [](COutSerial& s) { bool b = true; s.SerializeBool(&b); }, Bytes({1})},
      {"bool false", [](COutSerial& s) { bool b = false; s.SerializeBool(&b); }, Bytes({0})},
      {"record end", [](COutSerial& s) { s.EndRecord(); }, Bytes({31})},
      {"raw byte 31", [](COutSerial& s) { s.WriteEscapedByte(31); }, Bytes({30, 31})},
      {"raw byte 29 is not escaped", [](COutSerial& s) { s.WriteEscapedByte(29); }, Bytes({29})},
      {"wide U+00E9", wideChar(0x00E9), Bytes({0xC3, 0xA9})},
      {"wide U+4E2D uses the F0 lead", wideChar(0x4E2D), Bytes({0xF4, 0xB8, 0xAD})},
      {"wide U+20AC", wideChar(0x20AC), Bytes({0xF2, 0x82, 0xAC})},
      {"wide unit 30", wideChar(30), Bytes({30, 30})},
      {"wide unit 31", wideChar(31), Bytes({30, 31})},
      {"wide U+007F", wideChar(0x7F), Bytes({0x7F})},
      {"wide U+0080", wideChar(0x80), Bytes({0xC2, 0x80})},
      {"wide U+07FF", wideChar(0x7FF), Bytes({0xDF, 0xBF})},
      {"wide U+0800", wideChar(0x800), Bytes({0xF0, 0xA0, 0x80})},
      {"wide U+FFFF", wideChar(0xFFFF), Bytes({0xFF, 0xBF, 0xBF})},
      {"8-bit string of the reserved bytes",
       [](COutSerial& s) { std::string t = Bytes({28, 29, 30, 31}); s.SerializeString(&t); },
       Bytes({28, 28, 28, 29, 30, 30, 30, 31, 29})},
      {"empty 8-bit string", [](COutSerial& s) { std::string t; s.SerializeString(&t); }, Bytes({29})},
      {"wide string quotes 28 and 29",
       [](COutSerial& s) { std::wstring t = {L'a', 28, 29, 30}; s.SerializeWideString(&t); },
       Bytes({'a', 28, 28, 28, 29, 30, 30, 29})},
      {"points chain as deltas",
       [](COutSerial& s) {
         // The first point is stored whole, the second as (-10, 50), which is F6 FF 32 00 in
         // little-endian order.
         CPoint a(100, 200), b(90, 250);
         s.SerializePoint(&a);
         s.SerializePoint(&b);
       },
       Bytes({0x64, 0x00, 0xC8, 0x00, 0xF6, 0xFF, 0x32, 0x00})},
      {"point delta cut to 16 bits",
       [](COutSerial& s) {
         // The differences are 60000 and -60000, too large for a signed 16-bit field. Their low
         // halves are 0xEA60 and 0x15A0, and the reader must wrap its sum to get the point back.
         CPoint a(-30000, 30000), b(30000, -30000);
         s.SerializePoint(&a);
         s.SerializePoint(&b);
       },
       Bytes({0xD0, 0x8A, 0x30, 0x75, 0x60, 0xEA, 0xA0, 0x15})},
  };
  for (const WriteCase& c : cases) {
    COutSerial out(0);
    c.write(out);
    EXPECT_EQ(Hex(out.GetData()), Hex(c.bytes)) << c.what;
  }
}

// A check does its own reading and states its own expectations, with the serial placed at the
// first byte of the row.
struct ReadCase {
  const char* what;
  std::string bytes;
  std::function<void(CInSerial&)> check;
};

TEST(Serial, ReadsBackAndSignExtends) {
  // Bytes and shorts are sign-extended: 200 is 0xC8 and becomes 200 - 256 = -56. For wide units
  // bit 0x20 of the lead byte chooses between two and three bytes, so 0xE4 and 0xF4 both supply
  // the high digit 4, and continuation bytes that are missing count as zero. Several targets start
  // with a leftover value to show that a read replaces it.
  const ReadCase cases[] = {
      {"byte 200 is -56", Bytes({200}), [](CInSerial& s) { int32_t v = 0; s.SerializeByte(&v); EXPECT_EQ(v, -56); }},
      {"short 40000 is -25536", Bytes({0x40, 0x9C}),
       [](CInSerial& s) { int32_t v = 0; s.SerializeShort(&v); EXPECT_EQ(v, -25536); }},
      {"short 7711 through escapes", Bytes({30, 31, 30, 30}),
       [](CInSerial& s) { int32_t v = 0; s.SerializeShort(&v); EXPECT_EQ(v, 7711); }},
      {"any non-zero byte is true", Bytes({0x80}), [](CInSerial& s) { bool b = false; s.SerializeBool(&b); EXPECT_TRUE(b); }},
      {"int cut off by the end is completed with zeros", Bytes({1, 2}),
       [](CInSerial& s) { int32_t v = 0; s.SerializeInt(&v); EXPECT_EQ(v, 0x0201); }},
      {"escape as the last byte yields 0 and is consumed", Bytes({30}),
       [](CInSerial& s) { EXPECT_EQ(s.ReadEscapedByte(), 0); EXPECT_TRUE(s.AtRecordEnd()); }},
      {"8-bit string without terminator ends with the data", Bytes({'a', 'b', 28, 29}),
       [](CInSerial& s) { std::string t = "old"; s.SerializeString(&t); EXPECT_EQ(t, Bytes({'a', 'b', 29})); }},
      {"8-bit string with a quote at the end", Bytes({'a', 28}),
       [](CInSerial& s) { std::string t; s.SerializeString(&t); EXPECT_EQ(t, "a"); }},
      {"8-bit string ends at a record end, which stays", Bytes({'a', 'b', 31}),
       [](CInSerial& s) {
         std::string t;
         s.SerializeString(&t);
         EXPECT_EQ(t, "ab");
         EXPECT_TRUE(s.AtRecordEnd());
       }},
      {"wide string without terminator", Bytes({0xC3, 0xA9, 'x'}),
       [](CInSerial& s) { std::wstring t; s.SerializeWideString(&t); EXPECT_EQ(t, std::wstring({0xE9, L'x'})); }},
      {"wide string quoting", Bytes({28, 29, 28, 28, 'z', 29, 'q'}),
       [](CInSerial& s) {
         std::wstring t;
         s.SerializeWideString(&t);
         EXPECT_EQ(t, std::wstring({29, 28, L'z'}));
         // Reading 'q' next proves that the unquoted 29 was consumed along with the string, unlike
         // a record end, which a string leaves in place.
         EXPECT_EQ(s.ReadEscapedByte(), 'q');
       }},
      {"UTF-8 three-byte lead is read by bit 0x20", Bytes({0xE4, 0xB8, 0xAD}),
       [](CInSerial& s) { uint16_t u = 0; s.SerializeWideChar(&u); EXPECT_EQ(u, 0x4E2D); }},
      {"wide char cut off by a record end", Bytes({0xF4, 31}),
       [](CInSerial& s) { uint16_t u = 1; s.SerializeWideChar(&u); EXPECT_EQ(u, 0x4000); EXPECT_TRUE(s.AtRecordEnd()); }},
      {"far-apart points wrap back", Bytes({0xD0, 0x8A, 0x30, 0x75, 0x60, 0xEA, 0xA0, 0x15}),
       [](CInSerial& s) {
         CPoint a, b;
         s.SerializePoint(&a);
         s.SerializePoint(&b);
         EXPECT_EQ(a, CPoint(-30000, 30000));
         // For x the stored 0xEA60 is -5536 as a signed short; -30000 - 5536 = -35536, and
         // wrapping by 65536 gives 30000.
         EXPECT_EQ(b, CPoint(30000, -30000));
       }},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    CInSerial in(c.bytes);
    c.check(in);
  }
}

TEST(Serial, EveryWideUnitRoundTrips) {
  COutSerial out(0);
  // The counter is wider than the unit because a uint16_t would wrap at 0xFFFF and the loop would
  // not end.
  for (uint32_t c = 0; c <= 0xFFFF; c++) {
    uint16_t u = uint16_t(c);
    out.SerializeWideChar(&u);
  }
  CInSerial in(out.GetData());
  for (uint32_t c = 0; c <= 0xFFFF; c++) {
    uint16_t u = 0;
    // The units lie back to back without separators, so a read that takes one byte too many or too
    // few shifts what follows. The assertion then stops at the first mismatch instead of reporting
    // thousands.
    in.SerializeWideChar(&u);
    ASSERT_EQ(u, c);
  }
  EXPECT_TRUE(in.AtRecordEnd());
}

// A stream of one point, a record end and then the next record's int: every
// value kind read at the record end is zero and consumes nothing.
TEST(Serial, ReadingAtARecordEndGivesZeros) {
  COutSerial out(0);
  CPoint first(1234, -567);
  int32_t next = 7;
  out.SerializePoint(&first);
  out.EndRecord();
  out.SerializeInt(&next);
  const std::string data = out.GetData();

  struct Case {
    const char* kind;
    std::function<void(CInSerial&)> read;
  };
  // The numbers, flags and strings start with something other than the expected result, so a read
  // that left them untouched would fail. A point read here gets two zero differences and therefore
  // repeats the previous point rather than giving (0, 0).
  const Case cases[] = {
      {"int", [](CInSerial& s) { int32_t v = 9; s.SerializeInt(&v); EXPECT_EQ(v, 0); }},
      {"short", [](CInSerial& s) { int32_t v = 9; s.SerializeShort(&v); EXPECT_EQ(v, 0); }},
      {"byte", [](CInSerial& s) { int32_t v = 9; s.SerializeByte(&v); EXPECT_EQ(v, 0); }},
      {"bool", [](CInSerial& s) { bool v = true; s.SerializeBool(&v); EXPECT_FALSE(v); }},
      {"wide char", [](CInSerial& s) { uint16_t v = 9; s.SerializeWideChar(&v); EXPECT_EQ(v, 0); }},
      {"string", [](CInSerial& s) { std::string v = "x"; s.SerializeString(&v); EXPECT_EQ(v, ""); }},
      {"wide string", [](CInSerial& s) { std::wstring v = L"x"; s.SerializeWideString(&v); EXPECT_EQ(v, L""); }},
      {"point", [&](CInSerial& s) { CPoint v; s.SerializePoint(&v); EXPECT_EQ(v, first); }},
      {"raw byte", [](CInSerial& s) { EXPECT_EQ(s.ReadEscapedByte(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CInSerial in(data);
    CPoint p;
    in.SerializePoint(&p);
    ASSERT_TRUE(in.AtRecordEnd());
    c.read(in);
    // The second call shows that the first one did not step past the record end.
    c.read(in);
    EXPECT_TRUE(in.AtRecordEnd());
    // Only EndRecord passes the 31. The int that follows then has to be read whole, which would
    // fail had the earlier reads moved the position.
    in.EndRecord();
    EXPECT_FALSE(in.AtRecordEnd());
    int32_t v = 0;
    in.SerializeInt(&v);
    EXPECT_EQ(v, next);
    // The end of the data behaves like a record end.
    EXPECT_TRUE(in.AtRecordEnd());
    // For the point row this also shows that the previous point outlives EndRecord and the int
    // read between them.
    c.read(in);
    in.EndRecord();
    EXPECT_TRUE(in.AtRecordEnd());
  }
}

// An escape takes the next byte whatever it is; one left last in the data
// reads as 0 and consumes the data.
TEST(Serial, EscapesReadTheNextByteOrZeroAtTheEnd) {
  const struct {
    const char* what;
    std::string data;
    std::vector<int32_t> bytes;  // read one by one until the data ends
  } cases[] = {
      {"escaped record end", Bytes({30, 31, 7}), {31, 7}},
      {"escaped escape", Bytes({30, 30}), {30}},
      {"lone escape last", Bytes({5, 30}), {5, 0}},
      {"only an escape", Bytes({30}), {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CInSerial in(c.data);
    std::vector<int32_t> read;
    // AtDataEnd has to drive this loop: it differs from AtRecordEnd, which is also true in front
    // of an unescaped 31.
    while (!in.AtDataEnd()) {
      // In the first row the position is on the 30, so the 31 behind it must not be taken for a
      // record end.
      ASSERT_FALSE(in.AtRecordEnd());
      read.push_back(in.ReadEscapedByte());
    }
    EXPECT_EQ(read, c.bytes);
    EXPECT_TRUE(in.AtRecordEnd());
    EXPECT_EQ(in.ReadEscapedByte(), 0);
  }
}

TEST(Serial, EndRecordSkipsFieldsOfANewerWriter) {
  COutSerial out(0);
  // The extra ints consist of reserved bytes in both orders; extra1 is stored as 30 30 30 31 30 30
  // 30 31. A skip that searched for a bare 31 would stop inside it, so EndRecord has to step over
  // escape pairs as units.
  int32_t known = 5, extra1 = 0x1F1E1F1E, extra2 = 0x1E1F1E1F, following = 9;
  std::string extraText = Bytes({31, 30, 29, 28});
  out.SerializeInt(&known);
  out.SerializeInt(&extra1);
  out.SerializeInt(&extra2);
  out.SerializeString(&extraText);
  out.EndRecord();
  out.SerializeInt(&following);
  out.EndRecord();

  CInSerial in(out.GetData());
  int32_t v = 0;
  in.SerializeInt(&v);
  EXPECT_EQ(v, known);
  // Nothing has read the two extra ints or the text; this one call must discard them all and land
  // on the following record.
  in.EndRecord();
  in.SerializeInt(&v);
  EXPECT_EQ(v, following);
  in.EndRecord();
  EXPECT_TRUE(in.AtRecordEnd());

  // A record without its end stops at the end of the data, even after a lone escape.
  CInSerial cut(Bytes({1, 2, 30}));
  cut.EndRecord();
  EXPECT_TRUE(cut.AtRecordEnd());
  EXPECT_EQ(cut.ReadEscapedByte(), 0);
}

// Hostile data: deltas that always point the same way must wrap, not overflow.
TEST(Serial, LongRunsOfLargeDeltasStayDefined) {
  std::string data;
  for (int i = 0; i < 70000; i++) data += Bytes({0x00, 0x80, 0xFF, 0x7F});
  CInSerial in(data);
  CPoint p;
  for (int i = 0; i < 70000; i++) in.SerializePoint(&p);
  // 70000 * -32768 and 70000 * 32767, cut to 16 bits.
  EXPECT_EQ(p, CPoint(0, int16_t(uint16_t(uint32_t(70000) * 32767u))));
}

// Random sequences of every value kind, written and read back with one
// serialise routine, points chaining across records.
TEST(Serial, RandomRoundTripOfEveryKind) {
  // Only the field that kind selects is written and compared, though all of them are filled.
  struct Value {
    int kind = 0;
    int32_t number = 0;
    bool flag = false;
    uint16_t unit = 0;
    CPoint point;
    std::string text;
    std::wstring wide;
  };
  // The fixed seed repeats the same sequence on each run with the same standard library; the
  // distribution's results may differ between libraries.
  std::mt19937 random(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // Bytes and units near the reserved values come up often.
  auto someByte = [&]() { return pick(0, 3) == 0 ? pick(27, 32) : pick(0, 255); };
  // Besides the reserved values this favours the step from one to two bytes at 0x80 and lone
  // surrogates, which must pass as plain units.
  auto someUnit = [&]() {
    switch (pick(0, 3)) {
      case 0: return pick(27, 32);
      case 1: return pick(0x7E, 0x81);
      case 2: return pick(0xD800, 0xDFFF);
      default: return pick(0, 0xFFFF);
    }
  };
  std::vector<Value> values(20000);
  for (Value& v : values) {
    v.kind = pick(0, 8);
    // Bytes and shorts are read back sign-extended, so their numbers must stay in the signed
    // range: a byte of 200 would return as -56 and fail. Other kinds take all 32 bits.
    v.number = v.kind == 5 ? pick(-128, 127) : v.kind == 6 ? pick(-32768, 32767) : int32_t(random());
    v.flag = pick(0, 1) == 1;
    v.unit = uint16_t(someUnit());
    // Points are likewise limited to what 16-bit wrapping can restore; differences between
    // neighbours may still exceed that range.
    v.point = CPoint(pick(-32768, 32767), pick(-32768, 32767));
    for (int n = pick(0, 8); n > 0; n--) v.text.push_back(char(someByte()));
    for (int n = pick(0, 8); n > 0; n--) v.wide.push_back(wchar_t(someUnit()));
  }
  // Taking the common base CSerial lets the same switch write from v or read into it, depending on
  // the object passed, so both directions make identical calls.
  auto serialize = [](CSerial& s, Value& v) {
    switch (v.kind) {
      case 0: s.SerializePoint(&v.point); break;
      case 1: s.SerializeString(&v.text); break;
      case 2: s.SerializeWideString(&v.wide); break;
      case 3: s.SerializeWideChar(&v.unit); break;
      case 4: s.SerializeBool(&v.flag); break;
      case 5: s.SerializeByte(&v.number); break;
      case 6: s.SerializeShort(&v.number); break;
      case 7: s.SerializeInt(&v.number); break;
      default: s.EndRecord(); break;
    }
  };
  COutSerial out(16);
  EXPECT_FALSE(out.IsReading());
  for (Value& v : values) serialize(out, v);
  // Closes the last record, whatever kind the final value had. The reader relies on it for the two
  // checks after its loop.
  out.EndRecord();

  CInSerial in(out.GetData());
  EXPECT_TRUE(in.IsReading());
  for (size_t i = 0; i < values.size(); i++) {
    // A fresh Value keeps results of earlier reads from hiding one that stored nothing.
    Value read;
    read.kind = values[i].kind;
    serialize(in, read);
    const Value& v = values[i];
    switch (v.kind) {
      case 0: ASSERT_EQ(read.point, v.point) << i; break;
      case 1: ASSERT_EQ(read.text, v.text) << i; break;
      case 2: ASSERT_EQ(read.wide, v.wide) << i; break;
      case 3: ASSERT_EQ(read.unit, v.unit) << i; break;
      case 4: ASSERT_EQ(read.flag, v.flag) << i; break;
      case 5: case 6: case 7: ASSERT_EQ(read.number, v.number) << i; break;
      // A record end has no value to compare; a misplaced one shows up in the values after it.
      default: break;
    }
  }
  // The first check sees the closing 31, the second the end of the data behind it.
  EXPECT_TRUE(in.AtRecordEnd());
  in.EndRecord();
  EXPECT_TRUE(in.AtRecordEnd());
  EXPECT_EQ(in.ReadEscapedByte(), 0);
}

}  // namespace
