#include "model/course.h"

#include "core/regional_settings.h"
#include "core/serial.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "model/shape.h"
#include "model/shape_type.h"
#include "model/spec_list.h"
#include "model/velloran_mode.h"

namespace {

constexpr int32_t kDefaultOldColor = 100;

// Own fields only: the record framing (type, colour, placement) is compared
// by the caller, and the colour not at all.
std::string OwnFields(CShape* shape) {
  COutSerial out(64);
  shape->Serialize(out);
  return out.GetData();
}

bool GetSettingBool(const wchar_t* name, bool def) { return GetSettingInt(name, def ? 1 : 0) != 0; }

void SetSettingBool(const wchar_t* name, bool value) { SetSettingInt(name, value ? 1 : 0); }

// Program-wide, so untitled courses of one run are numbered 1, 2, 3, ...
int32_t& UntitledCounter() {
  static int32_t counter = 0;
  return counter;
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
    : UKCClass(GetSettingInt(L"UKCClass", 1)),
      ShowUKCFooter(GetSettingBool(L"ShowUKCFooter", true)),
      ShowBorders(GetSettingBool(L"ShowBorders", true)),
      ShowObsCoords(GetSettingBool(L"ShowObsCoords", false)),
      MetricGridSpacing(GetSettingInt(L"MetricGridSpacing", 3)),
      UsGridSpacing(GetSettingInt(L"UsGridSpacing", 10)),
      Metric(GetSettingBool(L"Metric", GetRegionalSettings().metric)),
      BaselineCoordFirst(GetSettingBool(L"BaselineCoordFirst", false)),
      coordLabels(new std::deque<CCoordLabel*>) {
  Background = GetSettingInt(L"Background", 3);
  // The size defaults depend on Metric, which is therefore read first.
  CourseWidth = GetSettingInt(L"CourseWidth", Metric ? 11811 : 14400);
  CourseHeight = GetSettingInt(L"CourseHeight", Metric ? 11811 : 12000);
  specList = &GetSpecList(GetSettingInt(L"SpecList", GetDefaultSpecListIndex()));
  DisplayOriginX = GetSettingInt(L"DisplayOriginX", 0);
  DisplayOriginY = GetSettingInt(L"DisplayOriginY", 1);
  ApplyVelloranModeOrigin();
  USCoordUnitsX = GetSettingInt(L"USCoordUnitsX", 3);
  USCoordUnitsY = GetSettingInt(L"USCoordUnitsY", 3);
  OldColored = GetSettingBool(L"OldColored", true);
  OldColor = SanitizeOldColor(GetSettingInt(L"OldColor", kDefaultOldColor));
  SetNameAndPath(name_, filePath_);
  UpdateCoordLabels();
  undoHistory.Reset(Serialize(false));
}

CCourse::~CCourse() {
  // Numbers first leave their sequences without renumbering the others.
  DeleteNumberSequences();
  // Each shape repaints its bounds as it goes, so the listener outlives them.
  for (CShape* shape : shapes) delete shape;
  for (CShape* shape : overlayShapes) delete shape;
  shapes.clear();
  overlayShapes.clear();
  DeleteCoordLabels();
  DeleteShapeDlg(toolDialog);
  toolDialog = nullptr;
  viewListener = CEventListener<const CRect&>();
}

void CCourse::SetNameAndPath(const std::wstring& name_, const std::wstring& filePath_) {
  if (name_.empty()) {
    name = FormatUiText1(2004, std::to_wstring(++UntitledCounter()));
  } else {
    name = name_;
  }
  filePath = filePath_;
}

std::wstring CCourse::GetName() const { return name; }

std::wstring CCourse::GetFilePath() const { return filePath; }

bool CCourse::IsModified() const { return pendingEdit != kNoPendingEdit || changeCount != 0; }

void CCourse::SetViewListener(CEventListener<const CRect&> listener) { viewListener = listener; }

void CCourse::ApplyVelloranModeOrigin() {
  if (!IsVelloranMode()) return;
  DisplayOriginX = 0;
  DisplayOriginY = 2;
}

void CCourse::InsertShape(CShape* shape) { shapes.insert(shape); }

void CCourse::EraseShape(CShape* shape) { shapes.erase(shape); }

void CCourse::UpdateAllShapeBounds() {
  for (CShape* shape : shapes) shape->UpdateBounds();
}

void CCourse::SetTopBorder(int32_t border) {
  BeginEdit(0);
  TopBorder = border;
  UpdateCoordLabels();
}

void CCourse::SetBottomBorder(int32_t border) {
  BeginEdit(0);
  BottomBorder = border;
  UpdateCoordLabels();
}

// The score sheet's font follows the width with the side borders, so only
// they invalidate its cached height.
void CCourse::SetLeftBorder(int32_t border) {
  BeginEdit(0);
  LeftBorder = border;
  ClearFooterHeight();
  UpdateCoordLabels();
}

void CCourse::SetRightBorder(int32_t border) {
  BeginEdit(0);
  RightBorder = border;
  ClearFooterHeight();
  UpdateCoordLabels();
}

void CCourse::SetCourseSize(int32_t width, int32_t height) {
  BeginEdit(0);
  SetSettingInt(L"CourseWidth", width);
  SetSettingInt(L"CourseHeight", height);
  const int32_t oldWidth = CourseWidth;
  const int32_t oldHeight = CourseHeight;
  CourseWidth = width;
  CourseHeight = height;
  bool above = false, below = false, left = false, right = false;
  RepositionShapesAfterResize(oldWidth, oldHeight, false, above, below, left, right);
  ClearFooterHeight();
  UpdateCoordLabels();
}

void CCourse::SetSpecList(int32_t index) {
  BeginEdit(0);
  SetSettingInt(L"SpecList", index);
  specList = &GetSpecList(index);
}

void CCourse::SetUKCClass(int32_t ukcClass) {
  BeginEdit(0);
  SetSettingInt(L"UKCClass", ukcClass);
  UKCClass = ukcClass;
  RemoveShapesIf(&CShape::OnUkcClassChanged);
  UpdateCoordLabels();
}

void CCourse::SetShowUKCFooter(bool show) {
  BeginEdit(0);
  SetSettingBool(L"ShowUKCFooter", show);
  ShowUKCFooter = show;
}

void CCourse::SetShowBorders(bool show) {
  BeginEdit(0);
  SetSettingBool(L"ShowBorders", show);
  ShowBorders = show;
}

void CCourse::SetShowPaths(bool show) {
  BeginEdit(0);
  ShowPaths = show;
  UpdateAllShapeBounds();
}

void CCourse::SetShowObsCoords(bool show) {
  BeginEdit(0);
  SetSettingBool(L"ShowObsCoords", show);
  ShowObsCoords = show;
  UpdateCoordLabels();
}

void CCourse::SetShowNumbers(bool show) {
  BeginEdit(0);
  ShowNumbers = show;
  UpdateAllShapeBounds();
}

void CCourse::SetShowHidableTexts(bool show) {
  BeginEdit(0);
  ShowHidableTexts = show;
  UpdateAllShapeBounds();
}

void CCourse::SetBackground(int32_t background) {
  BeginEdit(0);
  SetSettingInt(L"Background", background);
  Background = background;
}

void CCourse::SetMetricGridSpacing(int32_t metres) {
  BeginEdit(0);
  SetSettingInt(L"MetricGridSpacing", metres);
  MetricGridSpacing = metres;
}

void CCourse::SetUsGridSpacing(int32_t feet) {
  BeginEdit(0);
  SetSettingInt(L"UsGridSpacing", feet);
  UsGridSpacing = feet;
}

void CCourse::SetDisplayOriginX(int32_t origin) {
  BeginEdit(0);
  SetSettingInt(L"DisplayOriginX", origin);
  DisplayOriginX = origin;
  UpdateCoordLabels();
}

void CCourse::SetDisplayOriginY(int32_t origin) {
  BeginEdit(0);
  SetSettingInt(L"DisplayOriginY", origin);
  DisplayOriginY = origin;
  UpdateCoordLabels();
}

void CCourse::SetMetric(bool metric) {
  BeginEdit(0);
  SetSettingBool(L"Metric", metric);
  Metric = metric;
  UpdateAllShapeBounds();
  UpdateCoordLabels();
}

void CCourse::SetBaselineCoordFirst(bool first) {
  BeginEdit(0);
  SetSettingBool(L"BaselineCoordFirst", first);
  BaselineCoordFirst = first;
  UpdateCoordLabels();
}

void CCourse::SetUSCoordUnitsX(int32_t unit) {
  BeginEdit(0);
  SetSettingInt(L"USCoordUnitsX", unit);
  USCoordUnitsX = unit;
  UpdateCoordLabels();
}

void CCourse::SetUSCoordUnitsY(int32_t unit) {
  BeginEdit(0);
  SetSettingInt(L"USCoordUnitsY", unit);
  USCoordUnitsY = unit;
  UpdateCoordLabels();
}

void CCourse::SetOldColored(bool colored) {
  BeginEdit(0);
  SetSettingBool(L"OldColored", colored);
  OldColored = colored;
  UpdateAllShapeBounds();
  UpdateCoordLabels();
}

void CCourse::SetOldColor(int32_t colorIndex) {
  BeginEdit(0);
  SetSettingInt(L"OldColor", colorIndex);
  OldColor = colorIndex;
}

void CCourse::ClearCoordPoints() {
  BeginEdit(0);
  coordPoints.clear();
  UpdateCoordLabels();
}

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
