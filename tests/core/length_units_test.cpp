/*
 * Checks how lengths held as whole tenths of an inch become text, and how typed text becomes such
 * lengths. One table drives FormatLength, and another drives ParseLength twice, first as written
 * and then with a minus put in front. The last test joins both directions: it formats a length,
 * parses the result, and formats and parses once more. Expected texts for FormatLength go through
 * InLocale, so the table holds whichever decimal separator is in force, while the parser's table
 * spells out both "." and ",".
 */
#include "core/length_units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/regional_settings.h"

// The unit words are those of the program's own texts: the inch sign, "in",
// "inch", "inches", "''", the foot sign, "ft", "foot", "feet", "yd", "cm", "m"
// and their plurals.
namespace {

// Failure messages go to a narrow stream, so a character outside ASCII, such as a full-width digit
// or a prime sign, is shown as "?".
std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += c < 128 ? char(c) : '?';
  return out;
}

// Expected texts are written with "." and compared in the locale's separator.
std::wstring InLocale(std::wstring text) {
  // The parameter is a copy, so the table's literals stay untouched. A text without "." comes back
  // unchanged, which is why whole numbers and signs can take the same path.
  for (wchar_t& c : text)
    if (c == L'.') c = GetDecimalSeparator();
  return text;
}

TEST(FormatLength, RoundsToEachUnit) {
  struct Case {
    int32_t length;
    LengthUnit unit;
    // Asks for the unit's name after the number: 3937 in metres gives "10 m" with it and "10"
    // without.
    bool withSuffix;
    const wchar_t* expected;
  };
  // Halves round away from zero: -35 is -3.5 inches and shows as -4". Yards are taken from inches
  // that are already rounded: 35984 becomes 3598 in, or 99.94 yd, and shows 99.9, while 35985
  // becomes 3599 in, or 99.97 yd, and shows 100. A zero part is left out of feet and inches, so 60
  // is 6" and 1195 is 10', but a length of 0 still needs a text and gives 0'. The magnitude of
  // INT32_MIN does not fit in int32_t, so its sign cannot be removed by negating in 32 bits.
  const Case cases[] = {
      {-35, kUnitInches, true, L"-4\""},
      {5, kUnitInches, true, L"1\""},
      {4, kUnitInches, false, L"0"},
      {1234, kUnitInches, false, L"123"},
      // Feet and inches always write their own words, suffix or not.
      {0, kUnitFeetAndInches, true, L"0'"},
      {60, kUnitFeetAndInches, true, L"6\""},
      {1260, kUnitFeetAndInches, true, L"10'6\""},
      {1266, kUnitFeetAndInches, true, L"10'7\""},
      {1194, kUnitFeetAndInches, false, L"9'11\""},
      {1195, kUnitFeetAndInches, true, L"10'"},
      {-1266, kUnitFeetAndInches, true, L"-10'7\""},
      // Whole feet round half up from the rounded inches: 125 in, 126 in.
      {1254, kUnitFeet, true, L"10'"},
      {1255, kUnitFeet, true, L"11'"},
      {360, kUnitYards, true, L"1 yd"},
      {378, kUnitYards, true, L"1.1 yd"},
      {35984, kUnitYards, false, L"99.9"},
      {35985, kUnitYards, false, L"100"},
      {36000, kUnitYards, false, L"100"},
      {1266, kUnitFeetTenths, true, L"10.6'"},
      {1200, kUnitFeetTenths, true, L"10'"},
      {120000, kUnitFeetTenths, false, L"1000"},
      {3937, kUnitCentimetres, true, L"1000 cm"},
      {2, kUnitCentimetres, false, L"1"},
      {1, kUnitCentimetres, false, L"0"},
      {3937, kUnitMetres, false, L"10"},
      {3937, kUnitMetres, true, L"10 m"},
      {4000, kUnitMetres, false, L"10.2"},
      {39200, kUnitMetres, false, L"99.6"},
      {39370, kUnitMetres, false, L"100"},
      // Unknown codes write the sign only.
      {100, kUnitNone, true, L""},
      {-100, LengthUnit(8), true, L"-"},
      // The extremes of 32 bits neither overflow nor lose their sign.
      {INT32_MAX, kUnitCentimetres, false, L"545460846"},
      {INT32_MAX, kUnitMetres, false, L"5454608"},
      {INT32_MAX, kUnitYards, false, L"5965232"},
      {INT32_MIN, kUnitInches, false, L"-214748365"},
      {INT32_MIN, kUnitFeetAndInches, true, L"-17895697'1\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatLength(c.length, c.unit, c.withSuffix), InLocale(c.expected))
        << c.length << " in unit " << c.unit;
}

// A name brings its own leading space where one is wanted, as in " yd", so it can be put straight
// after the number, while the inch and foot signs have none. Feet and inches have no single name
// and give an empty one, as does a code outside the enumeration.
TEST(UnitNames, ComeFromTheFirstWordOfEachList) {
  struct Case {
    LengthUnit unit;
    const wchar_t* name;
    bool metric;
  };
  const Case cases[] = {
      {kUnitNone, L"", false},          {kUnitInches, L"\"", false},
      {kUnitFeetAndInches, L"", false}, {kUnitFeet, L"'", false},
      {kUnitYards, L" yd", false},      {kUnitFeetTenths, L"'", false},
      {kUnitCentimetres, L" cm", true}, {kUnitMetres, L" m", true},
      {LengthUnit(8), L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUnitName(c.unit), c.name) << c.unit;
    EXPECT_EQ(IsMetricUnit(c.unit), c.metric) << c.unit;
  }
}

// If a later registration could replace an earlier one, "5 ft" would read as 5 metres here.
// Nothing in the test takes the registration back, so tests that run after it in the same process
// must also hold with it in place.
TEST(UnitNames, FirstRegistrationOfAWordWins) {
  // Every feet word is known already, and metres keep their own name.
  RegisterUnitNames(kUnitMetres, 2021);
  int32_t length = 0;
  LengthUnit unit = kUnitNone;
  EXPECT_EQ(ParseLength(L"5 ft", length, &unit), kLengthWithUnit);
  // Five feet are 5 * 120 tenths of an inch.
  EXPECT_EQ(length, 600);
  EXPECT_EQ(unit, kUnitFeet);
  EXPECT_EQ(GetUnitName(kUnitMetres), L" m");
}

// The meaning of length depends on result. A plain integer is the number itself, a plain decimal
// is in hundredths ("12.5" gives 1250), and a length with a unit is in tenths of an inch ("10 in"
// gives 100). Refused text gives 0 and kUnitNone.
struct ParseCase {
  const wchar_t* text;
  LengthParse result;
  int32_t length;
  LengthUnit unit;
};

// Values are rounded once, at the end: "5 ft 6.25 in" is 600 + 62.5 and gives 663, and "3 cm" is
// 11.81 tenths of an inch and gives 12. The limit applies to the scaled value, not to the number
// typed: 21474836.47 is exactly INT32_MAX hundredths and is read, while one hundredth more is
// refused. Likewise 17895697 ft is 2147483640 tenths, which leaves room for 0.7 in but not for 1
// in.
const ParseCase kParseCases[] = {
    {L"12", kPlainInteger, 12, kUnitNone},
    {L"12,5", kPlainDecimal, 1250, kUnitNone},
    {L"12.5", kPlainDecimal, 1250, kUnitNone},
    {L"", kPlainInteger, 0, kUnitNone},
    {L"  \t ", kPlainInteger, 0, kUnitNone},
    {L"- 12 ", kPlainInteger, -12, kUnitNone},
    {L"12.", kPlainInteger, 12, kUnitNone},
    {L"0.005", kPlainDecimal, 1, kUnitNone},
    {L"0.004", kPlainDecimal, 0, kUnitNone},
    {L"1.23456", kPlainDecimal, 123, kUnitNone},
    {L"1.2.", kPlainDecimal, 120, kUnitNone},
    {L"12 34", kNotALength, 0, kUnitNone},
    {L"1.2.3", kNotALength, 0, kUnitNone},
    {L"1,2,3", kNotALength, 0, kUnitNone},
    // Feet, then inches in any of three forms.
    {L"5 ft 6 in", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5 ft 6", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5 ft 6.5", kLengthWithUnit, 665, kUnitFeetAndInches},
    {L"5 ft 6.25 in", kLengthWithUnit, 663, kUnitFeetAndInches},
    {L"5ft", kLengthWithUnit, 600, kUnitFeet},
    {L"-5 ft 6 in", kLengthWithUnit, -660, kUnitFeetAndInches},
    {L"5'6\"", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5' 6''", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5\x2032 6\x2033", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5 Feet 6 INCHES", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5 ft. 6 in.", kLengthWithUnit, 660, kUnitFeetAndInches},
    {L"5.5 ft", kLengthWithUnit, 660, kUnitFeet},
    {L"5 ft 6 ft", kNotALength, 0, kUnitNone},
    {L"5 ft 6 ft 7", kNotALength, 0, kUnitNone},
    {L"5 ft 6 cm", kNotALength, 0, kUnitNone},
    {L"5 ft x", kNotALength, 0, kUnitNone},
    {L"5 ft 6 in 7", kNotALength, 0, kUnitNone},
    {L"10 in", kLengthWithUnit, 100, kUnitInches},
    {L"10\"", kLengthWithUnit, 100, kUnitInches},
    {L"1.25 in", kLengthWithUnit, 13, kUnitInches},
    {L"3 cm", kLengthWithUnit, 12, kUnitCentimetres},
    {L"-3 cm", kLengthWithUnit, -12, kUnitCentimetres},
    {L"2 yd", kLengthWithUnit, 720, kUnitYards},
    {L"2 yd x", kNotALength, 0, kUnitNone},
    {L"2.5 m", kLengthWithUnit, 984, kUnitMetres},
    {L"furlongs", kNotALength, 0, kUnitNone},
    {L"12 furlongs", kNotALength, 0, kUnitNone},
    // Full-width digits, words, comma and minus.
    {L"\xFF11\xFF12", kPlainInteger, 12, kUnitNone},
    {L"\xFF11\xFF12\xFF0C\xFF15", kPlainDecimal, 1250, kUnitNone},
    {L"\xFF0D\xFF15\xFF46\xFF54", kLengthWithUnit, -600, kUnitFeet},
    // Numbers at and beyond 32 bits are read exactly or refused, never wrapped.
    {L"2147483647", kPlainInteger, INT32_MAX, kUnitNone},
    {L"-2147483647", kPlainInteger, -INT32_MAX, kUnitNone},
    {L"2147483648", kNotALength, 0, kUnitNone},
    {L"99999999999999999999", kNotALength, 0, kUnitNone},
    {L"21474836.47", kPlainDecimal, INT32_MAX, kUnitNone},
    {L"21474836.48", kNotALength, 0, kUnitNone},
    {L"30000000.5", kNotALength, 0, kUnitNone},
    {L"1.000000000", kPlainDecimal, 100, kUnitNone},
    {L"1.0000000000", kNotALength, 0, kUnitNone},
    {L"1.0000000000001", kNotALength, 0, kUnitNone},
    {L"50000 m", kLengthWithUnit, 19685039, kUnitMetres},
    {L"-50000 m", kLengthWithUnit, -19685039, kUnitMetres},
    {L"6000000 m", kNotALength, 0, kUnitNone},
    {L"2147483647 ft", kNotALength, 0, kUnitNone},
    {L"17895697 ft 0.7", kLengthWithUnit, INT32_MAX, kUnitFeetAndInches},
    {L"17895697 ft 1", kNotALength, 0, kUnitNone},
};

TEST(ParseLength, ReadsNumbersAndUnitWords) {
  for (const ParseCase& c : kParseCases) {
    // The outputs start with a value no case expects, so a path that returns without setting them
    // is noticed. This matters most for refused text, which must still reset both.
    int32_t length = 4711;
    LengthUnit unit = LengthUnit(4711);
    EXPECT_EQ(ParseLength(c.text, length, &unit), c.result) << Narrow(c.text);
    EXPECT_EQ(length, c.length) << Narrow(c.text);
    EXPECT_EQ(unit, c.unit) << Narrow(c.text);
    // The unit argument may be left out, and neither the result nor the length may depend on it.
    int32_t alone = 4711;
    EXPECT_EQ(ParseLength(c.text, alone), c.result) << Narrow(c.text);
    EXPECT_EQ(alone, c.length) << Narrow(c.text);
  }
}

// Reuses the table to show that the sign is applied after rounding: "5 ft 6.25 in" gives 663, so
// with a minus it must give -663, not -662. The empty text takes part too, so a minus alone reads
// as the plain integer 0.
TEST(ParseLength, MinusNegatesExactly) {
  for (const ParseCase& c : kParseCases) {
    const std::wstring text(c.text);
    // Texts with a minus of their own, ASCII or full-width, are left out because a second one
    // would be put before it. Refused texts have no value to negate.
    if (c.result == kNotALength || text.find_first_of(L"-\xFF0D") != std::wstring::npos) continue;
    int32_t length = 0;
    LengthUnit unit = kUnitNone;
    EXPECT_EQ(ParseLength(L"-" + text, length, &unit), c.result) << Narrow(c.text);
    // Negating the expected length cannot overflow, since the largest one in the table is
    // INT32_MAX.
    EXPECT_EQ(length, -c.length) << Narrow(c.text);
    EXPECT_EQ(unit, c.unit) << Narrow(c.text);
  }
}

TEST(ParseLength, LongTextsEndWithoutDeepRecursion) {
  std::wstring text;
  // Builds 100000 pairs of number and unit. A parser that called itself for each pair would nest
  // that deep and could exhaust the stack before it refused the text.
  for (int i = 0; i < 100000; ++i) text += L"1ft";
  int32_t length = 1;
  EXPECT_EQ(ParseLength(text, length), kNotALength);
  EXPECT_EQ(length, 0);
}

// What is shown reads back as a length within the unit's rounding, and shows
// the same again.
TEST(LengthUnits, ShownLengthsReadBack) {
  // The tolerance is half of the last step shown, plus what an earlier rounding to inches can add.
  // Whole feet allow 60 + 5 tenths of an inch. Yards allow 18 + 5 while tenths are shown and 180 +
  // 5 once they are dropped.
  struct Case {
    LengthUnit unit;
    int32_t tolerance;  // tenths of an inch
    int32_t wholeFrom;  // yards and metres drop their tenths from 100
    int32_t wholeTolerance;
  };
  const Case cases[] = {
      {kUnitInches, 5, INT32_MAX, 0},     {kUnitFeetAndInches, 5, INT32_MAX, 0},
      {kUnitFeet, 65, INT32_MAX, 0},      {kUnitYards, 23, 36000, 185},
      {kUnitFeetTenths, 6, INT32_MAX, 0}, {kUnitCentimetres, 2, INT32_MAX, 0},
      {kUnitMetres, 22, 39370, 199},
  };
  for (const Case& c : cases) {
    // The step of 13 shares no factor with 10, so the values run through all last digits and meet
    // the rounding limits from both sides, for negative lengths as well.
    for (int32_t v = -50000; v <= 50000; v += 13) {
      const std::wstring shown = FormatLength(v, c.unit, true);
      int32_t read = 0;
      // The unit read is not compared with c.unit, because the text may not tell them apart:
      // tenths of a foot read back as kUnitFeet, and a length under one foot shown in feet and
      // inches reads back as kUnitInches.
      LengthUnit unit = kUnitNone;
      ASSERT_EQ(ParseLength(shown, read, &unit), kLengthWithUnit) << Narrow(shown);
      const int32_t tolerance = std::abs(v) < c.wholeFrom ? c.tolerance : c.wholeTolerance;
      EXPECT_LE(std::abs(read - v), tolerance) << Narrow(shown) << " from " << v;
      int32_t again = 0;
      // Rounding may move a length once but not again: the value read from the first text must
      // survive another round trip unchanged, or a length would drift each time it was shown and
      // read back.
      ParseLength(FormatLength(read, c.unit, true), again);
      EXPECT_EQ(again, read) << Narrow(shown) << " from " << v;
    }
  }
}

}  // namespace
