#pragma once
#include <cstdint>
#include <string>

#include "core/length_units.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// The limits and display formats of a length field, all lengths in tenths
// of an inch.
struct CDistanceLimits {
  int32_t imperialMinimum = 0;
  int32_t imperialMaximum = 0;
  // The metric range: whole metric steps that cover the imperial one, so
  // that a length from an imperial course is accepted on a metric one.
  int32_t metricMinimum = 0;
  int32_t metricMaximum = 0;
  LengthUnit imperialFormat = kUnitInches;
  LengthUnit metricFormat = kUnitCentimetres;

  // The length brought into the range of one system.
  int32_t Clamp(int32_t length, bool metric) const;
  // Whether the length lies in the range of either system: what a value the
  // program gave the field may be, whichever kind of course it came from.
  bool AcceptsEitherWay(int32_t length) const;
};
CDistanceLimits ComputeDistanceLimits(int32_t minInches, int32_t maxInches, int32_t imperialStepInches,
                                      int32_t metricStepCm);

// What a typed length reads as.
struct CDistanceReading {
  enum Result { kValid, kNotALength, kAmbiguous, kOutOfRange } result = kNotALength;
  int32_t value = 0;  // tenths of an inch
  LengthUnit unit = kUnitNone;  // the unit read, or guessed for a bare number
  // For a bare number: its small and large readings, in 64 bits because the
  // large one of a long number is beyond any length.
  int64_t small = 0;
  LengthUnit smallUnit = kUnitNone;
  int64_t large = 0;
  LengthUnit largeUnit = kUnitNone;
};
// A bare number is read in the field's system both as the small unit
// (inches or centimetres) and the large one (feet or metres); the one that
// fits the range is taken. A reading beyond 32 bits is no length and is
// never offered.
CDistanceReading ReadDistance(const std::wstring& text, bool metricField, const CDistanceLimits& limits,
                              bool rangeCheck);

// A spinner for a length shown in imperial or metric units, read back in
// any unit and stepped in whole inches, feet or centimetres.
class CDistanceInput : public CSpinner {
 public:
  CDistanceInput(int32_t minInches, int32_t maxInches, int32_t imperialStepInches, int32_t metricStepCm,
                 bool metric);

  void SetValue(int32_t length);
  bool GetValue(int32_t& length, bool report);
  // Reads the text; when reporting, tells the user what is wrong and selects
  // the text for correction. While the text is the one SetValue showed, the
  // value is the one it was given, not the rounded reading of its text.
  bool Parse(int32_t& length, bool report, LengthUnit* unit, bool rangeCheck);
  void Step(bool up) override;
  const CDistanceLimits& GetLimits() const { return m_limits; }
  // A remembered length brought into the range the field shows.
  int32_t Clamp(int32_t length) const { return m_limits.Clamp(length, m_metric); }

 private:
  LengthUnit Format() const { return m_metric ? m_limits.metricFormat : m_limits.imperialFormat; }
  void ReportOutOfRange(bool metric);

  CDistanceLimits m_limits;
  int32_t m_imperialStep;
  int32_t m_metricStep;
  int32_t m_value;
  bool m_metric;
  // The text SetValue showed for the value.
  std::wstring m_shownText;
};

// The text one step up or down from the typed one, continuing in the system
// it was typed in; empty when it does not read.
std::wstring StepDistanceText(const std::wstring& text, bool up, bool metricField, const CDistanceLimits& limits,
                              int32_t imperialStepInches, int32_t metricStepCm);

// The drop-down with which dialogs choose how imperial lengths are written.
class CUnitsControl : public CGridLayout {
 public:
  CUnitsControl(int32_t unitCode, bool fourthChoice, bool labelled);

  void SetUnits(int32_t unitCode);
  int32_t GetUnits() const;
  CSelection& GetSelection() { return m_list; }

 private:
  CStaticText m_label;
  CSelection m_list;
};
