#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/ui_text.h"

// One keyboard accelerator as collected while the menus are built: the
// ACCEL fVirt flags (FVIRTKEY, FSHIFT, FCONTROL, FALT), the key and the
// command it runs.
struct CAcceleratorRecord {
  uint8_t flags;
  uint16_t key;
  CLS::Id command;
};

// Adds the accelerator of a command of the given kind (kAccelNone adds none).
void AddAccelerator(int32_t accelKind, uint16_t key, CLS::Id command);

// The collected accelerators in order, then the fixed ones; the collection
// is emptied.
std::vector<ACCEL> TakeAcceleratorEntries();

// The frame's table of TakeAcceleratorEntries.
HACCEL BuildAcceleratorTable();
