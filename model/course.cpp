/*
 * Holds a course's settings and shapes and carries out changes to them. A setter begins an edit,
 * stores the setting if the property has one, changes the member and then refreshes what depends
 * on it, such as shape bounds, coordinate labels or the footer height. The stored settings are
 * also the starting values that the constructor reads for the next course. Shapes lie in two
 * containers, the course's own and the overlay, and GetDiffState compares a shape with the
 * overlay.
 */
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

// Flags are kept as integers, and any value other than zero counts as true.
bool GetSettingBool(const wchar_t* name, bool def) { return GetSettingInt(name, def ? 1 : 0) != 0; }

// What a property change sets off once the member holds the new value.
enum PropertyEffect : int32_t { kRelabel = 1, kRemeasure = 2, kClearFooter = 4 };

// The common form of the property setters: a discrete edit begins, the
// setting (for properties that have one) is written, then the member changes
// and the effects follow.
template <typename T>
void ChangeProperty(CCourse& course, T& member, T value, const wchar_t* setting, int32_t effects) {
  // The edit begins while the member still holds its old value. The effects come after the
  // assignment because they work from the course's current state; the flags can be combined
  // freely.
  course.BeginEdit(kNoPendingEdit);
  if (setting != nullptr) SetSettingInt(setting, static_cast<int>(value));
  member = value;
  if (effects & kClearFooter) course.ClearFooterHeight();
  if (effects & kRemeasure) course.UpdateAllShapeBounds();
  if (effects & kRelabel) course.UpdateCoordLabels();
}

// Program-wide, so untitled courses of one run are numbered 1, 2, 3, ...
int32_t& UntitledCounter() {
  static int32_t counter = 0;
  return counter;
}

}  // namespace

// The category decides first and the serial breaks ties. Both must stay unchanged while a shape is
// in a container sorted this way, or it can no longer be found there.
bool CompareShapeOrder::operator()(CShape* a, CShape* b) const {
  const int32_t ca = a->GetCategory();
  const int32_t cb = b->GetCategory();
  if (ca != cb) return ca < cb;
  return a->serial < b->serial;
}

// An index out of range gives the default, not the nearest valid one: 121 becomes 100. The upper
// limit follows from the partner, as 120 + 131 = 251.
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
  // In tenths of an inch, 11811 is 30 metres, 14400 is 120 feet and 12000 is 100 feet.
  CourseHeight = GetSettingInt(L"CourseHeight", Metric ? 11811 : 12000);
  // Points into the list that GetSpecList returns; the course does not own it.
  specList = &GetSpecList(GetSettingInt(L"SpecList", GetDefaultSpecListIndex()));
  DisplayOriginX = GetSettingInt(L"DisplayOriginX", 0);
  DisplayOriginY = GetSettingInt(L"DisplayOriginY", 1);
  // Has to follow the two origin settings, which it overrides in that mode.
  ApplyVelloranModeOrigin();
  USCoordUnitsX = GetSettingInt(L"USCoordUnitsX", 3);
  USCoordUnitsY = GetSettingInt(L"USCoordUnitsY", 3);
  OldColored = GetSettingBool(L"OldColored", true);
  // The stored setting can be any integer, so it is checked before use.
  OldColor = SanitizeOldColor(GetSettingInt(L"OldColor", kDefaultOldColor));
  SetNameAndPath(name_, filePath_);
  UpdateCoordLabels();
  // Comes last, because the serialized state is the starting point of the undo history and must
  // contain all the values set above.
  undoHistory.Reset(Serialize(false));
}

// The course owns the shapes in both containers, its labels and the tool dialog, and releases them
// in this order.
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

// Only an empty name uses up a number, and the counter is raised first, so the first untitled
// course gets 1. Calling this again with an empty name takes the next number.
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

// An edit still pending counts as a modification even before it shows in changeCount.
bool CCourse::IsModified() const { return pendingEdit != kNoPendingEdit || changeCount != 0; }

void CCourse::SetViewListener(CEventListener<const CRect&> listener) { viewListener = listener; }

// Puts the origin at the left and bottom edges. Only the members change, so the user's stored
// origin settings survive the mode.
void CCourse::ApplyVelloranModeOrigin() {
  if (!IsVelloranMode()) return;
  DisplayOriginX = 0;
  DisplayOriginY = 2;
}

void CCourse::InsertShape(CShape* shape) { shapes.insert(shape); }

void CCourse::EraseShape(CShape* shape) { shapes.erase(shape); }

// Covers the course's own shapes, not those of the overlay.
void CCourse::UpdateAllShapeBounds() {
  for (CShape* shape : shapes) shape->UpdateBounds();
}

// Borders have no stored setting, hence the null name: the change stays with this course.
void CCourse::SetTopBorder(int32_t border) {
  ChangeProperty(*this, TopBorder, border, nullptr, kRelabel);
}

void CCourse::SetBottomBorder(int32_t border) {
  ChangeProperty(*this, BottomBorder, border, nullptr, kRelabel);
}

// The score sheet's font follows the width with the side borders, so only
// they clear its cached height.
void CCourse::SetLeftBorder(int32_t border) {
  ChangeProperty(*this, LeftBorder, border, nullptr, kClearFooter | kRelabel);
}

void CCourse::SetRightBorder(int32_t border) {
  ChangeProperty(*this, RightBorder, border, nullptr, kClearFooter | kRelabel);
}

void CCourse::SetCourseSize(int32_t width, int32_t height) {
  BeginEdit(0);
  SetSettingInt(L"CourseWidth", width);
  SetSettingInt(L"CourseHeight", height);
  // The old size must be saved before the members change, since moving the shapes needs both
  // sizes. The four flags are only there to be filled by the call; their results are not used
  // here.
  const int32_t oldWidth = CourseWidth;
  const int32_t oldHeight = CourseHeight;
  CourseWidth = width;
  CourseHeight = height;
  bool above = false, below = false, left = false, right = false;
  RepositionShapesAfterResize(oldWidth, oldHeight, false, above, below, left, right);
  // The footer height and the labels follow the new size and the moved shapes, so they come last.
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
  // The class is set before the shapes are asked, so that a shape looking at the course sees the
  // new one. The labels are updated after the removal and so match the shapes that are left.
  UKCClass = ukcClass;
  RemoveShapesIf(&CShape::OnUkcClassChanged);
  UpdateCoordLabels();
}

void CCourse::SetShowUKCFooter(bool show) {
  ChangeProperty(*this, ShowUKCFooter, show, L"ShowUKCFooter", 0);
}

void CCourse::SetShowBorders(bool show) {
  ChangeProperty(*this, ShowBorders, show, L"ShowBorders", 0);
}

// Not stored as a setting, just like the visibility of numbers and hidable texts. The bounds of
// all the course's shapes are updated after the switch.
void CCourse::SetShowPaths(bool show) {
  ChangeProperty(*this, ShowPaths, show, nullptr, kRemeasure);
}

void CCourse::SetShowObsCoords(bool show) {
  ChangeProperty(*this, ShowObsCoords, show, L"ShowObsCoords", kRelabel);
}

void CCourse::SetShowNumbers(bool show) {
  ChangeProperty(*this, ShowNumbers, show, nullptr, kRemeasure);
}

void CCourse::SetShowHidableTexts(bool show) {
  ChangeProperty(*this, ShowHidableTexts, show, nullptr, kRemeasure);
}

void CCourse::SetBackground(int32_t background) {
  ChangeProperty(*this, Background, background, L"Background", 0);
}

void CCourse::SetMetricGridSpacing(int32_t metres) {
  ChangeProperty(*this, MetricGridSpacing, metres, L"MetricGridSpacing", 0);
}

void CCourse::SetUsGridSpacing(int32_t feet) {
  ChangeProperty(*this, UsGridSpacing, feet, L"UsGridSpacing", 0);
}

void CCourse::SetDisplayOriginX(int32_t origin) {
  ChangeProperty(*this, DisplayOriginX, origin, L"DisplayOriginX", kRelabel);
}

void CCourse::SetDisplayOriginY(int32_t origin) {
  ChangeProperty(*this, DisplayOriginY, origin, L"DisplayOriginY", kRelabel);
}

// Changes only how lengths are shown and measured; the course keeps its width and height. The unit
// also decides the default size of a later course when no size is stored.
void CCourse::SetMetric(bool metric) {
  ChangeProperty(*this, Metric, metric, L"Metric", kRemeasure | kRelabel);
}

void CCourse::SetBaselineCoordFirst(bool first) {
  ChangeProperty(*this, BaselineCoordFirst, first, L"BaselineCoordFirst", kRelabel);
}

void CCourse::SetUSCoordUnitsX(int32_t unit) {
  ChangeProperty(*this, USCoordUnitsX, unit, L"USCoordUnitsX", kRelabel);
}

void CCourse::SetUSCoordUnitsY(int32_t unit) {
  ChangeProperty(*this, USCoordUnitsY, unit, L"USCoordUnitsY", kRelabel);
}

// Turning the old colouring on or off updates bounds and labels, whereas SetOldColor below
// triggers neither.
void CCourse::SetOldColored(bool colored) {
  ChangeProperty(*this, OldColored, colored, L"OldColored", kRemeasure | kRelabel);
}

void CCourse::SetOldColor(int32_t colorIndex) {
  ChangeProperty(*this, OldColor, colorIndex, L"OldColor", 0);
}

// The labels are rebuilt after the points are gone, so none is left for a cleared point.
void CCourse::ClearCoordPoints() {
  BeginEdit(0);
  coordPoints.clear();
  UpdateCoordLabels();
}

// Tells whether a shape is itself in the overlay, has an equal there or neither. Equal means the
// same type, the same placement and the same serialized own fields; colour does not count. Without
// an overlay the answer is kOrdinary at once.
int32_t CCourse::GetDiffState(CShape* shape) {
  if (overlayShapes.empty()) return kOrdinary;
  bool twin = false;
  std::string own;
  bool ownWritten = false;
  for (CShape* other : overlayShapes) {
    // One descriptor per type id, so equal descriptors mean equal ids.
    if (other->type != shape->type || other->placement != shape->placement) continue;
    // Being in the overlay outranks having a twin, so the loop goes on after a twin is found: the
    // shape itself may still come later.
    if (other == shape) return kInOverlay;
    // One twin is enough, so further candidates are not serialized.
    if (twin) continue;
    // The shape is written at most once, and only when a candidate of the same type and placement
    // turns up, because serializing costs far more than the checks above.
    if (!ownWritten) {
      own = OwnFields(shape);
      ownWritten = true;
    }
    twin = OwnFields(other) == own;
  }
  return twin ? kTwinInOverlay : kOrdinary;
}
