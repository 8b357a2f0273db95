// The surface's kept shapes: what one shape draws, gathered and copied whole
// through a mask and its colours.
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/dc_graphics.h"

namespace {

// Larger shapes are few at a zoom that shows many, and copying them gains
// little over drawing them.
constexpr int64_t kMaxPictureArea = 160 * 160;
constexpr uint32_t kFirstBackground = CDCStamps::kFirstBackground;
constexpr uint32_t kSecondBackground = CDCStamps::kSecondBackground;

// How a colour lies in a 32-bit pixel.
uint32_t ToPixel(const CColor& colour) {
  const COLORREF ref = colour.ToColorRef();
  return (ref & 0xFF) << 16 | (ref & 0xFF00) | (ref >> 16 & 0xFF);
}

}  // namespace

void CDCGraphics::BeginPicture() {
  if (m_pictureDepth++ > 0) return;
  if (!m_stamps || !m_stamps->HasPictures() || !m_stamps->PaintsAlike(m_dc)) return;
  m_recording = true;
  m_recorded.clear();
  m_recordedPoints.clear();
  m_recordedTypes.clear();
  m_recordedText.clear();
  m_recordedAdvances.clear();
}

void CDCGraphics::EndPicture() {
  if (m_pictureDepth == 0 || --m_pictureDepth > 0 || !m_recording) return;
  m_recording = false;
  if (!m_recorded.empty() && !CopyPicture()) ReplayPicture(0, 0);
  m_recorded.clear();
}

void CDCGraphics::StopPicture() {
  if (!m_recording) return;
  m_recording = false;
  // A path may be in hand (a figure GDI is to close): it waits while what
  // was gathered before it is painted.
  std::vector<POINT> points;
  std::vector<BYTE> types;
  m_points.swap(points);
  m_types.swap(types);
  const bool hasCurves = m_hasCurves, buildsDirectly = m_buildsDirectly;
  ReplayPicture(0, 0);
  m_points.swap(points);
  m_types.swap(types);
  m_hasCurves = hasCurves;
  m_buildsDirectly = buildsDirectly;
  m_recorded.clear();
}

void CDCGraphics::RecordPath(const CPathStyle& style) {
  CRecorded recorded;
  recorded.path = style;
  recorded.hasCurves = m_hasCurves;
  recorded.first = m_recordedPoints.size();
  recorded.count = m_points.size();
  m_recordedPoints.insert(m_recordedPoints.end(), m_points.begin(), m_points.end());
  m_recordedTypes.insert(m_recordedTypes.end(), m_types.begin(), m_types.end());
  m_recorded.push_back(recorded);
}

void CDCGraphics::RecordText(const std::wstring& text, int32_t x, int32_t baselineY,
                             int32_t deviceSize, const int32_t* advances, const CTextStyle& style) {
  CRecorded recorded;
  recorded.isText = true;
  recorded.text = style;
  recorded.x = x;
  recorded.baselineY = baselineY;
  recorded.deviceSize = deviceSize;
  recorded.first = m_recordedText.size();
  recorded.count = text.size();
  m_recordedText += text;
  m_recordedAdvances.insert(m_recordedAdvances.end(), advances, advances + text.size());
  m_recorded.push_back(recorded);
}

void CDCGraphics::ReplayPicture(int32_t dx, int32_t dy) {
  std::wstring text;
  for (const CRecorded& recorded : m_recorded) {
    if (recorded.isText) {
      text.assign(m_recordedText, recorded.first, recorded.count);
      PaintText(text, recorded.x + dx, recorded.baselineY + dy, recorded.deviceSize,
                m_recordedAdvances.data() + recorded.first, recorded.text);
      continue;
    }
    const CPathStyle& style = recorded.path;
    if (style.stroke) SelectPen(style.penWidth, style.pen);
    if (style.fill) SelectBrush(style.fillMode, style.brush);
    const auto first = m_recordedPoints.begin() + static_cast<std::ptrdiff_t>(recorded.first);
    m_points.assign(first, first + static_cast<std::ptrdiff_t>(recorded.count));
    for (POINT& p : m_points) p.x += dx, p.y += dy;
    const auto types = m_recordedTypes.begin() + static_cast<std::ptrdiff_t>(recorded.first);
    m_types.assign(types, types + static_cast<std::ptrdiff_t>(recorded.count));
    m_hasCurves = recorded.hasCurves;
    // Each is a path of its own, as when it was begun.
    m_buildsDirectly = false;
    PaintGathered(style);
  }
}

bool CDCGraphics::CopyPicture() {
  // The device box everything drawn keeps within, with room to see that
  // nothing reaches its edge.
  int64_t left = std::numeric_limits<int64_t>::max(), top = left;
  int64_t right = std::numeric_limits<int64_t>::min(), bottom = right;
  const auto extend = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  };
  for (const CRecorded& recorded : m_recorded) {
    if (recorded.isText) {
      int64_t run = 0;
      for (size_t i = 0; i < recorded.count; ++i) {
        const int32_t advance = m_recordedAdvances[recorded.first + i];
        if (advance < 0) return false;
        run += advance;
      }
      // Glyphs may reach an em beyond their cells on every side.
      const int64_t size = std::max(recorded.deviceSize, 1);
      const int64_t margin = size + 4;
      extend(recorded.x - margin, recorded.baselineY - 2 * size - margin,
             recorded.x + run + margin, recorded.baselineY + size + margin);
      continue;
    }
    // A hatch follows the brush origin, an inverting fill what lies beneath,
    // and a wide pen's outline where it lies: moved, a few figures in a
    // thousand come out a pixel apart.
    if (recorded.path.fill && recorded.path.fillMode != 0) return false;
    if (recorded.path.stroke && recorded.path.penWidth > 1) return false;
    if (recorded.count == 0) continue;
    // A pen reaches past the points by at most its width at a mitered
    // corner (the miter limit is 2).
    const int64_t margin = int64_t{recorded.path.stroke ? recorded.path.penWidth : 0} + 2;
    for (size_t i = recorded.first; i < recorded.first + recorded.count; ++i) {
      const POINT& p = m_recordedPoints[i];
      extend(p.x - margin, p.y - margin, p.x + margin + 1, p.y + margin + 1);
    }
  }
  if (left >= right || top >= bottom) return false;
  // GDI flattens a curve rounding the halves of negative coordinates the
  // other way, and a clipped shape lacks pixels its picture holds.
  const CRect& clip = GetClip();
  if (left < 0 || top < 0 || left < clip.left || top < clip.top || right > clip.right ||
      bottom > clip.bottom)
    return false;
  if ((right - left) * (bottom - top) > kMaxPictureArea) return false;
  const CRect box{static_cast<int32_t>(left), static_cast<int32_t>(top),
                  static_cast<int32_t>(right), static_cast<int32_t>(bottom)};

  // Written in place: a shape's key is long and built every paint.
  size_t words = 0;
  for (const CRecorded& recorded : m_recorded)
    words += recorded.isText ? 7 + 2 * recorded.count : 5 + 3 * recorded.count;
  m_stampKey.resize(words * sizeof(int32_t));
  char* out = &m_stampKey[0];
  const auto append = [&out](int32_t value) {
    std::memcpy(out, &value, sizeof value);
    out += sizeof value;
  };
  for (const CRecorded& recorded : m_recorded) {
    if (recorded.isText) {
      append(int32_t{8} | int32_t{recorded.text.bold} << 4);
      append(static_cast<int32_t>(recorded.text.text.ToColorRef()));
      append(static_cast<int32_t>(recorded.text.background.ToColorRef()));
      append(recorded.deviceSize);
      append(recorded.x - box.left);
      append(recorded.baselineY - box.top);
      append(static_cast<int32_t>(recorded.count));
      for (size_t i = recorded.first; i < recorded.first + recorded.count; ++i) {
        append(m_recordedText[i]);
        append(m_recordedAdvances[i]);
      }
      continue;
    }
    const CPathStyle& style = recorded.path;
    append(int32_t{style.stroke} | int32_t{style.fill} << 1 | int32_t{recorded.hasCurves} << 2);
    append(style.stroke ? style.penWidth : 0);
    append(style.stroke ? static_cast<int32_t>(style.pen.ToColorRef()) : 0);
    append(style.fill ? static_cast<int32_t>(style.brush.ToColorRef()) : 0);
    append(static_cast<int32_t>(recorded.count));
    for (size_t i = recorded.first; i < recorded.first + recorded.count; ++i) {
      append(m_recordedTypes[i]);
      append(m_recordedPoints[i].x - box.left);
      append(m_recordedPoints[i].y - box.top);
    }
  }
  CDCStamps::CEntry* const found = m_stamps->FindPicture(m_stampKey);
  if (!found || found->state == CDCStamps::CState::kRefused) return false;
  CDCStamps::CEntry& entry = *found;
  if (entry.state == CDCStamps::CState::kSeenOnce &&
      (m_stamps->PictureMasks().IsFull() || m_stamps->PictureColours().IsFull() ||
       !m_stamps->TakeMaking() || !CDCStamps::Record(entry, MakePicture(box, entry))))
    return false;

  const CStamp& mask = entry.stamps[0];
  const CStamp& colours = entry.stamps[1];
  const int32_t x = box.left + mask.offsetX, y = box.top + mask.offsetY;
  // A one-bit picture copies as the text colour where it is black and the
  // background colour where it is white: AND keeps what lies outside the
  // shape and clears what lies beneath it, OR then paints the shape.
  SetTextColor(m_dc, RGB(0, 0, 0));
  SetBkColor(m_dc, RGB(255, 255, 255));
  BitBlt(m_dc, x, y, mask.width, mask.height, m_stamps->PictureMasks().Dc(), mask.x, mask.y,
         SRCAND);
  BitBlt(m_dc, x, y, colours.width, colours.height, m_stamps->PictureColours().Dc(), colours.x,
         colours.y, SRCPAINT);
  return true;
}

CDCStamps::CMade CDCGraphics::MakePicture(const CRect& box, CDCStamps::CEntry& entry) {
  CStampAtlas& scratch = m_stamps->Scratch();
  const int32_t w = box.right - box.left, h = box.bottom - box.top;
  if (w > scratch.GetWidth() || h > scratch.GetHeight()) return CMade::kRefused;
  const CRect area(0, 0, w, h);

  // The shape is painted on the scratch picture as it would be here, our
  // pens, brushes and fonts selected there; none stays selected where it
  // may be replaced.
  const HDC view = m_dc;
  SelectObject(view, GetStockObject(BLACK_PEN));
  SelectObject(view, GetStockObject(WHITE_BRUSH));
  SelectObject(view, GetStockObject(SYSTEM_FONT));
  std::unique_ptr<CDCStamps> stamps = std::move(m_stamps);
  m_dc = scratch.Dc();
  SelectClipRgn(m_dc, nullptr);
  IntersectClipRect(m_dc, 0, 0, w, h);
  // Pens and solid brushes paint their own colour alone: only a text's
  // glyph edges may blend with what lies beneath, and only a shape of the
  // first background's colour could pass for it.
  int32_t passes = 1;
  for (const CRecorded& recorded : m_recorded)
    if (recorded.isText || (recorded.path.stroke && ToPixel(recorded.path.pen) == kFirstBackground) ||
        (recorded.path.fill && ToPixel(recorded.path.brush) == kFirstBackground))
      passes = 2;
  std::vector<uint32_t> painted[2];
  const uint32_t backgrounds[2] = {kFirstBackground, kSecondBackground};
  for (int32_t pass = 0; pass < passes; ++pass) {
    scratch.Fill(area, backgrounds[pass]);
    ReplayPicture(-box.left, -box.top);
    GdiFlush();
    painted[pass].resize(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) painted[pass][size_t(y) * size_t(w) + size_t(x)] =
          scratch.Raw(x, y);
  }
  SelectObject(m_dc, GetStockObject(BLACK_PEN));
  SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
  SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
  SelectClipRgn(m_dc, nullptr);
  m_dc = view;
  m_stamps = std::move(stamps);

  // Every pixel the shape paints must come out the same on both
  // backgrounds: one blended with what lies beneath cannot be copied, and
  // one on the edge may have lost its neighbours to the clip.
  const auto outside = [&painted, passes](size_t i) {
    return painted[0][i] == kFirstBackground && (passes == 1 || painted[1][i] == kSecondBackground);
  };
  int32_t left = w, top = h, right = 0, bottom = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      if (outside(i)) continue;
      if (passes == 2 && painted[0][i] != painted[1][i]) return CMade::kRefused;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return CMade::kRefused;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  if (left >= right) return CMade::kRefused;
  const int32_t width = right - left, height = bottom - top;
  POINT maskAt, coloursAt;
  if (!m_stamps->PictureMasks().Allocate(width, height, &maskAt) ||
      !m_stamps->PictureColours().Allocate(width, height, &coloursAt))
    return CMade::kFull;
  CStampAtlas& masks = m_stamps->PictureMasks();
  CStampAtlas& colours = m_stamps->PictureColours();
  GdiFlush();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) {
      const size_t i = size_t(y) * size_t(w) + size_t(x);
      const bool clear = outside(i);
      masks.Set(maskAt.x + x - left, maskAt.y + y - top, clear ? 1 : 0);
      colours.Set(coloursAt.x + x - left, coloursAt.y + y - top, clear ? 0 : painted[0][i]);
    }
  entry.stamps[0] = {maskAt.x, maskAt.y, width, height, left, top};
  entry.stamps[1] = {coloursAt.x, coloursAt.y, width, height, left, top};
  return CMade::kMade;
}
