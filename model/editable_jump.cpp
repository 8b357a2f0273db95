/*
 * Holds the widths of an editable jump and the kinds that give it bars, drawing and legacy
 * defaults. A jump owns its post and wing widths, while its type pointer leads to a kind shared by
 * many jumps; drawing, old text lines and the bar count go through that kind. Widths from files
 * and dialogs are clamped on entry, and UpdateGeometry derives the openings from them. The dialog
 * is reached through a table of callbacks that SetEditableJumpDlgAccess installs, and each
 * callback is tested before use. The RegisterType functions create the kinds as statics.
 */
#include "model/editable_jump.h"

#include <algorithm>
#include <istream>

#include "core/graphics.h"
#include "core/serial.h"
#include "core/ui_text.h"
#include "model/spec_list.h"
#include "model/velloran_mode.h"

namespace {

// Bars lie this far apart, and each bar makes the openings this deep.
constexpr int32_t kBarPitch = 120;
constexpr int32_t kDepthPerBar = 60;
// Stands for "no command": the CBarJumpType constructor skips it when it adds a kind's commands.
constexpr int32_t kNoCommand = 2000;
// What the publisher display mode makes of every stored wing.
constexpr int32_t kVelloranWingWidth = 240;
// Older lines give whole inches, ten times which must still fit a short.
constexpr int64_t kMaxLegacyInches = 3276;

// A function-local static is built on first use, so the table can be installed or read whatever
// the initialisation order of other files.
CEditableJumpDlgAccess& DlgAccess() {
  static CEditableJumpDlgAccess access;
  return access;
}

// One whole number as a stream's integer extraction reads it, its magnitude
// saturated instead of overflowing; false leaves the value alone.
bool ReadLegacyInches(std::istream& line, int32_t& value) {
  line >> std::ws;
  int c = line.peek();
  int64_t sign = 1;
  if (c == '+' || c == '-') {
    if (c == '-') sign = -1;
    line.get();
    c = line.peek();
  }
  // At the end of the line peek gives EOF, which fails this test too. A lone sign has been
  // consumed by now, but the value is still untouched.
  if (c < '0' || c > '9') return false;
  int64_t magnitude = 0;
  while (c >= '0' && c <= '9') {
    // Capping at each digit keeps the product small however long the number is, while the loop
    // still consumes the remaining digits so that the next read starts after them. "99999" gives
    // 3276, and ten times that, 32760, fits a short.
    magnitude = std::min(magnitude * 10 + (c - '0'), kMaxLegacyInches);
    line.get();
    c = line.peek();
  }
  value = static_cast<int32_t>(sign * magnitude);
  return true;
}

// Copies character by character, which is right for ASCII names alone.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Adds a segment to a path that the caller has begun and will end, so several lines can share one
// path.
void StrokeLine(CGraphics& graphics, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  graphics.MoveTo(x1, y1);
  graphics.LineTo(x2, y2);
}

void FillRectangle(CGraphics& graphics, bool stroke, const CRect& rect) {
  graphics.BeginPath(stroke, true);
  graphics.AddRectangle(rect);
  graphics.EndPath();
}

}  // namespace

void SetEditableJumpDlgAccess(const CEditableJumpDlgAccess& access) { DlgAccess() = access; }

int32_t ClampPostWidth(int32_t width) { return std::clamp(width, kMinPostWidth, kMaxPostWidth); }

// Zero means no wings, and negative widths become zero as well. A positive width below the minimum
// is raised to it instead of losing the wings.
int32_t ClampWingWidth(int32_t width) {
  return width <= 0 ? 0 : std::clamp(width, kMinWingWidth, kMaxWingWidth);
}

// --- the jump ---------------------------------------------------------------

CEditableJump::CEditableJump(CEditableJumpType& kind) { type = &kind; }

// The cast result is remembered together with the type it was made from, so code may assign type
// directly and the next call casts again. The result is null when type is not an editable kind,
// which callers must allow for.
CEditableJumpType* CEditableJump::GetJumpType() const {
  if (type != m_castType) {
    m_castType = type;
    m_jumpType = dynamic_cast<CEditableJumpType*>(type);
  }
  return m_jumpType;
}

// Index 0 is the left end and 1 the right, as 2 * index - 1 gives -1 or 1. Posts of 540 with wings
// of 300 put the handles at x = -570 and 570.
CPoint CEditableJump::GetHandle(int32_t index) {
  return CPoint((postWidth / 2 + wingWidth) * (2 * index - 1), 0);
}

std::wstring CEditableJump::GetDescription() { return GetUiText(wingWidth != 0 ? 2039 : 2040); }

void CEditableJump::LoadLegacy(const std::wstring& typeName, std::istream& line) {
  if (CEditableJumpType* kind = GetJumpType()) kind->SetUpLegacy(*this, typeName, line);
}

// The order of the two shorts is part of the stored format. Clamping happens on reading alone, and
// the fixed display width replaces a wing width that is not zero, so a wingless jump stays
// wingless.
void CEditableJump::Serialize(CSerial& serial) {
  serial.SerializeShort(&postWidth);
  serial.SerializeShort(&wingWidth);
  if (!serial.IsReading()) return;
  postWidth = ClampPostWidth(postWidth);
  wingWidth = ClampWingWidth(wingWidth);
  if (wingWidth != 0 && IsVelloranMode()) wingWidth = kVelloranWingWidth;
}

void CEditableJump::LoadDialogValues(CShapeDlg& dialog) {
  const CEditableJumpDlgAccess& access = DlgAccess();
  CEditableJumpType* kind = GetJumpType();
  // The dialog offers no triple jump: it shows the extended spread jump.
  if (kind != nullptr && kind->typeId == 160)
    kind = dynamic_cast<CEditableJumpType*>(FindShapeTypeById(330));
  // The substitution above changes just the local kind. The jump keeps its own type until
  // StoreDialogValues takes over the kind the dialog reports.
  if (access.selectJumpType != nullptr && kind != nullptr) access.selectJumpType(dialog, *kind);
  if (access.setPostWidth != nullptr) access.setPostWidth(dialog, postWidth);
  if (access.setWingWidth != nullptr) access.setWingWidth(dialog, wingWidth);
}

// A missing callback leaves its field as it was, and so does a null kind from the dialog.
void CEditableJump::StoreDialogValues(CShapeDlg& dialog) {
  const CEditableJumpDlgAccess& access = DlgAccess();
  if (access.getJumpType != nullptr) {
    if (CEditableJumpType* kind = access.getJumpType(dialog)) type = kind;
  }
  // A tool dialog that is never shown hands on the settings store's values
  // unchecked.
  if (access.getPostWidth != nullptr) postWidth = ClampPostWidth(access.getPostWidth(dialog));
  if (access.getWingWidth != nullptr) wingWidth = ClampWingWidth(access.getWingWidth(dialog));
}

void CEditableJump::Draw(CGraphics& graphics) {
  if (CEditableJumpType* kind = GetJumpType()) kind->DrawJump(graphics, *this);
  if (wingWidth == 0) return;
  const int32_t h = postWidth / 2;
  graphics.fillColor = GetFillColor();
  // The wings start at the outer side of the posts: with posts of 540 and wings of 300 they cover
  // x from -570 to -270 and from 270 to 570.
  graphics.BeginPath(true, true);
  graphics.AddRectangle(CRect(-h - wingWidth, -30, -h, 30));
  graphics.AddRectangle(CRect(h, -30, h + wingWidth, 30));
  graphics.EndPath();
}

// Must run after a change of type or post width, since both openings are derived from them.
// Without a kind the jump counts as having one bar and being open both ways.
void CEditableJump::UpdateGeometry() {
  const CEditableJumpType* kind = GetJumpType();
  const int32_t bars = kind != nullptr ? kind->GetBarCount() : 1;
  const int32_t h = postWidth / 2;
  // A narrow jump's opening is a fixed point for the path fitter.
  const int32_t halfWidth = h < 120 ? 0 : h - 60;
  // Two bars and posts of 540 give a depth of 120 and a half width of 270 - 60 = 210.
  for (CJumpPortal* portal : {&frontPortal, &backPortal}) {
    portal->depth = bars * kDepthPerBar;
    portal->halfWidth = halfWidth;
  }
  EnablePortal(&backPortal, kind == nullptr || kind->IsTwoWay());
}

// --- the kinds --------------------------------------------------------------

CEditableJumpType::CEditableJumpType(int32_t typeId_, CLS::Id nameTextId_)
    : CShapeType(typeId_, 2541, nameTextId_) {}

// The new jump keeps a pointer to this kind, so the kind has to outlive it; the kinds registered
// below are statics and do.
CShape* CEditableJumpType::CreateShape() { return new CEditableJump(*this); }

CShapeDlg* CEditableJumpType::CreateDialog(CCourse* course, int32_t commandId) {
  CShapeDlg* dialog = CShapeType::CreateDialog(course, commandId);
  // An existing jump brings its own wing width to the dialog, so the preset applies just to
  // commands that create one. Preset 0 means winged, 1 not winged, and 2 leaves the dialog's
  // setting alone.
  if (dialog == nullptr || commandId == kEditShapeCommand) return dialog;
  const int32_t preset = GetWingPreset(commandId);
  const CEditableJumpDlgAccess& access = DlgAccess();
  if (preset != 2 && access.setWinged != nullptr) access.setWinged(*dialog, preset == 0);
  return dialog;
}

CBarJumpType::CBarJumpType(const CValues& v)
    : CEditableJumpType(v.typeId, v.nameTextId),
      nonWingedCommand(v.nonWingedCommand),
      wingedCommand(v.wingedCommand),
      nonWingedLegacyName(v.nonWingedLegacyName),
      wingedLegacyName(v.wingedLegacyName),
      barCount(v.barCount),
      labelledOne(v.labelledOne),
      spread(v.spread),
      legacyKind(v.legacyKind),
      nonWingedLegacyShift(v.nonWingedLegacyShift),
      wingedLegacyShift(v.wingedLegacyShift) {
  for (int32_t command : {nonWingedCommand, wingedCommand})
    if (command != kNoCommand) AddCommand(command);
  AddFileName(nonWingedLegacyName);
  AddFileName(wingedLegacyName);
}

// Jumps hold bare pointers to these kinds, which statics keep valid, and a repeated call
// constructs nothing new. The double and triple jumps are declared before the spread kinds that
// take their addresses as legacy kinds.
void CBarJumpType::RegisterType() {
  static CBarJumpType doubleJump({150, 2538, 2478, 2528, "", "", 2, false, false, nullptr, 0, 0});
  static CBarJumpType spreadJump({20, 2539, 2480, 2530, "NonWingedDoubleJump", "SpreadJump", 2,
                                  false, true, &doubleJump, 60, 0});
  static CBarJumpType tripleJump({160, 2540, kNoCommand, kNoCommand, "", "", 3, false, false,
                                  nullptr, 0, 0});
  static CBarJumpType oneJump({200, 2536, 2474, 2524, "NonWingedOneJump", "WingedOneJump", 1, true,
                               false, nullptr, 0, 0});
  static CBarJumpType singleJump({260, 2537, 2476, 2526, "NonWingedSingleJump", "WingedJump", 1,
                                  false, false, nullptr, 0, 0});
  static CBarJumpType extendedSpreadJump({330, 2540, 2482, 2532, "NonWingedTripleJump",
                                          "ExtendedSpreadJump", 3, false, true, &tripleJump, 120,
                                          120});
}

void CBarJumpType::SetUpLegacy(CEditableJump& jump, const std::wstring& typeName,
                               std::istream& line) {
  // Names other than the non-winged one count as winged.
  const bool winged = typeName != Widen(nonWingedLegacyName);
  const CBarJumpType* kind = this;
  // Without the spread flag "T" a non-winged line is the plain jump of as
  // many bars.
  if (!winged && barCount >= 2 && legacyKind != nullptr) {
    // The word is consumed whether or not it is "T", so the post width comes next on the line.
    std::string flag;
    line >> flag;
    if (flag != "T") {
      // Both change together: jump.type for the jump itself, kind for the shift below. A plain
      // double jump has no shift, while a non-winged spread jump with "T" moves by 60.
      kind = legacyKind;
      jump.type = legacyKind;
    }
  }
  // A line without a number keeps -1, which becomes -10 and selects the default widths below. "54
  // 30" on a winged line gives 540 and 300; if just the second number is missing, the jump gets no
  // wings.
  int32_t post = -1;
  int32_t wing = 0;
  ReadLegacyInches(line, post);
  if (winged) ReadLegacyInches(line, wing);
  int32_t postWidth = post * 10;
  int32_t wingWidth = wing * 10;
  if (postWidth < 0) {
    postWidth = 540;
    if (winged) wingWidth = 300;
  }
  jump.postWidth = ClampPostWidth(postWidth);
  jump.wingWidth = ClampWingWidth(wingWidth);

  const int32_t shift = winged ? kind->wingedLegacyShift : kind->nonWingedLegacyShift;
  if (shift == 0) return;
  CPlacement moved = jump.placement;
  // Turning the offset by the jump's angle moves the jump along its own axis, not along the
  // course's.
  const CPoint offset = moved.angle.Rotate(0, -shift, 1);
  moved.x += offset.x;
  moved.y += offset.y;
  jump.SetPlacement(moved);
}

void CBarJumpType::DrawJump(CGraphics& graphics, const CEditableJump& jump) {
  const int32_t h = jump.postWidth / 2;
  // Spread jumps run from y = 0 towards positive y, the others are centred on it: two bars lie at
  // -60 and 60, three spread bars at 0, 120 and 240.
  const int32_t y0 = spread ? 0 : (kBarPitch - kBarPitch * barCount) / 2;
  const int32_t y1 = y0 + kBarPitch * (barCount - 1);
  // With several bars the first and last are the edges of the white body,
  // so only the inner ones are stroked below.
  int32_t firstStroked = y0;
  int32_t lastStroked = y1;
  if (barCount >= 2) {
    graphics.fillColor = jump.GetBackgroundColor();
    FillRectangle(graphics, true, CRect(-h, y0, h, y1));
    // For two bars at -60 and 60 the range becomes 60 to -60, so the loop below strokes nothing;
    // for three just the middle bar remains.
    firstStroked += kBarPitch;
    lastStroked -= kBarPitch;
  } else if (jump.diffState != kOrdinary) {
    // Hides the other course's shape beneath in the comparison overlay.
    graphics.fillColor = jump.GetBackgroundColor();
    FillRectangle(graphics, false, CRect(-h, y0 - 60, h, y1 + 60));
  }
  graphics.BeginStrokePath();
  for (int32_t y = firstStroked; y <= lastStroked; y += kBarPitch)
    StrokeLine(graphics, -h, y, h, y);
  // Without wings, short posts reach 60 beyond the outer bars; otherwise CEditableJump::Draw adds
  // the wings after this.
  if (jump.wingWidth == 0) {
    StrokeLine(graphics, -h, y0 - 60, -h, y0);
    StrokeLine(graphics, h, y0 - 60, h, y0);
    StrokeLine(graphics, -h, y1 + 60, -h, y1);
    StrokeLine(graphics, h, y1 + 60, h, y1);
  }
  graphics.EndPath();

  if (spread) {
    // The jumping direction, towards the front portal.
    const int32_t x = jump.wingWidth + h + 150;
    // The arrow is centred on the body and stands 150 outside the right wing. For two bars ym is
    // 60, so the shaft runs from 260 to -65 and the head is placed at -140.
    const int32_t ym = (y0 + y1) / 2;
    graphics.BeginStrokePath();
    StrokeLine(graphics, x, ym + 200, x, ym - 125);
    graphics.EndPath();
    graphics.DrawArrowHead(x, ym - 200, 0, -10000, 150);
  }
  if (labelledOne) {
    graphics.fillColor = jump.GetBackgroundColor();
    graphics.textAlignV = 2;
    graphics.DrawText(L"1", 0, 0);
  }
}

// Commands other than the non-winged one ask for wings.
int32_t CBarJumpType::GetWingPreset(int32_t commandId) const {
  return commandId == nonWingedCommand ? 1 : 0;
}

int32_t CBarJumpType::GetDefaultPostWidth(const CSpecList& specList) const {
  return specList.GetDefaultJumpWidth(barCount);
}

CSingleJumpType::CSingleJumpType(const CValues& values_)
    : CEditableJumpType(values_.typeId, kUnsetTextId), values(values_) {
  AddCommand(values.command);
  AddFileName(values.legacyName);
}

// The old line's contents are ignored and the kind's fixed widths are used. They are not clamped
// here, so the values given to a kind must themselves be valid widths.
void CSingleJumpType::SetUpLegacy(CEditableJump& jump, const std::wstring& typeName,
                                  std::istream& line) {
  (void)typeName, (void)line;
  jump.postWidth = values.legacyPostWidth;
  jump.wingWidth = values.legacyWingWidth;
}

int32_t CSingleJumpType::GetWingPreset(int32_t commandId) const {
  (void)commandId;
  // Tells CreateDialog to leave the dialog's wing setting as it is.
  return 2;
}

int32_t CSingleJumpType::GetDefaultPostWidth(const CSpecList& specList) const {
  (void)specList;
  return values.defaultPostWidth;
}

CPanelJumpType::CPanelJumpType()
    : CSingleJumpType({210, 2488, "PanelJump", true, true, 540, 300, 540, 1}) {}

void CPanelJumpType::RegisterType() { static CPanelJumpType type; }

void CPanelJumpType::DrawJump(CGraphics& graphics, const CEditableJump& jump) {
  const int32_t h = jump.postWidth / 2;
  graphics.fillColor = jump.GetLineColor();
  FillRectangle(graphics, true, CRect(-h, -60, h, 60));
  graphics.BeginStrokePath();
  // The posts reach 60 beyond the panel on both sides.
  StrokeLine(graphics, -h, -120, -h, 120);
  StrokeLine(graphics, h, -120, h, 120);
  graphics.EndPath();
}

CLogJumpType::CLogJumpType()
    : CSingleJumpType({170, 2468, "LogJump", false, true, 480, 0, 480, 2}) {}

void CLogJumpType::RegisterType() { static CLogJumpType type; }

void CLogJumpType::DrawJump(CGraphics& graphics, const CEditableJump& jump) {
  const int32_t h = jump.postWidth / 2;
  FillRectangle(graphics, true, CRect(-h, -110, h, 110));
  graphics.BeginStrokePath();
  StrokeLine(graphics, -h, 50, h, 50);
  StrokeLine(graphics, -h, -50, h, -50);
  graphics.EndPath();
}

CBrushJumpType::CBrushJumpType()
    : CSingleJumpType({40, 2448, "BrushJump", true, true, 540, 300, 540, 1}) {}

void CBrushJumpType::RegisterType() { static CBrushJumpType type; }

void CBrushJumpType::DrawJump(CGraphics& graphics, const CEditableJump& jump) {
  const int32_t h = jump.postWidth / 2;
  // The control points lie 20 outside the posts so that the rounded ends just touch them: for h =
  // 270 the curve's middle is at 210 / 4 + 290 * 3 / 4 = 270.
  const int32_t b = h - 60;
  const int32_t c = h + 20;
  graphics.BeginPath(true, true);
  graphics.MoveTo(b, -120);
  graphics.CurveTo(c, -120, c, 120, b, 120);
  graphics.LineTo(-b, 120);
  graphics.CurveTo(-c, 120, -c, -120, -b, -120);
  graphics.EndPath();
}

CPicketFenceJumpType::CPicketFenceJumpType()
    : CSingleJumpType({230, 2492, "PicketFenceJump", false, false, 540, 0, 540, 1}) {}

void CPicketFenceJumpType::RegisterType() { static CPicketFenceJumpType type; }

void CPicketFenceJumpType::DrawJump(CGraphics& graphics, const CEditableJump& jump) {
  const int32_t h = jump.postWidth / 2;
  graphics.fillColor = jump.GetBackgroundColor();
  FillRectangle(graphics, false, CRect(-h, -50, h, 50));
  // Two staggered rows of pickets, cut at the posts.
  graphics.BeginStrokePath();
  // Pickets are 50 long with gaps of 40. For h = 270 the first would start at -295 and is cut to
  // run from -270 to -245.
  for (int32_t x = -h - 25; x < h; x += 90)
    StrokeLine(graphics, std::max(x, -h), 30, std::min(x + 50, h), 30);
  // Starts 45 after the other row, half the spacing of 90. Its first picket begins inside the left
  // post, so just the right end needs cutting.
  for (int32_t x = 20 - h; x < h; x += 90)
    StrokeLine(graphics, x, -30, std::min(x + 50, h), -30);
  graphics.EndPath();
}
