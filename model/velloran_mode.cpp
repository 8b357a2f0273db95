#include "model/velloran_mode.h"

#include "core/settings.h"

bool IsVelloranMode() { return GetSettingInt(L"VelloranMode", 0) != 0; }
