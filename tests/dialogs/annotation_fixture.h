#pragma once
// What the tests of the path, line, number, figure and start-line dialogs
// share: those dialogs installed, a course with a jump to number, and the
// user's ways of choosing a list entry.
#include <windows.h>

#include <string>

#include "dialogs/annotation_dlgs.h"
#include "model/course.h"
#include "model/obs_num.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/shape_type.h"
#include "tests/dialogs/dialog_fixture.h"

namespace dialog_test {

constexpr int32_t kAkc = 1;
constexpr int32_t kUkc = 5;
constexpr int kAbsent = -7;

class AnnotationDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    InstallAnnotationDialogs();
  }

  // A bar jump: an opening a path can follow numbers through.
  static void AddJump(CCourse& course) {
    CShape* shape = FindShapeTypeById(260)->NewShape(&course, CPlacement(1200, 1200, CAngle()), nullptr);
    course.InsertShape(shape);
    shape->UpdateBounds();
  }
  // A number of that style and fill in the sequence its label's kind gives.
  static CObsNum* AddNumber(CCourse& course, const std::wstring& label, int32_t styleId, bool filled) {
    CShapeType* type = FindShapeTypeById(CObsNum::kTypeId);
    auto* number = static_cast<CObsNum*>(type->CreateShape());
    number->Setup(&course, type, CPlacement(), kOrdinary);
    number->label = label;
    number->style = &GetObsNumStyle(styleId);
    number->filled = filled;
    course.InsertShape(number);
    number->JoinSequence(true);
    return number;
  }
  static int Setting(const std::wstring& name) { return GetSettingInt(name, kAbsent); }
};

inline int EntryCount(HWND dialog, int id) { return int(SendMessageW(Item(dialog, id), CB_GETCOUNT, 0, 0)); }
inline std::wstring EntryText(HWND dialog, int id, int entry) {
  wchar_t text[256] = {};
  SendMessageW(Item(dialog, id), CB_GETLBTEXT, WPARAM(entry), LPARAM(text));
  return text;
}
// Whether the dialog has a child showing that text, access keys aside.
inline bool Shows(HWND dialog, const std::wstring& text) {
  for (const CChild& child : ChildrenOf(dialog)) {
    std::wstring shown;
    for (wchar_t c : child.text)
      if (c != L'&') shown += c;
    if (shown == text) return true;
  }
  return false;
}

}  // namespace dialog_test
