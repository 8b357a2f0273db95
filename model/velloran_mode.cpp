#include "model/velloran_mode.h"

#include <string>

#include "core/settings.h"

// Asked once per jump a read brings, so the name is not built every time.
bool IsVelloranMode() {
  static const std::wstring kName = L"VelloranMode";
  return GetSettingInt(kName, 0) != 0;
}
