/*
 * Keeps a number's style, fill and label, and its membership in the course's matching sequence.
 * These three choose the sequence, so they are set before JoinSequence, and a number already in
 * one leaves it before they change. Serialize and StoreDialogValues both follow that order.
 * Drawing is left to the style, which returns the size that places the handles.
 */
#include "model/obs_num.h"

#include <istream>

#include "core/graphics.h"
#include "core/serial.h"
#include "model/course.h"
#include "model/obs_num_sequence.h"
#include "model/obs_num_style.h"
#include "model/shape_type.h"

namespace {

constexpr CColor kWhite(255, 255, 255);

// Built on first use, so the calls can be installed at any time; both pointers are null until
// then.
CObsNumDlgAccess& DlgAccess() {
  static CObsNumDlgAccess access;
  return access;
}

class CObsNumType final : public CShapeType {
 public:
  CObsNumType() : CShapeType(CObsNum::kTypeId, 2486, 2486) {
    AddCommand(2486);
    AddFileName("ObstacleNumber");
    AddFileName("CircledText");
  }
  CShape* CreateShape() override { return new CObsNum; }
  bool GetEditOnCreateDefault() const override { return true; }
};

}  // namespace

void SetObsNumDlgAccess(const CObsNumDlgAccess& access) { DlgAccess() = access; }

void CObsNum::RegisterType() { static CObsNumType type; }

// GetObsNumStyle returns a reference, so style is never null and is used without a check.
CObsNum::CObsNum() : style(&GetObsNumStyle(kCircleStyle)) {}

// The sequence was handed a plain pointer to this number, which must be withdrawn before the
// number goes.
CObsNum::~CObsNum() { LeaveSequence(); }

// Index 0 is the left edge and 1 the right: a size of 200 gives x = -200 and 200.
CPoint CObsNum::GetHandle(int32_t index) { return CPoint((2 * index - 1) * size, 0); }

void CObsNum::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  style = &GetObsNumStyle(kCircleStyle);
  std::string unused, flag, text;
  line >> unused >> flag >> text;
  filled = flag == "T";
  label.clear();
  // At most two characters are kept. Going through unsigned char stops bytes above 127 from
  // widening as negative values.
  for (size_t i = 0; i < text.size() && i < 2; ++i)
    label += wchar_t(static_cast<unsigned char>(text[i]));
  JoinSequence(true);
}

void CObsNum::Serialize(CSerial& serial_) {
  const bool reading = serial_.IsReading();
  // Must come before the style and label are overwritten, for the reason given in
  // StoreDialogValues.
  if (reading) LeaveSequence();
  int32_t styleId = style->GetId();
  serial_.SerializeByte(&styleId);
  if (reading) style = &GetObsNumStyle(styleId);
  serial_.SerializeBool(&filled);
  serial_.SerializeWideString(&label);
  if (reading) JoinSequence(true);
}

bool CObsNum::UpdateText() {
  style->UpdateText(*this);
  return false;
}

// Unlike UpdateText, this also refreshes the bounds after the text has changed.
bool CObsNum::OnUkcClassChanged() {
  style->UpdateText(*this);
  UpdateBounds();
  return false;
}

void CObsNum::LoadDialogValues(CShapeDlg& dialog) {
  const CObsNumDlgAccess& access = DlgAccess();
  if (access.load != nullptr) access.load(dialog, style->GetId(), filled, label);
}

void CObsNum::StoreDialogValues(CShapeDlg& dialog) {
  const CObsNumDlgAccess& access = DlgAccess();
  if (access.store == nullptr) return;
  std::wstring newLabel;
  // Style and fill start from the current values, while the label starts empty.
  int32_t styleId = style->GetId();
  bool newFilled = filled;
  access.store(dialog, newLabel, styleId, newFilled);
  // Label and serial order the sequence's set, so the number leaves it
  // before either changes.
  LeaveSequence();
  label = newLabel;
  style = &GetObsNumStyle(styleId);
  filled = newFilled;
  JoinSequence(false);
}

void CObsNum::Draw(CGraphics& graphics) {
  // Hidden numbers keep their last size, so their handles stay put.
  if (course != nullptr && !course->ShowNumbers) return;
  if (filled) {
    graphics.fillColor = GetLineColor();
    graphics.textColor = kWhite;
  } else {
    graphics.fillColor = GetBackgroundColor();
  }
  // GetHandle uses this size, so the handles follow the marker as last drawn.
  size = style->DrawNumber(graphics, *this);
}

// Doesn't leave an earlier sequence, so call LeaveSequence first if the number is in one. Overlay
// numbers and numbers without a course end up in none.
void CObsNum::JoinSequence(bool fromFile) {
  if (diffState == kInOverlay || course == nullptr) {
    sequence = nullptr;
    return;
  }
  sequence = course->FindOrCreateNumberSequence(style, filled, &label);
  sequence->Add(this, fromFile);
}

void CObsNum::LeaveSequence() {
  if (sequence == nullptr) return;
  CObsNumSequence* leaving = sequence;
  // Cleared before Remove, so a further call, even one made during Remove, finds null and does
  // nothing.
  sequence = nullptr;
  leaving->Remove(this);
}
