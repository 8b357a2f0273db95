/*
 * Reads, checks, steps and shows lengths that are stored as tenths of an inch but typed in
 * imperial or metric units. ComputeDistanceLimits derives both ranges and display formats when a
 * field is constructed, and reading and stepping work from that result. Typed text goes through
 * ReadDistance, which settles a bare number's unit by the range; Parse adds messages to the
 * outcome, and StepDistanceText moves it to a neighbouring step. SetValue remembers the text it
 * shows, so that Parse can return the exact stored length while that text stands.
 */
#include "toolkit/distance_controls.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/message_box.h"
#include "core/ui_text.h"

namespace {
// Whole centimetres as tenths of an inch.
int32_t CentimetresToLength(int64_t cm) { return int32_t((cm * 1000 + 127) / 254); }

// C++ division truncates toward zero, so -7 / 2 is -3; a remainder with differing signs takes off
// one more and gives -4.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int32_t RoundTowardZeroTo(int64_t value, int64_t step) { return int32_t(value - value % step); }

bool IsLength(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }
}  // namespace

CDistanceLimits ComputeDistanceLimits(int32_t minInches, int32_t maxInches, int32_t imperialStepInches,
                                      int32_t metricStepCm) {
  CDistanceLimits limits;
  limits.imperialMinimum = minInches * 10;
  limits.imperialMaximum = maxInches * 10;
  // Feet alone need both a step of at least a foot and a range reaching 150 feet; a step of 12
  // with a maximum of 1799 inches shows feet and inches.
  if (imperialStepInches >= 12 && maxInches >= 1800)
    limits.imperialFormat = kUnitFeet;
  else if (imperialStepInches > 5 || maxInches > 48)
    limits.imperialFormat = kUnitFeetAndInches;
  else
    limits.imperialFormat = kUnitInches;
  limits.metricFormat = metricStepCm >= 100 && maxInches >= 600 ? kUnitMetres : kUnitCentimetres;
  // The imperial limits rounded outward to whole metric steps (a step below
  // 1 cm counts as 1), in tenths of a millimetre: every length an imperial
  // course holds and every default the program gives stays within them.
  const int64_t stepCm = std::max(1, metricStepCm);
  int64_t minimumCm = FloorDiv(int64_t(minInches) * 254, stepCm * 100) * stepCm;
  if (minimumCm <= 0 && minInches > 0) {
    // A field that needs some length never takes none (a wing or a grid of
    // nothing): the finest length it shows, rounded down, instead.
    const int64_t shownCm = limits.metricFormat == kUnitMetres ? 10 : 1;
    // With a minimum of 1 inch and a 5 cm step, 254 / 500 rounds down to no steps at all; in whole
    // centimetres 254 / 100 gives 2 cm, stored as 8.
    minimumCm = std::max(shownCm, FloorDiv(int64_t(minInches) * 254, shownCm * 100) * shownCm);
  }
  limits.metricMinimum = CentimetresToLength(minimumCm);
  // Inches times 254 are tenths of a millimetre, and a step is stepCm * 100 of them. For 48 inches
  // and a 5 cm step, 12192 / 500 rounds up to 25 steps, or 125 cm, stored as 492 against the
  // imperial 480.
  limits.metricMaximum = CentimetresToLength(CeilDiv(int64_t(maxInches) * 254, stepCm * 100) * stepCm);
  return limits;
}

int32_t CDistanceLimits::Clamp(int32_t length, bool metric) const {
  return metric ? std::clamp(length, metricMinimum, metricMaximum)
                : std::clamp(length, imperialMinimum, imperialMaximum);
}

// The smaller minimum has to be looked for, because the metric one can be the larger: 10 cm (39)
// beside 1 inch (10).
bool CDistanceLimits::AcceptsEitherWay(int32_t length) const {
  return length >= std::min(imperialMinimum, metricMinimum) && length <= std::max(imperialMaximum, metricMaximum);
}

// A unit in the text decides whose limits apply, so 5 cm typed into an imperial field is judged by
// the metric range. With rangeCheck false the range still helps to choose the unit of a bare
// number, but a value outside it is valid.
CDistanceReading ReadDistance(const std::wstring& text, bool metricField, const CDistanceLimits& limits,
                              bool rangeCheck) {
  CDistanceReading reading;
  int32_t parsed = 0;
  LengthUnit unit = kUnitNone;
  const LengthParse kind = ParseLength(text, parsed, &unit);
  if (kind == kNotALength) return reading;
  int64_t value = parsed;
  if (kind == kLengthWithUnit) {
    reading.unit = unit;
  } else {
    const int64_t hundredths = kind == kPlainInteger ? int64_t(parsed) * 100 : parsed;
    const int64_t minimum = metricField ? limits.metricMinimum : limits.imperialMinimum;
    const int64_t maximum = metricField ? limits.metricMaximum : limits.imperialMaximum;
    reading.small = metricField ? (hundredths * 10 + 127) / 254 : (hundredths + 5) / 10;
    reading.smallUnit = metricField ? kUnitCentimetres : kUnitInches;
    reading.large = metricField ? (hundredths * 1000 + 127) / 254 : (hundredths * 12 + 5) / 10;
    reading.largeUnit = metricField ? kUnitMetres : kUnitFeet;
    // One bound for each is enough, since the large reading of a positive number exceeds the small
    // one. In an imperial field 5 reads as 50 or 600: limits 10 to 480 choose inches, 120 to 1200
    // choose feet, and 10 to 1200 leave it ambiguous.
    const bool smallFits = reading.small >= minimum;
    const bool largeFits = reading.large <= maximum;
    if (!largeFits && smallFits) {
      value = reading.small;
      reading.unit = reading.smallUnit;
    } else if (largeFits && !smallFits) {
      value = reading.large;
      reading.unit = reading.largeUnit;
    } else if (hundredths == 0) {
      // Zero is the same length in both units, so it does not count as ambiguous.
      value = 0;
      reading.unit = metricField ? limits.metricFormat : limits.imperialFormat;
    } else if ((rangeCheck && !smallFits && !largeFits) || !IsLength(reading.large)) {
      // Fits neither way, or the large reading is no length: the small one
      // is taken and the checks below judge it.
      value = reading.small;
      reading.unit = reading.smallUnit;
    } else {
      reading.result = CDistanceReading::kAmbiguous;
      return reading;
    }
  }
  const bool metric = IsMetricUnit(reading.unit);
  const int32_t minimum = metric ? limits.metricMinimum : limits.imperialMinimum;
  const int32_t maximum = metric ? limits.metricMaximum : limits.imperialMaximum;
  if (!IsLength(value)) {
    // Beyond any length: out of range when the range counts, else unread.
    reading.result = rangeCheck ? CDistanceReading::kOutOfRange : CDistanceReading::kNotALength;
    return reading;
  }
  reading.value = int32_t(value);
  reading.result = rangeCheck && (value < minimum || value > maximum) ? CDistanceReading::kOutOfRange
                                                                      : CDistanceReading::kValid;
  return reading;
}

std::wstring StepDistanceText(const std::wstring& text, bool up, bool metricField, const CDistanceLimits& limits,
                              int32_t imperialStepInches, int32_t metricStepCm) {
  // Reading without the range check lets a length beyond the limits be stepped, and the clamps
  // below bring it back. An ambiguous number still gives an empty result.
  const CDistanceReading reading = ReadDistance(text, metricField, limits, false);
  if (reading.result != CDistanceReading::kValid) return L"";
  if (IsMetricUnit(reading.unit)) {
    const int64_t step = std::max(1, metricStepCm);
    // Going back to whole centimetres first keeps the stored rounding from piling up: 100 cm is
    // held as 394, and 394 * 254 / 1000 is 100.08, so a 5 cm step up starts from 100 and reaches
    // 105.
    const int64_t cm = RoundDiv(int64_t(reading.value) * 254, 1000) + (up ? step : -step);
    const int32_t value = std::clamp(CentimetresToLength(RoundTowardZeroTo(cm, step)), limits.metricMinimum,
                                     limits.metricMaximum);
    return FormatLength(value, limits.metricFormat, true);
  }
  const int64_t step = int64_t(std::max(1, imperialStepInches)) * 10;
  const int64_t value = int64_t(reading.value) + (up ? step : -step);
  // The result lands on a multiple of the step: 37 inches stepped up by 12 is 490, which drops to
  // 480, or 48 inches.
  return FormatLength(std::clamp(RoundTowardZeroTo(value, step), limits.imperialMinimum, limits.imperialMaximum),
                      limits.imperialFormat, true);
}

CDistanceInput::CDistanceInput(int32_t minInches, int32_t maxInches, int32_t imperialStepInches,
                               int32_t metricStepCm, bool metric)
    : CSpinner(6, 9),
      m_limits(ComputeDistanceLimits(minInches, maxInches, imperialStepInches, metricStepCm)),
      m_imperialStep(imperialStepInches),
      m_metricStep(metricStepCm),
      m_value(m_limits.imperialMinimum),
      m_metric(metric) {}

void CDistanceInput::SetValue(int32_t length) {
  m_shownText = FormatLength(length, Format(), true);
  SetText(m_shownText);
  m_value = length;
}

bool CDistanceInput::GetValue(int32_t& length, bool report) { return Parse(length, report, nullptr, true); }

// The length is written only on success, while the unit is also set for text that fails, to
// kUnitNone when the number is ambiguous.
bool CDistanceInput::Parse(int32_t& length, bool report, LengthUnit* unit, bool rangeCheck) {
  const std::wstring text = GetText();
  if (!m_shownText.empty() && text == m_shownText) {
    // Untouched: the value itself, which may lie in the other system's range
    // when it came from a course of the other kind.
    if (unit) *unit = Format();
    if (!rangeCheck || m_limits.AcceptsEitherWay(m_value)) {
      length = m_value;
      return true;
    }
    if (report) ReportOutOfRange(m_metric);
    return false;
  }
  const CDistanceReading reading = ReadDistance(text, m_metric, m_limits, rangeCheck);
  if (unit) *unit = reading.unit;
  if (reading.result == CDistanceReading::kValid) {
    length = reading.value;
    return true;
  }
  if (!report) return false;
  if (reading.result == CDistanceReading::kNotALength) {
    ShowMessage(FormatUiText1(2561, text), MessageKind::Error);
  } else if (reading.result == CDistanceReading::kAmbiguous) {
    // Both readings are lengths: an ambiguous number fits the range both ways.
    ShowMessage(FormatUiText2(2572, FormatLength(int32_t(reading.small), reading.smallUnit, true),
                              FormatLength(int32_t(reading.large), reading.largeUnit, true)),
                MessageKind::Error);
  } else {
    ReportOutOfRange(IsMetricUnit(reading.unit));
    return false;
  }
  SelectAll();
  return false;
}

// Quotes the limits of the system the length was read in, so metric text in an imperial field is
// answered with metric limits.
void CDistanceInput::ReportOutOfRange(bool metric) {
  const LengthUnit format = metric ? m_limits.metricFormat : m_limits.imperialFormat;
  ShowMessage(FormatUiText2(2569, FormatLength(metric ? m_limits.metricMinimum : m_limits.imperialMinimum, format, true),
                            FormatLength(metric ? m_limits.metricMaximum : m_limits.imperialMaximum, format, true)),
              MessageKind::Error);
  SelectAll();
}

// An empty field gets the stored value back without a step. Stepping leaves m_shownText and
// m_value alone, so Parse reads the new text as if typed, unless it equals the shown one.
void CDistanceInput::Step(bool up) {
  const std::wstring text = GetText();
  if (text.empty()) {
    SetText(FormatLength(m_value, Format(), true));
    return;
  }
  const std::wstring stepped = StepDistanceText(text, up, m_metric, m_limits, m_imperialStep, m_metricStep);
  if (!stepped.empty()) SetText(stepped);
}

CUnitsControl::CUnitsControl(int32_t unitCode, bool fourthChoice, bool labelled)
    : m_label(GetUiText(2211)), m_list(false) {
  m_label.SetPriority(3);
  if (labelled) {
    SetSize(5, 1);
    SetCell(0, 0, &SpacerH7To14);
    SetCell(1, 0, &m_label);
    SetCell(2, 0, &SpacerH4);
    SetCell(3, 0, &m_list);
  } else {
    SetSize(2, 1);
    SetCell(0, 0, &m_list);
  }
  // SetUnits and GetUnits translate by list position, so they depend on this order, and the items
  // must be there before the selection is made.
  for (CLS::Id id = 2212; id <= (fourthChoice ? 2215 : 2214); ++id) m_list.AddItem(GetUiText(id));
  SetUnits(unitCode);
}

void CUnitsControl::SetUnits(int32_t unitCode) {
  m_list.SetSelection(unitCode == kUnitFeetAndInches ? 0 : unitCode == kUnitFeetTenths ? 1 : unitCode == kUnitFeet ? 2 : 3);
}

int32_t CUnitsControl::GetUnits() const {
  switch (m_list.GetSelection()) {
    case 0: return kUnitFeetAndInches;
    case 1: return kUnitFeetTenths;
    case 2: return kUnitFeet;
    default: return kUnitYards;
  }
}
