#pragma once
// Windows only: included by *_win32.cpp files and Windows-only tests.
#include <windows.h>
// windows.h renames DrawText to DrawTextW, which would hide CGraphics::DrawText
// from every file that draws through this surface; Win32 callers name
// DrawTextW themselves.
#undef DrawText

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dc_stamps.h"
#include "core/graphics.h"

// Owns one GDI object (pen, brush, font, bitmap or region), or none. The
// owner selects a stock object into every device context that still holds
// it before it is replaced or destroyed.
template <class Handle>
class CGdiObject {
 public:
  CGdiObject() = default;
  explicit CGdiObject(Handle handle) : m_handle(handle) {}
  ~CGdiObject() { Reset(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  Handle Get() const { return m_handle; }
  // Deletes the object held before.
  void Reset(Handle handle = nullptr) {
    if (m_handle) DeleteObject(m_handle);
    m_handle = handle;
  }

 private:
  Handle m_handle = nullptr;
};

// The surface that draws on a Win32 device context through GDI paths: the
// course views, printed pages, the clipboard's metafile and, through the
// bitmap surface, pictures. It keeps the pen, brush and fonts it created and
// makes new ones only when their parameters change. Text falls back per
// character among three faces so that characters Arial lacks still appear.
//
// Under Wine a GDI path of straight lines costs far more than a polygon or
// polyline of the same lines, so a path's figures are gathered first. Figures
// of straight lines then go out as polygons and polylines where they paint
// the same pixels as the path would; anything else goes out as one GDI path,
// and a metafile gets every path as it is built. With stamps on, what a
// shape draws is gathered until its picture ends, then copied whole where
// that paints the same pixels, or painted as drawn.
class CDCGraphics : public CGraphics {
 public:
  // Draws on dc; ownsDC deletes it with the surface. No pen, brush or fonts
  // are created yet.
  CDCGraphics(HDC dc, bool ownsDC);
  // Selects the stock pen, brush and font back, deletes ours, and the device
  // context when owned.
  virtual ~CDCGraphics();

  HDC GetDeviceContext() const { return m_dc; }

  void Flush() override;

  // Keeps small figures and texts once they are drawn a second time, to
  // copy them wherever the copy paints the same pixels (the view's back
  // buffer, repainted again and again); never on a metafile.
  void EnableStamps();
  // Forgets every kept picture, as a new zoom draws none of them again.
  void ForgetStamps();
  size_t CountKeptStamps() const { return m_stamps ? m_stamps->CountKept() : 0; }
  size_t CountKeptPictures() const { return m_stamps ? m_stamps->CountKeptPictures() : 0; }

  // With stamps on, what one shape draws is gathered and copied whole once
  // it is drawn a second time, where the copy paints the same pixels.
  void BeginPicture() override;
  void EndPicture() override;

 protected:
  void ApplyClip(const CRect& clip) override;
  void DeviceBeginPath(bool stroke, bool fill) override;
  void DeviceMoveTo(int32_t x, int32_t y) override;
  void DeviceLineTo(int32_t x, int32_t y) override;
  // GDI draws cubic curves itself.
  bool DeviceCurveTo(const CBezier& curve, bool moveFirst) override;
  void DeviceCloseFigure() override;
  void DeviceEndPath() override;
  void DeviceRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x, int32_t baselineY,
                      int32_t deviceSize, const int32_t* advances) override;

  // Selects object into the device context unless it is selected already.
  void Select(HGDIOBJ object, UINT type);
  static void SelectInto(HDC dc, HGDIOBJ object, UINT type);
  // The geometric pen of the current pen width and colour.
  void SelectPen() { SelectPen(GetDevicePenWidth(), penColor); }
  void SelectPen(int32_t width, const CColor& colour);
  // The brush, fill mode and raster operation of the current fill.
  void SelectBrush() { SelectBrush(fillMode, fillColor); }
  void SelectBrush(int32_t mode, const CColor& colour);

 private:
  // What a path is painted with, as the drawing state stood at its end.
  struct CPathStyle {
    bool stroke = false, fill = false;
    int32_t penWidth = 1;
    CColor pen, brush;
    int32_t fillMode = 0;
  };
  CPathStyle CurrentPathStyle() const;
  // What a text is painted with.
  struct CTextStyle {
    bool bold = false;
    CColor text, background;
  };
  // One path or text of a shape's picture, its points, characters and
  // advances held by the picture.
  struct CRecorded {
    bool isText = false;
    CPathStyle path;
    bool hasCurves = false;
    CTextStyle text;
    int32_t x = 0, baselineY = 0, deviceSize = 0;
    size_t first = 0, count = 0;
  };

  // Fonts of the current face at deviceSize for every fallback face the
  // text needs, and the text colours.
  void SelectTextFonts(int32_t deviceSize, const std::wstring& text, const CTextStyle& style);
  // Paints the gathered figures, or text, now.
  void PaintGathered(const CPathStyle& style);
  void PaintText(const std::wstring& text, int32_t x, int32_t baselineY, int32_t deviceSize,
                 const int32_t* advances, const CTextStyle& style);

  // The shape's picture: what is gathered, painted as drawn, offset by (dx,
  // dy); stopping paints what is gathered and lets the rest of the shape
  // paint as it comes.
  void RecordPath(const CPathStyle& style);
  void RecordText(const std::wstring& text, int32_t x, int32_t baselineY, int32_t deviceSize,
                  const int32_t* advances, const CTextStyle& style);
  void ReplayPicture(int32_t dx, int32_t dy);
  void StopPicture();
  // Copies the picture whole, making it on its second sighting; false when
  // it is to be painted.
  bool CopyPicture();
  CDCStamps::CMade MakePicture(const CRect& box, CDCStamps::CEntry& entry);

  // Begins the GDI path, hands it the figures gathered so far, and sends
  // the rest of the path straight to it.
  void BuildPathDirectly();
  // Draws the gathered figures on dc without a path where that paints the
  // same pixels; false leaves them for the path.
  bool DrawFiguresWithoutPath(HDC dc, bool stroke, bool fill);
  // The gathered figures on dc, through polygons or one path.
  void DrawGatheredFigures(HDC dc, bool stroke, bool fill);
  // Ends the GDI path on dc and strokes and/or fills it.
  static void EndAndPaintPath(HDC dc, bool stroke, bool fill);

  using CMade = CDCStamps::CMade;
  // Copies the gathered figures through their masks, making the masks on
  // their second sighting; false when the figures are to be drawn.
  bool StampFigures(const CPathStyle& style);
  // The mask of the gathered figures' stroke or fill, whose device box is
  // box, in the mask atlas.
  CMade MakeMask(bool stroke, const CRect& box, bool stockPen, CStamp* stamp);
  // Paints colour through a mask with its top-left corner at (x, y).
  void CopyMask(const CStamp& stamp, int32_t x, int32_t y, const CColor& colour);
  // Copies one text run of one face, keeping it on its second sighting;
  // false when it is to be drawn.
  bool StampTextRun(int64_t x, int32_t baselineY, const wchar_t* text, size_t count,
                    const int32_t* advances, int32_t fontIndex, const CTextStyle& style);
  CMade MakeTextStamp(const wchar_t* text, size_t count, const int32_t* advances,
                      int32_t fontIndex, const CTextStyle& style, CStamp* stamp);

  HDC m_dc;
  bool m_ownsDC;
  // A metafile records the stock pen as nothing the player can scale, so it
  // always gets a created pen.
  bool m_isMetafile;

  CGdiObject<HPEN> m_pen;
  // Wine cannot read an extended pen back, so what it was made with is kept.
  int32_t m_penWidth = 0;
  CColor m_penColor;
  CGdiObject<HPEN> m_rubberBandPen;

  CGdiObject<HBRUSH> m_brush;
  bool m_brushHatched = false;
  CColor m_brushColor;

  // One per fallback face, made when a text first needs it.
  CGdiObject<HFONT> m_fonts[3];
  // The device size and face of m_fonts; -1 before the first text.
  int32_t m_fontSize = -1;
  bool m_fontBold = false;

  // The path being gathered, as PolyDraw takes it: a figure close is the
  // PT_CLOSEFIGURE flag of its last point.
  std::vector<POINT> m_points;
  std::vector<BYTE> m_types;
  bool m_hasCurves = false;
  // The path goes to GDI as it is built.
  bool m_buildsDirectly = false;
  // The figures split for PolyPolygon and PolyPolyline.
  std::vector<POINT> m_closedPoints;
  std::vector<INT> m_closedCounts;
  std::vector<POINT> m_openPoints;
  std::vector<DWORD> m_openCounts;

  std::unique_ptr<CDCStamps> m_stamps;
  std::string m_stampKey;
  // The brush that paints a figure's colour through its mask.
  CGdiObject<HBRUSH> m_stampBrush;
  CColor m_stampBrushColor;
  // The black one-pixel pen masks are stroked with.
  CGdiObject<HPEN> m_maskPen;

  // The shape being gathered as one picture.
  int32_t m_pictureDepth = 0;
  bool m_recording = false;
  std::vector<CRecorded> m_recorded;
  std::vector<POINT> m_recordedPoints;
  std::vector<BYTE> m_recordedTypes;
  std::wstring m_recordedText;
  std::vector<int32_t> m_recordedAdvances;
};

// The fallback face of a UTF-16 unit: 0 "Arial", 1 "MS Mincho",
// 2 "Arial Unicode MS". The lowest index whose face has a glyph for the unit
// wins; units no face covers, and every unit when the faces cannot be
// queried, use Arial.
int32_t GetFallbackFontIndex(uint16_t unit);
