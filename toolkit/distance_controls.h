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
  // The metric range: whole metric steps within the imperial one.
  int32_t metricMinimum = 0;
  int32_t metricMaximum = 0;
  LengthUnit imperialFormat = kUnitInches;
  LengthUnit metricFormat = kUnitCentimetres;
};
CDistanceLimits ComputeDistanceLimits(int32_t minInches, int32_t maxInches, int32_t imperialStepInches,
                                      int32_t metricStepCm);

// What a typed length reads as.
struct CDistanceReading {
  enum Result { kValid, kNotALength, kAmbiguous, kOutOfRange } result = kNotALength;
  int32_t value = 0;  // tenths of an inch
  LengthUnit unit = kUnitNone;  // the unit read, or guessed for a bare number
  // For an ambiguous bare number: its small and large readings.
  int32_t small = 0;
  LengthUnit smallUnit = kUnitNone;
  int32_t large = 0;
  LengthUnit largeUnit = kUnitNone;
};
// A bare number is read in the field's system both as the small unit
// (inches or centimetres) and the large one (feet or metres); the one that
// fits the range is taken.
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
  // the text for correction.
  bool Parse(int32_t& length, bool report, LengthUnit* unit, bool rangeCheck);
  void Step(bool up) override;
  const CDistanceLimits& GetLimits() const { return m_limits; }

 private:
  CDistanceLimits m_limits;
  int32_t m_imperialStep;
  int32_t m_metricStep;
  int32_t m_value;
  bool m_metric;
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
