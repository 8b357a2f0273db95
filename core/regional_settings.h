#pragma once
// The few facts of the user's locale the program needs, read once on first
// use: whether lengths are metric, the country (it picks the organisation of
// a new course) and how numbers are written.
#include <string>

struct CRegionalSettings {
  enum Country { kCanada = 0, kBritain = 1, kUsa = 2, kOtherCountry = 3 };

  CRegionalSettings(bool metric_, Country country_, wchar_t decimalSeparator_)
      : metric(metric_),
        country(country_),
        decimalSeparator(decimalSeparator_),
        listSeparator(decimalSeparator_ == L',' ? L"|" : L", ") {}

  bool metric;
  Country country;
  wchar_t decimalSeparator;
  // Stands between two numbers in one text, so it never is the decimal comma.
  std::wstring listSeparator;
};

// The program's one instance.
const CRegionalSettings& GetRegionalSettings();

inline wchar_t GetDecimalSeparator() { return GetRegionalSettings().decimalSeparator; }

#ifndef _WIN32
// The native leg has no user locale: the settings are those of en-US until a
// test sets others.
void SetRegionalSettings(const CRegionalSettings& settings);
#endif
