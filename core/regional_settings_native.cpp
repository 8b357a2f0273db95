/*
 * Keeps one mutable settings object that starts as non-metric, USA and a decimal point, and is
 * overwritten in place.
 */
#include "core/regional_settings.h"

namespace {
CRegionalSettings& Instance() {
  static CRegionalSettings settings(false, CRegionalSettings::kUsa, L'.');
  return settings;
}
}  // namespace

const CRegionalSettings& GetRegionalSettings() { return Instance(); }

void SetRegionalSettings(const CRegionalSettings& settings) { Instance() = settings; }
