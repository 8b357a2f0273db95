/*
 * Builds the settings from three texts of the user's locale on the first call and keeps them for
 * the life of the process, so a later change of the locale has no effect.
 */
#include "core/regional_settings.h"

#include <windows.h>

namespace {
// An answer that fails or does not fit reads as empty.
std::wstring UserLocaleText(LCTYPE type) {
  wchar_t text[16] = {};
  // The size includes the terminating zero, so an answer of up to 15 characters fits.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, 16) <= 0) return std::wstring();
  return text;
}

CRegionalSettings::Country CountryNamed(const std::wstring& name) {
  if (name == L"CAN") return CRegionalSettings::kCanada;
  if (name == L"GBR") return CRegionalSettings::kBritain;
  if (name == L"USA") return CRegionalSettings::kUsa;
  return CRegionalSettings::kOtherCountry;
}

CRegionalSettings ReadUserLocale() {
  const std::wstring measure = UserLocaleText(LOCALE_IMEASURE);
  const std::wstring decimal = UserLocaleText(LOCALE_SDECIMAL);
  // Windows answers "0" for metric; an empty answer counts as not metric.
  return CRegionalSettings(!measure.empty() && measure[0] == L'0',
                           CountryNamed(UserLocaleText(LOCALE_SABBREVCTRYNAME)),
                           decimal.empty() ? L'.' : decimal[0]);
}
}  // namespace

const CRegionalSettings& GetRegionalSettings() {
  static const CRegionalSettings settings = ReadUserLocale();
  return settings;
}
