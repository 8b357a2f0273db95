// The surface's kept pictures: figures copied through masks, texts copied
// as they were painted.
#include <algorithm>
#include <vector>

#include "core/dc_graphics.h"

namespace {

// Larger pictures are few, and copying them gains little.
constexpr int64_t kMaxFigureArea = 64 * 64;
constexpr int64_t kMaxTextArea = 256 * 64;
constexpr uint32_t kFirstBackground = CDCStamps::kFirstBackground;
constexpr uint32_t kSecondBackground = CDCStamps::kSecondBackground;
// Where a mask is black, the brush; elsewhere the picture.
constexpr DWORD kBrushThroughMask = 0x00B8074A;

void Append(std::string& key, int32_t value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

bool Contains(const CRect& outer, const CRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

void CDCGraphics::EnableStamps() {
  if (m_isMetafile || m_stamps) return;
  auto stamps = std::make_unique<CDCStamps>();
  if (stamps->IsValid()) m_stamps = std::move(stamps);
}

void CDCGraphics::ForgetStamps() {
  if (m_stamps) m_stamps->Forget();
}

bool CDCGraphics::StampFigures(const CPathStyle& style) {
  const bool stroke = style.stroke, fill = style.fill;
  const size_t count = m_points.size();
  // A few straight points cost GDI less than a copy through a mask.
  if (count == 0 || (!m_hasCurves && count < 10u * (size_t{stroke} + size_t{fill}))) return false;
  // A hatch follows the brush origin, an inverting fill what lies beneath,
  // and a wide pen's outline where it lies: moved, a few figures in a
  // thousand come out a pixel apart.
  if (fill && style.fillMode != 0) return false;
  if (stroke && style.penWidth > 1) return false;
  if (!m_stamps->PaintsAlike(m_dc)) return false;

  int32_t left = m_points[0].x, top = m_points[0].y, right = left, bottom = top;
  for (const POINT& p : m_points) {
    left = std::min<int32_t>(left, p.x);
    top = std::min<int32_t>(top, p.y);
    right = std::max<int32_t>(right, p.x);
    bottom = std::max<int32_t>(bottom, p.y);
  }
  // A pen reaches past the points by at most its width at a mitered corner
  // (the miter limit is 2); the ring beyond stays white in a sound mask.
  const int32_t penWidth = stroke ? style.penWidth : 0;
  const int64_t margin = int64_t{penWidth} + 2;
  const int64_t l = left - margin, t = top - margin, r = right + margin + 1, b = bottom + margin + 1;
  // GDI flattens a curve rounding the halves of negative coordinates the
  // other way, and a clipped figure lacks pixels its mask holds.
  const CRect& clip = GetClip();
  if (l < 0 || t < 0 || l < clip.left || t < clip.top || r > clip.right || b > clip.bottom) return false;
  if ((r - l) * (b - t) > kMaxFigureArea) return false;
  const CRect box{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(r),
                 static_cast<int32_t>(b)};

  // The stock pen draws thin black lines (see SelectPen), with other ends.
  const bool stockPen = penWidth == 1 && style.pen == CColor(0, 0, 0);
  m_stampKey.clear();
  Append(m_stampKey, int32_t{stroke} | int32_t{fill} << 1 | int32_t{stockPen} << 2);
  Append(m_stampKey, penWidth);
  for (size_t i = 0; i < count; ++i) {
    Append(m_stampKey, m_types[i]);
    Append(m_stampKey, m_points[i].x - left);
    Append(m_stampKey, m_points[i].y - top);
  }
  CDCStamps::CEntry* const found = m_stamps->FindFigure(m_stampKey);
  if (!found || found->state == CDCStamps::CState::kRefused) return false;
  CDCStamps::CEntry& entry = *found;
  if (entry.state == CDCStamps::CState::kSeenOnce) {
    if (m_stamps->Masks().IsFull() || !m_stamps->TakeMaking()) return false;
    size_t n = 0;
    for (bool strokeMask : {false, true}) {
      if (strokeMask ? !stroke : !fill) continue;
      const CMade made = MakeMask(strokeMask, box, stockPen, &entry.stamps[n++]);
      if (made != CMade::kMade) return CDCStamps::Record(entry, made);
    }
    CDCStamps::Record(entry, CMade::kMade);
  }
  size_t next = 0;
  if (fill) CopyMask(entry.stamps[next++], box.left, box.top, style.brush);
  if (stroke) CopyMask(entry.stamps[next], box.left, box.top, style.pen);
  return true;
}

CDCStamps::CMade CDCGraphics::MakeMask(bool stroke, const CRect& box, bool stockPen,
                                       CStamp* stamp) {
  CStampAtlas& masks = m_stamps->Masks();
  const int32_t w = box.right - box.left, h = box.bottom - box.top;
  POINT at;
  if (!masks.Allocate(w, h, &at)) return CMade::kFull;
  const HDC dc = masks.Dc();
  // Nothing drawn here can reach another mask.
  SelectClipRgn(dc, nullptr);
  IntersectClipRect(dc, at.x, at.y, at.x + w, at.y + h);
  PatBlt(dc, at.x, at.y, w, h, WHITENESS);
  SetPolyFillMode(dc, ALTERNATE);
  SetROP2(dc, R2_COPYPEN);
  if (stroke) {
    // Only one-pixel pens are kept, which no miter limit touches.
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    if (!stockPen) {
      if (!m_maskPen.Get()) {
        const LOGBRUSH black = {BS_SOLID, RGB(0, 0, 0), 0};
        m_maskPen.Reset(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 1,
                                     &black, 0, nullptr));
      }
      if (!m_maskPen.Get()) return CMade::kRefused;
      pen = m_maskPen.Get();
    }
    SelectInto(dc, pen, OBJ_PEN);
    SelectInto(dc, GetStockObject(NULL_BRUSH), OBJ_BRUSH);
  } else {
    SelectInto(dc, GetStockObject(NULL_PEN), OBJ_PEN);
    SelectInto(dc, GetStockObject(BLACK_BRUSH), OBJ_BRUSH);
  }
  const int32_t dx = at.x - box.left, dy = at.y - box.top;
  for (POINT& p : m_points) p.x += dx, p.y += dy;
  DrawGatheredFigures(dc, stroke, !stroke);
  for (POINT& p : m_points) p.x -= dx, p.y -= dy;
  GdiFlush();
  // A mask whose edge is painted may have lost pixels beyond it.
  for (int32_t x = at.x; x < at.x + w; ++x)
    if (!masks.At(x, at.y) || !masks.At(x, at.y + h - 1)) return CMade::kRefused;
  for (int32_t y = at.y; y < at.y + h; ++y)
    if (!masks.At(at.x, y) || !masks.At(at.x + w - 1, y)) return CMade::kRefused;
  *stamp = {at.x, at.y, w, h, 0, 0};
  return CMade::kMade;
}

void CDCGraphics::CopyMask(const CStamp& stamp, int32_t x, int32_t y, const CColor& colour) {
  // A one-bit picture copies as the text colour where it is black and the
  // background colour where it is white.
  SetTextColor(m_dc, RGB(0, 0, 0));
  SetBkColor(m_dc, RGB(255, 255, 255));
  const HDC masks = m_stamps->Masks().Dc();
  // Black needs no brush. Every other colour goes through one: the unused
  // top byte of a pixel stays as drawing leaves it, which an OR with the
  // inverted mask would set.
  DWORD rop = kBrushThroughMask;
  if (colour == CColor(0, 0, 0)) {
    rop = SRCAND;
  } else {
    if (!m_stampBrush.Get() || m_stampBrushColor != colour) {
      const HBRUSH brush = CreateSolidBrush(colour.ToColorRef());
      if (!brush) return;
      // The brush it replaces is deselected before it is deleted.
      SelectObject(m_dc, brush);
      m_stampBrush.Reset(brush);
      m_stampBrushColor = colour;
    }
    Select(m_stampBrush.Get(), OBJ_BRUSH);
  }
  BitBlt(m_dc, x, y, stamp.width, stamp.height, masks, stamp.x, stamp.y, rop);
}

bool CDCGraphics::StampTextRun(int64_t x, int32_t baselineY, const wchar_t* text, size_t count,
                               const int32_t* advances, int32_t fontIndex,
                               const CTextStyle& style) {
  if (!m_fonts[fontIndex].Get() || x < -32768 || x > 32767) return false;
  if (!m_stamps->PaintsAlike(m_dc)) return false;
  m_stampKey.clear();
  Append(m_stampKey, fontIndex | int32_t{m_fontBold} << 2);
  Append(m_stampKey, m_fontSize);
  Append(m_stampKey, static_cast<int32_t>(style.text.ToColorRef()));
  Append(m_stampKey, static_cast<int32_t>(style.background.ToColorRef()));
  for (size_t i = 0; i < count; ++i) {
    Append(m_stampKey, text[i]);
    Append(m_stampKey, advances[i]);
  }
  CDCStamps::CEntry* const found = m_stamps->FindText(m_stampKey);
  if (!found || found->state == CDCStamps::CState::kRefused) return false;
  CDCStamps::CEntry& entry = *found;
  if (entry.state == CDCStamps::CState::kSeenOnce &&
      (m_stamps->Colours().IsFull() || !m_stamps->TakeMaking() ||
       !CDCStamps::Record(entry,
                          MakeTextStamp(text, count, advances, fontIndex, style, &entry.stamps[0]))))
    return false;
  const CStamp& stamp = entry.stamps[0];
  const CRect to(int32_t(x) + stamp.offsetX, baselineY + stamp.offsetY,
                 int32_t(x) + stamp.offsetX + stamp.width, baselineY + stamp.offsetY + stamp.height);
  if (!Contains(GetClip(), to)) return false;
  BitBlt(m_dc, to.left, to.top, stamp.width, stamp.height, m_stamps->Colours().Dc(), stamp.x,
         stamp.y, SRCCOPY);
  return true;
}

CDCStamps::CMade CDCGraphics::MakeTextStamp(const wchar_t* text, size_t count,
                                              const int32_t* advances, int32_t fontIndex,
                                              const CTextStyle& style, CStamp* stamp) {
  CStampAtlas& scratch = m_stamps->Scratch();
  int64_t runWidth = 0;
  for (size_t i = 0; i < count; ++i) {
    if (advances[i] < 0) return CMade::kRefused;
    runWidth += advances[i];
  }
  // Room for glyphs reaching an em beyond their cells on every side.
  const int64_t size = std::max(m_fontSize, 1);
  const int64_t margin = size + 4;
  const int64_t w = runWidth + 2 * margin, h = 3 * size + 2 * margin;
  if (w > scratch.GetWidth() || h > scratch.GetHeight()) return CMade::kRefused;
  const int32_t baseline = int32_t(margin + 2 * size);
  const CRect area(0, 0, int32_t(w), int32_t(h));

  const HDC dc = scratch.Dc();
  SelectObject(dc, m_fonts[fontIndex].Get());
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  SetTextColor(dc, style.text.ToColorRef());
  SetBkColor(dc, style.background.ToColorRef());
  SetBkMode(dc, OPAQUE);
  // What a pixel holds after painting on each background.
  std::vector<uint32_t> painted[2];
  const uint32_t backgrounds[2] = {kFirstBackground, kSecondBackground};
  for (int32_t pass = 0; pass < 2; ++pass) {
    scratch.Fill(area, backgrounds[pass]);
    ExtTextOutW(dc, int32_t(margin), baseline, 0, nullptr, text, static_cast<UINT>(count), advances);
    GdiFlush();
    painted[pass].resize(size_t(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) painted[pass][size_t(y * w + x)] = scratch.At(x, y);
  }
  // A selected font cannot be deleted when the surface makes new ones.
  SelectObject(dc, GetStockObject(SYSTEM_FONT));

  // The pixels the text paints must come out the same on both backgrounds
  // and fill their box: a pixel blended with what lies beneath, or one
  // inside the box left as it was, cannot be copied.
  int32_t left = area.right, top = area.bottom, right = 0, bottom = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const size_t i = size_t(y * w + x);
      if (painted[0][i] == kFirstBackground && painted[1][i] == kSecondBackground) continue;
      if (painted[0][i] != painted[1][i]) return CMade::kRefused;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  if (left >= right || left == 0 || top == 0 || right == area.right || bottom == area.bottom)
    return CMade::kRefused;
  if (int64_t{right - left} * (bottom - top) > kMaxTextArea) return CMade::kRefused;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x)
      if (painted[0][size_t(y * w + x)] == kFirstBackground) return CMade::kRefused;
  const int32_t width = right - left, height = bottom - top;
  *stamp = {0, 0, width, height, left - int32_t(margin), top - baseline};
  POINT at;
  if (!m_stamps->Colours().Allocate(width, height, &at)) return CMade::kFull;
  SelectClipRgn(m_stamps->Colours().Dc(), nullptr);
  BitBlt(m_stamps->Colours().Dc(), at.x, at.y, width, height, dc, left, top, SRCCOPY);
  stamp->x = at.x;
  stamp->y = at.y;
  return CMade::kMade;
}
