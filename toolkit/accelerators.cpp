#include "toolkit/accelerators.h"

#include <deque>

#include "toolkit/command_tree.h"

namespace {
std::deque<CAcceleratorRecord>& Collected() {
  static std::deque<CAcceleratorRecord> records;
  return records;
}

// Alternatives of the edit keys and of help that every table holds.
const CAcceleratorRecord kFixed[] = {
    {FVIRTKEY | FALT, VK_BACK, 2097},      {FVIRTKEY | FSHIFT, VK_DELETE, 2103},
    {FVIRTKEY | FCONTROL, VK_INSERT, 2105}, {FVIRTKEY | FSHIFT, VK_INSERT, 2111},
    {FVIRTKEY, VK_F1, 2203},               {FVIRTKEY | FSHIFT, VK_F1, 2203},
    {FALT, L'/', 2207},                    {FALT, L'?', 2207},
};

ACCEL ToAccel(const CAcceleratorRecord& record) {
  ACCEL accel;
  accel.fVirt = record.flags;
  accel.key = record.key;
  // The table holds the low 16 bits of the command id.
  accel.cmd = WORD(record.command & 0xFFFF);
  return accel;
}
}  // namespace

void AddAccelerator(int32_t accelKind, uint16_t key, CLS::Id command) {
  switch (accelKind) {
    case kAccelCtrl:
      Collected().push_back({FVIRTKEY | FCONTROL, key, command});
      break;
    case kAccelCtrlShift:
      Collected().push_back({FVIRTKEY | FCONTROL | FSHIFT, key, command});
      break;
    case kAccelDelete:
      Collected().push_back({FVIRTKEY, VK_DELETE, command});
      break;
    default:
      break;
  }
}

std::vector<ACCEL> TakeAcceleratorEntries() {
  std::vector<ACCEL> entries;
  for (const CAcceleratorRecord& record : Collected()) entries.push_back(ToAccel(record));
  for (const CAcceleratorRecord& record : kFixed) entries.push_back(ToAccel(record));
  Collected().clear();
  return entries;
}

HACCEL BuildAcceleratorTable() {
  std::vector<ACCEL> entries = TakeAcceleratorEntries();
  return CreateAcceleratorTableW(entries.data(), int(entries.size()));
}
