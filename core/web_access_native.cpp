/*
 * Answers no to both questions, so the answers CWebAccess builds from this probe are all false.
 */
#include "core/web_access.h"

namespace {
class CNativeProbe final : public CWebAccess::CProbe {
 public:
  bool IsOnline() override { return false; }
  bool HasClassesKey(const wchar_t* name) override {
    (void)name;
    return false;
  }
};
}  // namespace

CWebAccess::CProbe& SystemWebProbe() {
  static CNativeProbe probe;
  return probe;
}
