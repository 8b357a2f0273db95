/*
 * Checks that the default list index follows the country in the shared regional settings, which
 * the test overwrites per case and leaves set to the USA for tests that run later.
 */
#include <gtest/gtest.h>

#include "core/regional_settings.h"
#include "model/spec_list.h"

TEST(SpecList, TheDefaultOrganisationFollowsTheCountry) {
  const struct {
    CRegionalSettings::Country country;
    int index;
  } cases[] = {
      {CRegionalSettings::kCanada, 4},
      {CRegionalSettings::kBritain, 7},
      {CRegionalSettings::kUsa, 1},
      {CRegionalSettings::kOtherCountry, 6},
  };
  for (const auto& c : cases) {
    SetRegionalSettings(CRegionalSettings(false, c.country, L'.'));
    EXPECT_EQ(GetDefaultSpecListIndex(), c.index) << c.country;
  }
  SetRegionalSettings(CRegionalSettings(false, CRegionalSettings::kUsa, L'.'));
}
