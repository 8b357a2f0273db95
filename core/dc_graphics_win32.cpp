#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/dc_graphics.h"

namespace {

const wchar_t* const kFallbackFaces[3] = {L"Arial", L"MS Mincho", L"Arial Unicode MS"};

HFONT CreateTextFont(int32_t height, bool bold, const wchar_t* face) {
  // A negative height asks for the character height, the em the metrics use.
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     ANSI_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY,
                     VARIABLE_PITCH | FF_SWISS, face);
}

bool IsMetafile(HDC dc) {
  const DWORD type = GetObjectType(dc);
  return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

int CALLBACK NoteFamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// One fallback face index per UTF-16 unit, built once. The graphics library
// is loaded dynamically because older systems lack GetFontUnicodeRanges;
// without it the table stays empty and every unit uses Arial.
class CFallbackTable {
 public:
  CFallbackTable() {
    m_library = LoadLibraryW(L"gdi32.dll");
    if (!m_library) return;
    using GetRanges = DWORD(WINAPI*)(HDC, GLYPHSET*);
    // Through the generic function type, which any function pointer may take.
    const auto getRanges = reinterpret_cast<GetRanges>(
        reinterpret_cast<void (*)()>(GetProcAddress(m_library, "GetFontUnicodeRanges")));
    if (!getRanges) return;
    const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return;
    m_entries.assign(65536, 0);
    // Later faces overwrite earlier ones: the lowest index with a glyph wins.
    for (int32_t i = 2; i >= 0; --i) {
      bool found = false;
      EnumFontFamiliesW(dc, kFallbackFaces[i], NoteFamilyFound, reinterpret_cast<LPARAM>(&found));
      if (found) Mark(dc, getRanges, i);
    }
    DeleteDC(dc);
  }
  ~CFallbackTable() {
    if (m_library) FreeLibrary(m_library);
  }
  CFallbackTable(const CFallbackTable&) = delete;
  CFallbackTable& operator=(const CFallbackTable&) = delete;

  int32_t Get(uint16_t unit) const { return m_entries.empty() ? 0 : m_entries[unit]; }

 private:
  template <class GetRanges>
  void Mark(HDC dc, GetRanges getRanges, int32_t index) {
    CGdiObject<HFONT> font(CreateTextFont(2048, false, kFallbackFaces[index]));
    if (!font.Get()) return;
    const HGDIOBJ previous = SelectObject(dc, font.Get());
    const DWORD size = getRanges(dc, nullptr);
    // DWORD elements keep the GLYPHSET aligned.
    std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD) + 1);
    GLYPHSET* set = reinterpret_cast<GLYPHSET*>(buffer.data());
    if (size >= sizeof(GLYPHSET) && getRanges(dc, set) == size) {
      const DWORD rangeCount =
          std::min<DWORD>(set->cRanges, (size - offsetof(GLYPHSET, ranges)) / sizeof(WCRANGE));
      for (DWORD r = 0; r < rangeCount; ++r) {
        const uint32_t low = set->ranges[r].wcLow;
        const uint32_t end = std::min<uint32_t>(low + set->ranges[r].cGlyphs, 65536);
        for (uint32_t unit = low; unit < end; ++unit) m_entries[unit] = static_cast<uint8_t>(index);
      }
    }
    SelectObject(dc, previous);
  }

  HMODULE m_library = nullptr;
  std::vector<uint8_t> m_entries;
};

}  // namespace

int32_t GetFallbackFontIndex(uint16_t unit) {
  if (unit <= 255) return 0;
  static const CFallbackTable table;
  return table.Get(unit);
}

CDCGraphics::CDCGraphics(HDC dc, bool ownsDC)
    : m_dc(dc), m_ownsDC(ownsDC), m_isMetafile(IsMetafile(dc)) {}

CDCGraphics::~CDCGraphics() {
  SelectObject(m_dc, GetStockObject(BLACK_PEN));
  m_stamps.reset();
  m_pen.Reset();
  m_rubberBandPen.Reset();
  SelectObject(m_dc, GetStockObject(WHITE_BRUSH));
  m_brush.Reset();
  SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
  for (CGdiObject<HFONT>& font : m_fonts) font.Reset();
  if (m_ownsDC) DeleteDC(m_dc);
}

void CDCGraphics::Flush() {
  // A picture left open is painted, not lost.
  StopPicture();
  m_pictureDepth = 0;
  // The owner flushes at the end of each paint.
  if (m_stamps) m_stamps->AllowMaking();
  GdiFlush();
}

void CDCGraphics::ApplyClip(const CRect& clip) {
  // What a shape gathered was meant for the clip it was drawn under.
  StopPicture();
  SelectClipRgn(m_dc, nullptr);
  IntersectClipRect(m_dc, clip.left, clip.top, clip.right, clip.bottom);
}

void CDCGraphics::Select(HGDIOBJ object, UINT type) { SelectInto(m_dc, object, type); }

void CDCGraphics::SelectInto(HDC dc, HGDIOBJ object, UINT type) {
  // Selecting even the object already selected costs Wine a lookup, and
  // for a font about as much as drawing a short text; the device context
  // is asked rather than remembered, so that whoever else draws on it
  // between two of our paths cannot leave us with a stale choice.
  if (GetCurrentObject(dc, type) != object) SelectObject(dc, object);
}

void CDCGraphics::SelectPen(int32_t width, const CColor& colour) {
  if (width == 1 && colour == CColor(0, 0, 0) && !m_isMetafile) {
    Select(GetStockObject(BLACK_PEN), OBJ_PEN);
  } else if (m_pen.Get() && width == m_penWidth && colour == m_penColor) {
    Select(m_pen.Get(), OBJ_PEN);
  } else {
    const LOGBRUSH brush = {BS_SOLID, colour.ToColorRef(), 0};
    const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER,
                                  static_cast<DWORD>(width), &brush, 0, nullptr);
    if (pen) {
      SelectObject(m_dc, pen);
      SetMiterLimit(m_dc, 2.0f, nullptr);
      m_pen.Reset(pen);
      m_penWidth = width;
      m_penColor = colour;
    } else {
      // Out of GDI resources: still draw, thin and black.
      Select(GetStockObject(BLACK_PEN), OBJ_PEN);
    }
  }
  SetROP2(m_dc, R2_COPYPEN);
}

void CDCGraphics::SelectBrush(int32_t mode, const CColor& colour) {
  SetPolyFillMode(m_dc, ALTERNATE);
  if (mode == 2) {
    Select(GetStockObject(BLACK_BRUSH), OBJ_BRUSH);
    SetROP2(m_dc, R2_NOT);
    return;
  }
  SetROP2(m_dc, R2_COPYPEN);
  const bool hatched = mode == 1;
  if (!hatched && colour == CColor(255, 255, 255)) {
    Select(GetStockObject(WHITE_BRUSH), OBJ_BRUSH);
    return;
  }
  if (!hatched && colour == CColor(0, 0, 0)) {
    Select(GetStockObject(BLACK_BRUSH), OBJ_BRUSH);
    return;
  }

  // The pattern repeats every 8 pixels; anchored at the course origin it
  // stays fixed to the course while the view scrolls.
  const CPoint origin = GetViewTransform().ToDevice(0, 0);
  SetBrushOrgEx(m_dc, (origin.x % 8 + 8) % 8, (origin.y % 8 + 8) % 8, nullptr);
  if (hatched) {
    SetBkColor(m_dc, RGB(255, 255, 255));
    SetBkMode(m_dc, OPAQUE);
  }
  if (!m_brush.Get() || m_brushHatched != hatched || m_brushColor != colour) {
    const COLORREF color = colour.ToColorRef();
    const HBRUSH brush = hatched ? CreateHatchBrush(HS_DIAGCROSS, color) : CreateSolidBrush(color);
    if (!brush) {
      Select(GetStockObject(BLACK_BRUSH), OBJ_BRUSH);
      return;
    }
    // The brush it replaces is deselected before it is deleted.
    SelectObject(m_dc, brush);
    m_brush.Reset(brush);
    m_brushHatched = hatched;
    m_brushColor = colour;
  } else if (hatched) {
    // A hatch takes up a new origin only when it is selected again.
    SelectObject(m_dc, GetStockObject(BLACK_BRUSH));
    UnrealizeObject(m_brush.Get());
    SelectObject(m_dc, m_brush.Get());
  } else {
    Select(m_brush.Get(), OBJ_BRUSH);
  }
}

CDCGraphics::CPathStyle CDCGraphics::CurrentPathStyle() const {
  CPathStyle style;
  style.stroke = IsStroking();
  style.fill = IsFilling();
  style.penWidth = GetDevicePenWidth();
  style.pen = penColor;
  style.brush = fillColor;
  style.fillMode = fillMode;
  return style;
}

void CDCGraphics::DeviceBeginPath(bool stroke, bool fill) {
  // A gathered path selects its pen and brush when it is painted.
  if (!m_recording) {
    if (stroke) SelectPen();
    if (fill) SelectBrush();
  }
  m_points.clear();
  m_types.clear();
  m_hasCurves = false;
  // A metafile is recorded once, not repainted each frame: it keeps every
  // figure as the path it is, for whatever program plays it.
  m_buildsDirectly = false;
  if (m_isMetafile) BuildPathDirectly();
}

void CDCGraphics::BuildPathDirectly() {
  ::BeginPath(m_dc);
  if (!m_points.empty())
    PolyDraw(m_dc, m_points.data(), m_types.data(), static_cast<int>(m_points.size()));
  m_points.clear();
  m_types.clear();
  m_buildsDirectly = true;
}

void CDCGraphics::DeviceMoveTo(int32_t x, int32_t y) {
  if (m_buildsDirectly) {
    MoveToEx(m_dc, x, y, nullptr);
    return;
  }
  m_points.push_back({x, y});
  m_types.push_back(PT_MOVETO);
}

void CDCGraphics::DeviceLineTo(int32_t x, int32_t y) {
  if (m_buildsDirectly) {
    ::LineTo(m_dc, x, y);
    return;
  }
  m_points.push_back({x, y});
  m_types.push_back(PT_LINETO);
}

bool CDCGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  if (moveFirst) DeviceMoveTo(curve.P0.x, curve.P0.y);
  const POINT points[3] = {
      {curve.P1.x, curve.P1.y}, {curve.P2.x, curve.P2.y}, {curve.P3.x, curve.P3.y}};
  if (m_buildsDirectly) {
    PolyBezierTo(m_dc, points, 3);
  } else {
    m_points.insert(m_points.end(), points, points + 3);
    m_types.insert(m_types.end(), 3, PT_BEZIERTO);
    m_hasCurves = true;
  }
  return true;
}

void CDCGraphics::DeviceCloseFigure() {
  const BYTE last = m_types.empty() ? 0 : m_types.back();
  if (!m_buildsDirectly && (last == PT_LINETO || last == PT_BEZIERTO)) {
    m_types.back() |= PT_CLOSEFIGURE;
    return;
  }
  // A close right after a move, or a second close, closes whatever GDI
  // takes for the last figure: only GDI itself knows.
  if (m_recording) {
    StopPicture();
    if (IsStroking()) SelectPen();
    if (IsFilling()) SelectBrush();
  }
  if (!m_buildsDirectly) BuildPathDirectly();
  CloseFigure(m_dc);
}

bool CDCGraphics::DrawFiguresWithoutPath(HDC dc, bool stroke, bool fill) {
  if (m_hasCurves) return false;
  m_closedPoints.clear();
  m_closedCounts.clear();
  m_openPoints.clear();
  m_openCounts.clear();
  const size_t count = m_types.size();
  for (size_t start = 0; start < count;) {
    // Every figure opens with a move; a move that no line follows leaves
    // nothing in a path.
    if (m_types[start] != PT_MOVETO) return false;
    size_t end = start + 1;
    while (end < count && m_types[end] == PT_LINETO) ++end;
    const bool closed = end < count && m_types[end] == (PT_LINETO | PT_CLOSEFIGURE);
    if (closed) ++end;
    if (end - start >= 2) {
      std::vector<POINT>& points = closed ? m_closedPoints : m_openPoints;
      points.insert(points.end(), m_points.begin() + static_cast<std::ptrdiff_t>(start),
                    m_points.begin() + static_cast<std::ptrdiff_t>(end));
      if (closed)
        m_closedCounts.push_back(static_cast<INT>(end - start));
      else
        m_openCounts.push_back(static_cast<DWORD>(end - start));
    }
    start = end;
  }
  // A path strokes an open figure open but fills it closed; one polygon
  // call cannot do both.
  if (stroke && fill && !m_openCounts.empty()) return false;
  if (fill && !stroke) {
    // Fill alone closes every figure, as the path's fill does.
    m_closedPoints.insert(m_closedPoints.end(), m_openPoints.begin(), m_openPoints.end());
    for (DWORD n : m_openCounts) m_closedCounts.push_back(static_cast<INT>(n));
    m_openCounts.clear();
    SelectInto(dc, GetStockObject(NULL_PEN), OBJ_PEN);
  } else if (!fill && !m_closedCounts.empty()) {
    SelectInto(dc, GetStockObject(NULL_BRUSH), OBJ_BRUSH);
  }
  if (!m_closedCounts.empty())
    PolyPolygon(dc, m_closedPoints.data(), m_closedCounts.data(),
                static_cast<int>(m_closedCounts.size()));
  if (!m_openCounts.empty())
    PolyPolyline(dc, m_openPoints.data(), m_openCounts.data(),
                 static_cast<DWORD>(m_openCounts.size()));
  return true;
}

void CDCGraphics::DrawGatheredFigures(HDC dc, bool stroke, bool fill) {
  if (DrawFiguresWithoutPath(dc, stroke, fill)) return;
  ::BeginPath(dc);
  PolyDraw(dc, m_points.data(), m_types.data(), static_cast<int>(m_points.size()));
  EndAndPaintPath(dc, stroke, fill);
}

void CDCGraphics::EndAndPaintPath(HDC dc, bool stroke, bool fill) {
  ::EndPath(dc);
  if (stroke && fill)
    StrokeAndFillPath(dc);
  else if (stroke)
    StrokePath(dc);
  else
    FillPath(dc);
}

void CDCGraphics::DeviceEndPath() {
  if (m_buildsDirectly) {
    EndAndPaintPath(m_dc, IsStroking(), IsFilling());
    return;
  }
  if (m_recording) {
    RecordPath(CurrentPathStyle());
    return;
  }
  PaintGathered(CurrentPathStyle());
}

void CDCGraphics::PaintGathered(const CPathStyle& style) {
  if (m_stamps && StampFigures(style)) return;
  if (DrawFiguresWithoutPath(m_dc, style.stroke, style.fill)) return;
  BuildPathDirectly();
  EndAndPaintPath(m_dc, style.stroke, style.fill);
}

void CDCGraphics::DeviceRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  StopPicture();
  if (!m_rubberBandPen.Get()) m_rubberBandPen.Reset(CreatePen(PS_DOT, 1, RGB(0, 0, 0)));
  Select(m_rubberBandPen.Get() ? m_rubberBandPen.Get() : GetStockObject(BLACK_PEN), OBJ_PEN);
  SetROP2(m_dc, R2_NOT);
  // The gaps between the dots are drawn too when the background is opaque,
  // and R2_NOT would invert them alike.
  SetBkMode(m_dc, TRANSPARENT);
  const POINT sides[4][2] = {
      {{x1, y1}, {x1, y2}}, {{x1, y1}, {x2, y1}}, {{x1, y2}, {x2, y2}}, {{x2, y1}, {x2, y2}}};
  ::BeginPath(m_dc);
  for (const auto& side : sides) {
    MoveToEx(m_dc, side[0].x, side[0].y, nullptr);
    ::LineTo(m_dc, side[1].x, side[1].y);
  }
  ::EndPath(m_dc);
  StrokePath(m_dc);
}

void CDCGraphics::SelectTextFonts(int32_t deviceSize, const std::wstring& text,
                                  const CTextStyle& style) {
  if (deviceSize != m_fontSize || style.bold != m_fontBold) {
    m_fontSize = deviceSize;
    m_fontBold = style.bold;
    // A font still selected is only deleted once it is deselected.
    SelectObject(m_dc, GetStockObject(SYSTEM_FONT));
    for (CGdiObject<HFONT>& cached : m_fonts) cached.Reset();
  }
  for (wchar_t unit : text) {
    const int32_t index = GetFallbackFontIndex(static_cast<uint16_t>(unit));
    if (!m_fonts[index].Get())
      m_fonts[index].Reset(CreateTextFont(m_fontSize, m_fontBold, kFallbackFaces[index]));
  }
  SetTextAlign(m_dc, TA_BASELINE | TA_LEFT);
  SetTextColor(m_dc, style.text.ToColorRef());
  SetBkColor(m_dc, style.background.ToColorRef());
  // Each character cell is filled with the fill colour.
  SetBkMode(m_dc, OPAQUE);
}

void CDCGraphics::DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                                 int32_t baselineY, int32_t deviceSize, const int32_t* advances) {
  (void)box;
  const CTextStyle style{font.IsBold(), textColor, fillColor};
  if (m_recording) {
    RecordText(text, x, baselineY, deviceSize, advances, style);
    return;
  }
  PaintText(text, x, baselineY, deviceSize, advances, style);
}

void CDCGraphics::PaintText(const std::wstring& text, int32_t x, int32_t baselineY,
                            int32_t deviceSize, const int32_t* advances, const CTextStyle& style) {
  SelectTextFonts(deviceSize, text, style);
  // 64 bits: a long run of wide advances cannot wrap the start position.
  int64_t runX = x;
  size_t start = 0;
  while (start < text.size()) {
    const int32_t index = GetFallbackFontIndex(static_cast<uint16_t>(text[start]));
    size_t end = start + 1;
    int64_t runWidth = advances[start];
    while (end < text.size() && GetFallbackFontIndex(static_cast<uint16_t>(text[end])) == index) {
      runWidth += advances[end];
      ++end;
    }
    if (m_fonts[index].Get()) Select(m_fonts[index].Get(), OBJ_FONT);
    if (!m_stamps || !StampTextRun(runX, baselineY, text.data() + start, end - start,
                                   advances + start, index, style))
      ExtTextOutW(m_dc, static_cast<int>(runX), baselineY, 0, nullptr, text.data() + start,
                  static_cast<UINT>(end - start), advances + start);
    runX += runWidth;
    start = end;
  }
}
