/*
 * Implements the start, finish and combined lines of a course: dragging them out, editing, storing
 * and drawing them, and counting them. Stored ends lie outside the drawn line, so EndCreate and
 * LoadLegacy push them out once and Draw pulls them back by the same EndExtension. Recentre puts
 * the origin in the middle of the line, and UpdateGeometry relies on that when it turns each end
 * into openings.
 */
#include "model/end_line.h"

#include <istream>

#include "core/graphics.h"
#include "core/serial.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "model/shape_type.h"

namespace {

// EndExtension uses the same 200 as a plain number, and kMarkAllowance covers that extension plus
// one mark's radius. Change them together, or the openings no longer stop at the inner edges of
// the marks.
constexpr int32_t kMarkRadius = 200;
// Each opening spans the visible line less the two marks.
constexpr int32_t kMarkAllowance = 2 * kMarkRadius;

// The older format names the three kinds apart; all of them are this type,
// and the line's own tokens give the kind.
class CEndLineType final : public CShapeType {
 public:
  CEndLineType() : CShapeType(110, 2498, 2498) {
    AddCommand(2498);
    for (const char* name : {"StartLine", "FinishLine", "StartFinishLine"}) AddFileName(name);
  }
  CShape* CreateShape() override { return new CEndLine; }
  bool GetEditOnCreateDefault() const override { return true; }
};

// The dialog offers the three kinds; any other value already behaves as the
// combined line everywhere, so it is kept as one.
int32_t ClampLineKind(int32_t kind) {
  return kind == CEndLine::kStartLine || kind == CEndLine::kFinishLine
             ? kind
             : CEndLine::kStartAndFinishLine;
}

}  // namespace

void CEndLine::RegisterType() { static CEndLineType type; }

int32_t CEndLine::GetHandleMode() { return kReshape; }

int32_t CEndLine::GetCategory() { return 2; }

bool CEndLine::IsAnnotation() { return true; }

int32_t CEndLine::GetHandleCount() { return 2; }

CPoint CEndLine::GetHandle(int32_t index) { return index == 0 ? end1 : end2; }

void CEndLine::TrackCreate(int32_t x, int32_t y) {
  // Takes off the origin but no rotation, so it holds only while the placement's angle is 0. end1
  // stays at the (0, 0) set by InitNew.
  end2 = CPoint(x - placement.x, y - placement.y);
}

void CEndLine::EndCreate() {
  Recentre();
  // A drag 1000 wide is centred to x -500 and 500 and then stored as -700 and 700. Running this
  // twice would lengthen the line again.
  const CPoint u = EndExtension();
  end1 = end1 - u;
  end2 = end2 + u;
  creating = false;
}

void CEndLine::Mirror() {
  end1.x = -end1.x;
  end2.x = -end2.x;
}

// Mirroring negates x, which turns the direction of one opening into that of its partner across
// the line, so the openings swap within their own kind.
CPortal* CEndLine::FindMirroredPortal(const CPortal* portal, bool& directionDiffers) {
  directionDiffers = false;
  if (portal == &startPortal1) return &startPortal2;
  if (portal == &startPortal2) return &startPortal1;
  if (portal == &finishPortal1) return &finishPortal2;
  if (portal == &finishPortal2) return &finishPortal1;
  return nullptr;
}

int32_t CEndLine::MoveHandle(int32_t index, int32_t x, int32_t y) {
  // Centring first brings the angle to 0 and the origin to the middle; the second call restores
  // the middle after one end has moved. The handle is the stored end, so no extension is added.
  Recentre();
  const CPoint local = placement.angle.Rotate(x - placement.x, y - placement.y, -1);
  (index == 0 ? end1 : end2) = local;
  Recentre();
  return index;
}

void CEndLine::Reverse() {
  if (lineKind == kStartLine)
    lineKind = kFinishLine;
  else if (lineKind == kFinishLine)
    lineKind = kStartLine;
  else
    return;
  UpdateBounds();
}

void CEndLine::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  (void)typeName;
  std::string t1, t2;
  line >> t1 >> t2;
  if (t1 == "S" && t2 == "S")
    lineKind = kStartLine;
  else if (t1 == "F" && t2 == "F")
    lineKind = kFinishLine;
  else
    lineKind = kStartAndFinishLine;
  int32_t v[4] = {0, 0, 0, 0};
  // Older lines hold the visible ends in units ten times larger: -30 0 30 0 becomes x -300 and
  // 300, then -500 and 500 once extended.
  for (int32_t& value : v) ReadLegacyNumber(line, value);
  end1 = CPoint(v[0] * 10, v[1] * 10);
  end2 = CPoint(v[2] * 10, v[3] * 10);
  const CPoint u = EndExtension();
  end1 = end1 - u;
  end2 = end2 + u;
}

void CEndLine::InitNew() {
  creating = true;
  end1 = CPoint();
  end2 = CPoint();
}

void CEndLine::Serialize(CSerial& serial) {
  serial.SerializeByte(&lineKind);
  serial.SerializePoint(&end1);
  serial.SerializePoint(&end2);
  // The stored ends already include the extension, so unlike LoadLegacy nothing is added after
  // reading.
  if (serial.IsReading()) lineKind = ClampLineKind(lineKind);
}

void CEndLine::LoadDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.put != nullptr) access.put(dialog, CDlgValues{lineKind});
}

void CEndLine::StoreDialogValues(CShapeDlg& dialog) {
  const auto& access = ShapeDlgValueAccess<CDlgValues>();
  if (access.take == nullptr) return;
  CDlgValues values{lineKind};
  access.take(dialog, values);
  lineKind = ClampLineKind(values.lineKind);
}

void CEndLine::UpdateGeometry() {
  const int32_t l1 = end1.Length();
  const int32_t l2 = end2.Length();
  // The two openings of one kind face opposite ways across the line.
  for (CEndLinePortal* p : {&startPortal1, &finishPortal1}) {
    p->dx = end1.y;
    p->dy = -end1.x;
    // Stored ends at x -700 and 700 give a half width of 300, the visible 500 less one mark. Their
    // directions are (0, 700) and (0, -700).
    p->halfWidth = l1 - kMarkAllowance;
  }
  for (CEndLinePortal* p : {&startPortal2, &finishPortal2}) {
    p->dx = end2.y;
    p->dy = -end2.x;
    p->halfWidth = l2 - kMarkAllowance;
  }
  const bool starts = lineKind != kFinishLine;
  const bool finishes = lineKind != kStartLine;
  EnablePortal(&startPortal1, starts);
  EnablePortal(&startPortal2, starts);
  EnablePortal(&finishPortal1, finishes);
  EnablePortal(&finishPortal2, finishes);
}

void CEndLine::Draw(CGraphics& graphics) {
  CPoint p = end1;
  CPoint q = end2;
  if (!creating) {
    const CPoint u = EndExtension();
    p = p + u;
    q = q - u;
    // The offset w is u turned by a quarter and cut to 75, so (200, 0) gives (0, -75) and a band
    // 150 wide. It has to be painted before the line and marks.
    if (diffState != kOrdinary) {
      // A band under the line sets it apart in a comparison.
      const CPoint w(u.y * 75 / 200, u.x * -75 / 200);
      graphics.fillColor = GetBackgroundColor();
      graphics.BeginPath(false, true);
      graphics.MoveTo(p.x + w.x, p.y + w.y);
      graphics.LineTo(p.x - w.x, p.y - w.y);
      graphics.LineTo(q.x - w.x, q.y - w.y);
      graphics.LineTo(q.x + w.x, q.y + w.y);
      graphics.EndPath();
    }
  }
  graphics.BeginStrokePath();
  graphics.MoveTo(p.x, p.y);
  graphics.LineTo(q.x, q.y);
  graphics.EndPath();
  // A combined line gets the start text at end1 and the finish text at end2; the other kinds show
  // one text at both ends.
  DrawMark(graphics, p, lineKind != kFinishLine);
  DrawMark(graphics, q, lineKind == kStartLine);
}

void CEndLine::DrawMark(CGraphics& graphics, const CPoint& at, bool start) {
  graphics.fillColor = GetBackgroundColor();
  graphics.BeginPath(true, true);
  graphics.AddCircle(at.x, at.y, kMarkRadius);
  graphics.EndPath();
  graphics.DrawText(GetUiText(start ? 2542 : 2543), at.x, at.y);
}

CPoint CEndLine::EndExtension() const {
  CPoint v = end2 - end1;
  int32_t length = v.Length();
  if (length == 0) {
    v = CPoint(1, 0);
    length = 1;
  }
  return CPoint(RoundDiv(int64_t{v.x} * 200, length), RoundDiv(int64_t{v.y} * 200, length));
}

void CEndLine::Recentre() { RecentreOnMidpoint(*this, end1, end2); }

void CCourse::CountEndLines(int32_t& starts, int32_t& finishes,
                            int32_t& startAndFinishLines) const {
  starts = finishes = startAndFinishLines = 0;
  for (CShape* shape : shapes) {
    const auto* line = dynamic_cast<const CEndLine*>(shape);
    if (line == nullptr) continue;
    if (line->lineKind == CEndLine::kStartLine)
      ++starts;
    else if (line->lineKind == CEndLine::kFinishLine)
      ++finishes;
    else
      ++startAndFinishLines;
  }
}
