#include "core/length_units.h"

#include <map>

#include "core/geometry.h"
#include "core/regional_settings.h"

namespace {
std::map<LengthUnit, std::wstring>& Suffixes() {
  static std::map<LengthUnit, std::wstring> suffixes;
  return suffixes;
}

std::map<std::wstring, LengthUnit>& UnitsByWord() {
  static std::map<std::wstring, LengthUnit> units;
  return units;
}

// Full-width forms U+FF01..U+FF5E stand for their ASCII counterparts.
wchar_t Narrowed(wchar_t c) { return c >= 0xFF01 && c <= 0xFF5E ? wchar_t(c - 0xFEE0) : c; }

// ASCII and Latin-1 letters only, so that both legs agree whatever locale
// their C library runs in.
wchar_t Lowered(wchar_t c) {
  const bool upper = (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
  return upper ? wchar_t(c + 0x20) : c;
}

bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A unit word as it is looked up: lower case, without one final ".".
std::wstring WordKey(std::wstring word) {
  for (wchar_t& c : word) c = Lowered(Narrowed(c));
  if (!word.empty() && word.back() == L'.') word.pop_back();
  return word;
}

std::wstring Number(int64_t n) { return std::to_wstring(static_cast<long long>(n)); }

// "10" or "10.2" from a count of tenths.
std::wstring Tenths(int64_t t) {
  std::wstring text = Number(t / 10);
  if (t % 10 != 0) {
    text += GetDecimalSeparator();
    text += Number(t % 10);
  }
  return text;
}

void SkipBlanks(const std::wstring& s, size_t& i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
}

// magnitude / divisor rounded half up, with the sign put back afterwards:
// a typed "-" then always gives exactly the negated length.
int64_t Rounded(int64_t sign, int64_t magnitude, int64_t divisor) {
  return sign * ((magnitude + divisor / 2) / divisor);
}

// A number typed with a unit word is number x factor / (denominator x scale)
// tenths of an inch, rounded.
struct CUnitScale {
  LengthUnit unit;
  int64_t factor;
  int64_t denominator;
};
const CUnitScale kUnitScales[] = {
    {kUnitInches, 10, 1},          {kUnitFeet, 120, 1},        {kUnitYards, 360, 1},
    {kUnitCentimetres, 1000, 254}, {kUnitMetres, 100000, 254},
};

// Only a length that fits 32 bits is stored; the outputs keep 0 otherwise.
LengthParse Accept(LengthParse result, int64_t value, LengthUnit valueUnit, int32_t& length,
                   LengthUnit& unit) {
  if (value < INT32_MIN || value > INT32_MAX) return kNotALength;
  length = static_cast<int32_t>(value);
  unit = valueUnit;
  return result;
}

// Reads the text from position i. A feet word may be followed by inches;
// after one, another feet word makes no length, and stopping there keeps the
// recursion one level deep whatever the text.
LengthParse ParseFrom(const std::wstring& s, size_t i, bool afterFeet, int32_t& length,
                      LengthUnit& unit) {
  length = 0;
  unit = kUnitNone;
  SkipBlanks(s, i);
  int64_t sign = 1;
  if (i < s.size() && s[i] == L'-') {
    sign = -1;
    ++i;
    SkipBlanks(s, i);
  }

  // Typed numbers are 32-bit with a power-of-ten scale; one that does not fit
  // is refused rather than wrapped.
  int64_t v = 0;
  int64_t scale = 1;
  bool pointSeen = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      v = v * 10 + (s[i] - L'0');
      if (pointSeen) scale *= 10;
      if (v > INT32_MAX || scale > 1000000000) return kNotALength;
    } else if ((s[i] == L'.' || s[i] == L',') && !pointSeen) {
      pointSeen = true;
    } else {
      break;
    }
  }

  SkipBlanks(s, i);
  const size_t wordStart = i;
  while (i < s.size() && !IsBlank(s[i]) && !IsDigit(s[i])) ++i;
  const std::wstring word = WordKey(s.substr(wordStart, i - wordStart));
  SkipBlanks(s, i);
  const bool more = i < s.size();

  if (word.empty()) {
    // "12 34" is no length, not 12.
    if (more) return kNotALength;
    if (scale < 2) return Accept(kPlainInteger, sign * v, kUnitNone, length, unit);
    return Accept(kPlainDecimal, Rounded(sign, 100 * v, scale), kUnitNone, length, unit);
  }

  InitUnitNames();
  const auto found = UnitsByWord().find(word);
  if (found == UnitsByWord().end()) return kNotALength;
  const CUnitScale* unitScale = nullptr;
  for (const CUnitScale& u : kUnitScales)
    if (u.unit == found->second) unitScale = &u;
  if (!unitScale) return kNotALength;
  const int64_t value = Rounded(sign, unitScale->factor * v, unitScale->denominator * scale);
  if (!more) return Accept(kLengthWithUnit, value, unitScale->unit, length, unit);
  if (unitScale->unit != kUnitFeet || afterFeet) return kNotALength;

  int32_t rest = 0;
  LengthUnit restUnit = kUnitNone;
  int64_t inches = 0;
  switch (ParseFrom(s, i, true, rest, restUnit)) {
    case kPlainInteger:
      inches = 10 * int64_t{rest};
      break;
    case kPlainDecimal:
      inches = Rounded(rest < 0 ? -1 : 1, rest < 0 ? -int64_t{rest} : rest, 10);
      break;
    case kLengthWithUnit:
      if (restUnit != kUnitInches) return kNotALength;
      inches = rest;
      break;
    case kNotALength:
      return kNotALength;
  }
  return Accept(kLengthWithUnit, value + sign * inches, kUnitFeetAndInches, length, unit);
}
}  // namespace

std::wstring FormatLength(int32_t length, LengthUnit unit, bool withSuffix) {
  std::wstring text;
  // 64-bit: the roundings below add to the length and scale it by up to 254,
  // and the most negative length has no positive counterpart in 32 bits.
  int64_t v = length;
  if (v < 0) {
    text += L'-';
    v = -v;
  }
  const int64_t inches = (v + 5) / 10;
  const int64_t centimetres = (v * 254 + 500) / 1000;
  switch (unit) {
    case kUnitInches:
      text += Number(inches);
      break;
    case kUnitFeetAndInches: {
      const int64_t feet = (v + 5) / 120;
      const int64_t rest = inches - 12 * feet;
      const std::wstring feetName = GetUnitName(kUnitFeet);
      if (feet > 0 || rest == 0) text += Number(feet) + feetName;
      if (feet > 0 && rest > 0 && feetName != L"'") text += L' ';
      if (rest > 0) text += Number(rest) + GetUnitName(kUnitInches);
      return text;
    }
    case kUnitFeet:
      text += Number((inches + 6) / 12);
      break;
    case kUnitYards: {
      const int64_t t = (10 * inches + 18) / 36;
      text += t <= 999 ? Tenths(t) : Number(RoundDiv(inches, 36));
      break;
    }
    case kUnitFeetTenths:
      text += Tenths((v + 6) / 12);
      break;
    case kUnitCentimetres:
      text += Number(centimetres);
      break;
    case kUnitMetres: {
      const int64_t t = (centimetres + 5) / 10;
      text += t <= 999 ? Tenths(t) : Number(RoundDiv(centimetres, 100));
      break;
    }
    default:
      break;
  }
  if (withSuffix) text += GetUnitName(unit);
  return text;
}

LengthParse ParseLength(const std::wstring& text, int32_t& length, LengthUnit* unit) {
  std::wstring narrowed(text);
  for (wchar_t& c : narrowed) c = Narrowed(c);
  LengthUnit found = kUnitNone;
  const LengthParse result = ParseFrom(narrowed, 0, false, length, found);
  if (unit) *unit = found;
  return result;
}

std::wstring GetUnitName(LengthUnit unit) {
  InitUnitNames();
  const auto found = Suffixes().find(unit == kUnitFeetTenths ? kUnitFeet : unit);
  return found != Suffixes().end() ? found->second : std::wstring();
}

void InitUnitNames() {
  if (!Suffixes().empty()) return;
  RegisterUnitNames(kUnitInches, 2020);
  RegisterUnitNames(kUnitFeet, 2021);
  RegisterUnitNames(kUnitYards, 2022);
  RegisterUnitNames(kUnitCentimetres, 2023);
  RegisterUnitNames(kUnitMetres, 2024);
}

void RegisterUnitNames(LengthUnit unit, CLS::Id textId) {
  const std::wstring list = GetUiText(textId);
  size_t from = 0;
  while (from <= list.size()) {
    size_t end = list.find(L';', from);
    if (end == std::wstring::npos) end = list.size();
    const std::wstring word = list.substr(from, end - from);
    if (from == 0) {
      const bool sign = word == L"\"" || word == L"'";
      Suffixes().emplace(unit, sign || word.empty() ? word : L" " + word);
    }
    const std::wstring key = WordKey(word);
    if (!key.empty()) UnitsByWord().emplace(key, unit);
    from = end + 1;
  }
}

bool IsMetricUnit(LengthUnit unit) { return unit == kUnitCentimetres || unit == kUnitMetres; }

std::wstring FormatDistanceInUnits(int32_t length, bool metric, int32_t unit) {
  if (metric) return FormatLength(length, kUnitMetres, false);
  const bool suffix = unit == kUnitFeetAndInches || unit == kUnitFeet || unit == kUnitFeetTenths;
  return FormatLength(length, static_cast<LengthUnit>(unit), suffix);
}
