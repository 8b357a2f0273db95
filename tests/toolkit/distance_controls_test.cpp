#include "toolkit/distance_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ui_text.h"
#include "tests/support/message_box_watcher_win32.h"

TEST(DistanceControls, LimitsAndFormatsFollowTheRangeAndSteps) {
  const struct {
    int32_t minInches, maxInches, stepInches, stepCm;
    int32_t metricMinimumCm, metricMaximumCm;
    LengthUnit imperial, metric;
  } cases[] = {
      // 304.8 cm and 914.4 cm rounded outward to 10 cm, so that 10 ft and
      // 30 ft both lie within the metric range.
      {120, 360, 12, 10, 300, 920, kUnitFeetAndInches, kUnitCentimetres},
      {0, 48, 1, 1, 0, 122, kUnitInches, kUnitCentimetres},
      {0, 49, 1, 1, 0, 125, kUnitFeetAndInches, kUnitCentimetres},
      {0, 3600, 12, 100, 0, 9200, kUnitFeet, kUnitMetres},
      {0, 1200, 6, 0, 0, 3048, kUnitFeetAndInches, kUnitCentimetres},  // a zero step counts as 1 cm
      {6, 32, 2, 5, 15, 85, kUnitInches, kUnitCentimetres},           // 15.24 cm to 81.28 cm
      // A step below the minimum: whole centimetres, or tenths of a metre as
      // shown, rather than nothing.
      {1, 60, 1, 5, 2, 155, kUnitFeetAndInches, kUnitCentimetres},
      {36, 2400, 60, 100, 90, 6100, kUnitFeet, kUnitMetres},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxInches);
    const CDistanceLimits limits = ComputeDistanceLimits(c.minInches, c.maxInches, c.stepInches, c.stepCm);
    EXPECT_EQ(limits.imperialMinimum, c.minInches * 10);
    EXPECT_EQ(limits.imperialMaximum, c.maxInches * 10);
    EXPECT_EQ(limits.metricMinimum, (c.metricMinimumCm * 1000 + 127) / 254);
    EXPECT_EQ(limits.metricMaximum, (c.metricMaximumCm * 1000 + 127) / 254);
    EXPECT_EQ(limits.imperialFormat, c.imperial);
    EXPECT_EQ(limits.metricFormat, c.metric);
  }
}

TEST(DistanceControls, BareNumbersAreReadInTheUnitThatFits) {
  const CDistanceLimits feet = ComputeDistanceLimits(120, 360, 12, 10);    // 10 to 30 ft
  const CDistanceLimits metres = ComputeDistanceLimits(0, 1200, 1, 10);  // up to 30 m
  const struct {
    const wchar_t* text;
    bool metric;
    const CDistanceLimits& limits;
    CDistanceReading::Result result;
    int32_t value;
    LengthUnit unit;
  } cases[] = {
      {L"20", false, feet, CDistanceReading::kValid, 2400, kUnitFeet},  // 20 inches is too short
      {L"200", false, feet, CDistanceReading::kValid, 2000, kUnitInches},
      {L"12.5", false, feet, CDistanceReading::kValid, 1500, kUnitFeet},
      {L"0", false, feet, CDistanceReading::kOutOfRange, 0, kUnitFeet},    // 0 ft fits the maximum
      {L"5", false, feet, CDistanceReading::kOutOfRange, 600, kUnitFeet},
      {L"50", false, feet, CDistanceReading::kOutOfRange, 500, kUnitInches},  // fits neither way
      {L"20", true, metres, CDistanceReading::kAmbiguous, 0, kUnitNone},    // 20 cm or 20 m
      {L"50", true, metres, CDistanceReading::kValid, 197, kUnitCentimetres},
      {L"4 m", false, feet, CDistanceReading::kValid, 1575, kUnitMetres},  // metric within metric limits
      {L"3 m", false, ComputeDistanceLimits(120, 360, 12, 100), CDistanceReading::kValid, 1181, kUnitMetres},
      {L"2 m", false, ComputeDistanceLimits(120, 360, 12, 100), CDistanceReading::kOutOfRange, 787, kUnitMetres},
      // Twelve times the number is beyond 32 bits: no feet reading to offer.
      {L"99999999", false, feet, CDistanceReading::kOutOfRange, 999999990, kUnitInches},
      {L"2147483647", false, feet, CDistanceReading::kOutOfRange, 0, kUnitInches},
      {L"999999999", true, metres, CDistanceReading::kOutOfRange, 0, kUnitCentimetres},
      {L"-99999999", false, feet, CDistanceReading::kOutOfRange, 0, kUnitFeet},
      {L"11 ft", false, feet, CDistanceReading::kValid, 1320, kUnitFeet},
      {L"lots", false, feet, CDistanceReading::kNotALength, 0, kUnitNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    const CDistanceReading reading = ReadDistance(c.text, c.metric, c.limits, true);
    EXPECT_EQ(reading.result, c.result);
    if (c.result == CDistanceReading::kAmbiguous) {
      EXPECT_EQ(reading.small, 79);
      EXPECT_EQ(reading.large, 7874);
      continue;
    }
    EXPECT_EQ(reading.value, c.value);
    EXPECT_EQ(reading.unit, c.unit);
  }
  // Without the range check a number that fits neither way is ambiguous,
  // unless one reading is no length at all.
  EXPECT_EQ(ReadDistance(L"50", false, feet, false).result, CDistanceReading::kAmbiguous);
  EXPECT_EQ(ReadDistance(L"99999999", false, feet, false).result, CDistanceReading::kValid);
  EXPECT_EQ(ReadDistance(L"2147483647", false, feet, false).result, CDistanceReading::kNotALength);
}

TEST(DistanceControls, StepsContinueInTheSystemTyped) {
  const CDistanceLimits limits = ComputeDistanceLimits(120, 360, 12, 10);
  const struct {
    const wchar_t* text;
    bool up;
    std::wstring result;
  } cases[] = {
      {L"15 ft", true, FormatLength(1920, kUnitFeetAndInches, true)},
      {L"15 ft 5 in", false, FormatLength(1680, kUnitFeetAndInches, true)},  // 14 ft 5 in, toward zero
      {L"29 ft 6 in", true, FormatLength(3600, kUnitFeetAndInches, true)},   // clamped
      {L"5 m", true, FormatLength((510 * 1000 + 127) / 254, kUnitCentimetres, true)},
      {L"5 m", false, FormatLength((490 * 1000 + 127) / 254, kUnitCentimetres, true)},
      {L"9.2 m", true, FormatLength(limits.metricMaximum, kUnitCentimetres, true)},
      {L"lots", true, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    EXPECT_EQ(StepDistanceText(c.text, c.up, false, limits, 12, 10), c.result);
  }
}

TEST(DistanceControls, TheInputTellsTheUserWhatIsWrong) {
  const struct {
    const wchar_t* text;
    bool metric;
    std::wstring message;
  } cases[] = {
      {L"lots", false, FormatUiText1(2561, L"lots")},
      {L"40 ft", false,
       FormatUiText2(2569, FormatLength(1200, kUnitFeetAndInches, true), FormatLength(3600, kUnitFeetAndInches, true))},
      {L"20", true, FormatUiText2(2572, FormatLength(79, kUnitCentimetres, true), FormatLength(7874, kUnitMetres, true))},
      // Not "did you mean" with a wrapped feet reading.
      {L"99999999", false,
       FormatUiText2(2569, FormatLength(1200, kUnitFeetAndInches, true), FormatLength(3600, kUnitFeetAndInches, true))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    CMessageBoxWatcher watcher;
    CDistanceInput input(c.metric ? 0 : 120, c.metric ? 1200 : 360, 12, 10, c.metric);
    input.SetText(c.text);
    int32_t length = -1;
    EXPECT_FALSE(input.GetValue(length, true));
    EXPECT_EQ(length, -1);
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(watcher.Texts()[0], c.message);
  }
}

TEST(DistanceControls, TheInputShowsItsValueAndStepsFromIt) {
  CDistanceInput input(120, 360, 12, 10, false);
  input.SetValue(1800);
  EXPECT_EQ(input.GetText(), FormatLength(1800, kUnitFeetAndInches, true));
  int32_t length = 0;
  EXPECT_TRUE(input.GetValue(length, false));
  EXPECT_EQ(length, 1800);
  input.SetText(L"");
  input.Step(true);  // shows the remembered value again
  EXPECT_EQ(input.GetText(), FormatLength(1800, kUnitFeetAndInches, true));
  input.Step(true);
  EXPECT_EQ(input.GetText(), FormatLength(1920, kUnitFeetAndInches, true));
}

TEST(DistanceControls, AnUntouchedInputGivesBackTheValueItWasGiven) {
  // Lengths whose display rounds: 200 is 51 cm, 12000 is 30.5 m, 354 is
  // 90 cm (below the imperial minimum of the post width, within the metric).
  const struct {
    int32_t minInches, maxInches, stepInches, stepCm;
    bool metric;
    int32_t value;
    bool retyped;  // whether its text read back is within the field's own range
  } cases[] = {
      {12, 36, 1, 5, true, 200, true},   {120, 3000, 120, 100, true, 12000, true}, {36, 72, 1, 5, false, 354, false},
      {36, 72, 1, 5, true, 600, true},   {6, 32, 2, 5, false, 59, true},           {6, 32, 2, 5, true, 320, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    CDistanceInput input(c.minInches, c.maxInches, c.stepInches, c.stepCm, c.metric);
    input.SetValue(c.value);
    int32_t length = 0;
    EXPECT_TRUE(input.GetValue(length, false));
    EXPECT_EQ(length, c.value);
    if (!c.retyped) continue;
    // Once typed, the text is what counts, even when it shows the same.
    const std::wstring shown = input.GetText();
    input.SetText(shown + L" ");
    ASSERT_TRUE(input.GetValue(length, false));
    int32_t parsed = 0;
    ParseLength(shown, parsed, nullptr);
    EXPECT_EQ(length, parsed);
  }
  // Beyond either system's range an untouched value is refused, with the
  // field's own limits.
  CMessageBoxWatcher watcher;
  CDistanceInput input(6, 32, 2, 5, false);
  input.SetValue(5000);
  int32_t length = -1;
  EXPECT_FALSE(input.GetValue(length, true));
  EXPECT_EQ(length, -1);
  ASSERT_EQ(watcher.Texts().size(), 1u);
  EXPECT_EQ(watcher.Texts()[0], FormatUiText2(2569, FormatLength(60, kUnitInches, true), FormatLength(320, kUnitInches, true)));
  EXPECT_EQ(input.Clamp(5000), 320);
  EXPECT_EQ(CDistanceInput(6, 32, 2, 5, true).Clamp(5000), (85 * 1000 + 127) / 254);
}

TEST(DistanceControls, TheUnitsChoiceMapsCodesToEntries) {
  const struct {
    int32_t code;
    bool fourth;
    int32_t selection;
    int32_t units;
  } cases[] = {
      {kUnitFeetAndInches, false, 0, kUnitFeetAndInches},
      {kUnitFeetTenths, false, 1, kUnitFeetTenths},
      {kUnitFeet, true, 2, kUnitFeet},
      {kUnitYards, true, 3, kUnitYards},
      {kUnitYards, false, 3, kUnitYards},  // no such entry: nothing shown, still yards
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CUnitsControl units(c.code, c.fourth, true);
    EXPECT_EQ(units.GetSelection().GetSelection(), c.selection);
    EXPECT_EQ(units.GetUnits(), c.units);
    EXPECT_EQ(units.GetColumnCount(), 5);
  }
  EXPECT_EQ(CUnitsControl(kUnitFeet, false, false).GetColumnCount(), 2);
}

TEST(DistanceControls, FormattingInAUnitsChoice) {
  EXPECT_EQ(FormatDistanceInUnits(1200, true, kUnitFeet), FormatLength(1200, kUnitMetres, false));
  EXPECT_EQ(FormatDistanceInUnits(1200, false, kUnitFeet), FormatLength(1200, kUnitFeet, true));
  EXPECT_EQ(FormatDistanceInUnits(1200, false, kUnitYards), FormatLength(1200, kUnitYards, false));
}
