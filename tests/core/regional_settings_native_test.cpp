/*
 * Checks the regional settings without a system locale behind them: first the defaults, then that
 * settings put in by SetRegionalSettings reach the texts FormatLength writes.
 */
#include "core/regional_settings.h"

#include <gtest/gtest.h>

#include "core/length_units.h"

namespace {

TEST(RegionalSettings, NativeDefaultsAreThoseOfEnUs) {
  const CRegionalSettings& settings = GetRegionalSettings();
  EXPECT_FALSE(settings.metric);
  EXPECT_EQ(settings.country, CRegionalSettings::kUsa);
  EXPECT_EQ(GetDecimalSeparator(), L'.');
  EXPECT_EQ(settings.listSeparator, L", ");
}

TEST(RegionalSettings, ADecimalCommaReachesTheLengthsShown) {
  SetRegionalSettings(CRegionalSettings(true, CRegionalSettings::kOtherCountry, L','));
  EXPECT_EQ(GetRegionalSettings().listSeparator, L"|");
  EXPECT_EQ(FormatLength(378, kUnitYards, false), L"1,1");
  EXPECT_EQ(FormatLength(3937, kUnitMetres, false), L"10");
  EXPECT_EQ(FormatLength(4000, kUnitMetres, true), L"10,2 m");
  EXPECT_EQ(FormatLength(1266, kUnitFeetTenths, true), L"10,6'");
  // Puts the default values back, because the settings outlast this test and others in the process
  // read them.
  SetRegionalSettings(CRegionalSettings(false, CRegionalSettings::kUsa, L'.'));
  EXPECT_EQ(FormatLength(378, kUnitYards, false), L"1.1");
}

}  // namespace
