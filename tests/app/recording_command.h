#pragma once
#include "toolkit/command_tree.h"

// A command whose state is only kept, for the update listeners under test.
class CStateCommand final : public CCommand {
 public:
  explicit CStateCommand(CLS::Id id) : CCommand(id, id, kAccelNone, 0) {}

 protected:
  void OnTextChanged() override {}
  void OnCheckedChanged() override {}
  void OnEnabledChanged() override {}
  void OnVisibleChanged() override {}
};
