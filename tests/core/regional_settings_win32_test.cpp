#include "core/regional_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/length_units.h"

// Wine takes the user locale from LANG; CTest runs this program once per
// locale of the table below.
namespace {

TEST(RegionalSettings, FollowTheUserLocale) {
  struct Case {
    const char* lang;
    bool metric;
    CRegionalSettings::Country country;
    const wchar_t* listSeparator;
    const wchar_t* yards;  // 378 tenths of an inch in yards
  };
  const Case cases[] = {
      {"en_US.UTF-8", false, CRegionalSettings::kUsa, L", ", L"1.1"},
      {"en_GB.UTF-8", true, CRegionalSettings::kBritain, L", ", L"1.1"},
      {"fr_CA.UTF-8", true, CRegionalSettings::kCanada, L"|", L"1,1"},
      {"de_DE.UTF-8", true, CRegionalSettings::kOtherCountry, L"|", L"1,1"},
  };
  const char* lang = std::getenv("LANG");
  ASSERT_NE(lang, nullptr);
  const Case* expected = nullptr;
  for (const Case& c : cases)
    if (std::string(c.lang) == lang) expected = &c;
  ASSERT_NE(expected, nullptr) << "no expectations for LANG=" << lang;

  const CRegionalSettings& settings = GetRegionalSettings();
  EXPECT_EQ(settings.metric, expected->metric);
  EXPECT_EQ(settings.country, expected->country);
  EXPECT_EQ(settings.listSeparator, expected->listSeparator);
  EXPECT_EQ(GetDecimalSeparator(), expected->yards[1]);
  EXPECT_EQ(FormatLength(378, kUnitYards, false), expected->yards);
  // Read once: the same instance on every call.
  EXPECT_EQ(&GetRegionalSettings(), &settings);
}

}  // namespace
