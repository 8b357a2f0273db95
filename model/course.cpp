#include "model/course.h"

#include "core/regional_settings.h"
#include "core/serial.h"
#include "core/settings.h"
#include "model/shape.h"

namespace {

constexpr int32_t kDefaultOldColor = 100;

// Own fields only: the record framing (type, colour, placement) is compared
// by the caller, and the colour not at all.
std::string OwnFields(CShape* shape) {
  COutSerial out(64);
  shape->Serialize(out);
  return out.GetData();
}

}  // namespace

bool CompareShapeOrder::operator()(CShape* a, CShape* b) const {
  const int32_t ca = a->GetCategory();
  const int32_t cb = b->GetCategory();
  if (ca != cb) return ca < cb;
  return a->serial < b->serial;
}

int32_t SanitizeOldColor(int32_t index) {
  // Both the entry and its pale partner (index + 131) must be main colours.
  return index >= 0 && index <= 120 ? index : kDefaultOldColor;
}

CCourse::CCourse(const std::wstring& name_, const std::wstring& filePath_)
    : Metric(GetSettingInt(L"Metric", GetRegionalSettings().metric ? 1 : 0) != 0),
      OldColored(true),
      OldColor(kDefaultOldColor) {
  // The size defaults depend on Metric, which is therefore read first.
  CourseWidth = GetSettingInt(L"CourseWidth", Metric ? 11811 : 14400);
  CourseHeight = GetSettingInt(L"CourseHeight", Metric ? 11811 : 12000);
  OldColored = GetSettingInt(L"OldColored", 1) != 0;
  OldColor = SanitizeOldColor(GetSettingInt(L"OldColor", kDefaultOldColor));
  name = name_;
  filePath = filePath_;
}

CCourse::~CCourse() {
  // Numbers first leave their sequences without renumbering the others.
  DeleteNumberSequences();
  // Each shape repaints its bounds as it goes, so the listener outlives them.
  for (CShape* shape : shapes) delete shape;
  for (CShape* shape : overlayShapes) delete shape;
  shapes.clear();
  overlayShapes.clear();
}

void CCourse::SetViewListener(CEventListener<const CRect&> listener) { viewListener = listener; }

void CCourse::InsertShape(CShape* shape) { shapes.insert(shape); }

void CCourse::EraseShape(CShape* shape) { shapes.erase(shape); }

int32_t CCourse::GetDiffState(CShape* shape) {
  if (overlayShapes.empty()) return kOrdinary;
  bool twin = false;
  std::string own;
  bool ownWritten = false;
  for (CShape* other : overlayShapes) {
    // One descriptor per type id, so equal descriptors mean equal ids.
    if (other->type != shape->type || other->placement != shape->placement) continue;
    if (other == shape) return kInOverlay;
    if (twin) continue;
    if (!ownWritten) {
      own = OwnFields(shape);
      ownWritten = true;
    }
    twin = OwnFields(other) == own;
  }
  return twin ? kTwinInOverlay : kOrdinary;
}
