#pragma once
// Lengths are kept in tenths of an inch everywhere; these are the only
// routines that show one to the user or read one the user typed. The unit
// words are interface texts, so a translation changes what is shown and what
// is understood alike.
#include <cstdint>
#include <string>

#include "core/ui_text.h"

// The codes are stored in settings and course files; other values may come
// from there and are shown as no number at all.
enum LengthUnit : int32_t {
  kUnitNone = 0,
  kUnitInches = 1,
  kUnitFeetAndInches = 2,  // whole feet and whole inches as two parts
  kUnitFeet = 3,
  kUnitYards = 4,       // tenths of a yard below 100 yards, whole yards from 100
  kUnitFeetTenths = 5,  // tenths of a foot, with the feet word
  kUnitCentimetres = 6,
  kUnitMetres = 7,  // tenths of a metre below 100 m, whole metres from 100
};

// What ParseLength found.
enum LengthParse : int32_t {
  kNotALength = 0,
  kPlainInteger = 1,    // no unit word: the integer itself
  kPlainDecimal = 2,    // no unit word: the number in hundredths
  kLengthWithUnit = 3,  // tenths of an inch, with the unit typed
};

// The length, rounded to the unit, with the locale's decimal separator; with
// the suffix the unit's word follows. Feet and inches always carry their own
// two words.
std::wstring FormatLength(int32_t length, LengthUnit unit, bool withSuffix);

// A length as the length labels of shapes write it: in metres without a unit
// word on a metric course, else in the chosen unit, with its unit word only
// for the feet units (2, 3 and 5).
std::wstring FormatDistanceInUnits(int32_t length, bool metric, int32_t unit);

// Reads "12", "12,5", "3 cm", "5 ft 6 in", "5'6\"" and the like; full-width
// characters count as their ASCII forms, "." and "," both as the decimal
// point. The unit receives the unit typed (kUnitFeetAndInches for feet
// followed by inches), else kUnitNone; a null pointer asks for no unit.
// A number that does not fit 32 bits, or with more than nine decimals, is not
// a length; the length is 0 whenever the result is kNotALength.
LengthParse ParseLength(const std::wstring& text, int32_t& length, LengthUnit* unit = nullptr);

// The text shown after a number of the unit: the first of its words, with a
// blank in front unless it is the inch or foot sign. Tenths of a foot show the
// feet word; a unit without words gives "".
std::wstring GetUnitName(LengthUnit unit);

// Reads the unit words from their texts the first time it is called.
void InitUnitNames();
// Adds the ';'-separated words of the text as words of the unit; a word
// registered before keeps its first unit.
void RegisterUnitNames(LengthUnit unit, CLS::Id textId);

bool IsMetricUnit(LengthUnit unit);
