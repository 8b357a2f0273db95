#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/bezier.h"
#include "core/color_palette.h"
#include "core/geometry.h"
#include "core/text_font.h"
#include "core/view_transform.h"

// The one device-independent drawing surface. Drawing code works in logical
// (course) units under a placement and a view transform; this class maps every
// point to device units with an integer 2.14 matrix, dashes strokes, culls
// what lies outside the clip, flattens curves for back-ends that cannot draw
// them and lays out text with the built-in metrics. Back-ends only implement
// the twelve device operations, so every output rounds identically.
class CGraphics {
 public:
  // Drawing state that drawing code sets directly before drawing.
  // dashStyle: 0 solid, 2 long dashes (2 units on, 1 off), other short dashes.
  int32_t dashStyle = 0;
  CColor penColor{0, 0, 0};
  // fillMode: 0 solid, 1 diagonal cross-hatch in the fill colour on white,
  // 2 inverting.
  int32_t fillMode = 0;
  // Also the opaque background behind text.
  CColor fillColor{128, 128, 128};
  CColor textColor{0, 0, 0};
  // textAlignH: 0 left, 1 centre, 2 right of the anchor.
  int32_t textAlignH = 0;
  // textAlignV: what the anchor's y is: 0 line-box top, 1 em top, 2 midway em
  // top / baseline, 3 midway em top / box bottom, 4 box centre, 5 baseline,
  // 6 box bottom.
  int32_t textAlignV = 0;
  CTextFont font{0, false};

  // Device operations, in slot order. Slot 0 and slot 1 are called by the
  // owner of the surface; the others only by the path and text code below.
  // Slot 0: stores the bounds and resets the clip to them.
  virtual void SetDeviceBounds(const CRect& bounds);
  // Slot 1.
  virtual void Flush() {}

 protected:
  // Slot 2: the effective clip changed.
  virtual void ApplyClip(const CRect& clip) { (void)clip; }
  // Slot 3: measuring back-ends treat dashed strokes as solid.
  virtual bool IgnoresDashing() { return false; }
  // Slot 4.
  virtual void DeviceBeginPath(bool stroke, bool fill) { (void)stroke, (void)fill; }
  // Slots 5 and 6.
  virtual void DeviceMoveTo(int32_t x, int32_t y) = 0;
  virtual void DeviceLineTo(int32_t x, int32_t y) = 0;
  // Slot 7: curve in device units; moveFirst asks the device to move to its
  // start first. Returns whether the device now stands at the curve's end.
  // The base flattens the curve into device lines.
  virtual bool DeviceCurveTo(const CBezier& curve, bool moveFirst);
  // Slot 8.
  virtual void DeviceCloseFigure() = 0;
  // Slot 9: fill and/or stroke what the path collected.
  virtual void DeviceEndPath() {}
  // Slot 10: an inverting dotted rectangle, drawn twice to erase it.
  virtual void DeviceRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    (void)x1, (void)y1, (void)x2, (void)y2;
  }
  // Slot 11: one line of upright text. box is the device line box, (x,
  // baselineY) the start of its baseline, deviceSize the em size in device
  // units, advances one device advance per UTF-16 unit of text.
  virtual void DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                              int32_t baselineY, int32_t deviceSize, const int32_t* advances) = 0;

 public:
  // Set-up.
  // Clip = device bounds intersected with the rectangle (device units).
  void SetClip(const CRect& clip);
  void SetViewTransform(const CViewTransform& view);
  void SetPlacement(const CPlacement& placement);
  // Logical width; the device pen is never thinner than one unit.
  void SetPenWidth(int32_t width);
  // A course-unit rectangle (view only, no placement) reaches the clip.
  bool IsRectVisible(const CRect& rect) const;
  // A rectangle in placement-local units reaches the clip.
  bool IsLocalRectVisible(const CRect& rect) const;
  void DrawRubberBand(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  const CRect& GetDeviceBounds() const { return m_state.deviceBounds; }
  const CRect& GetClip() const { return m_state.clip; }
  const CViewTransform& GetViewTransform() const { return m_state.view; }
  const CPlacement& GetPlacement() const { return m_state.placement; }
  int32_t GetPenWidth() const { return m_state.penWidth; }
  int32_t GetDevicePenWidth() const { return m_state.devicePenWidth; }

  // A placement-local point in device units.
  CPoint TransformPoint(int32_t x, int32_t y) const { return m_state.TransformPoint(x, y); }

  // Paths, in placement-local logical units.
  // Figures are closed before each MoveTo and at EndPath; nothing is culled.
  void BeginPath(bool stroke, bool fill);
  // Figures stay open; segments outside the clip are culled.
  void BeginStrokePath();
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);
  void CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
  // Joins the current point to the curve's start with a line when they differ.
  void AddBezier(const CBezier& curve);
  // Three sides: the fourth comes from the figure close of BeginPath.
  void AddRectangle(const CRect& rect);
  void AddCircle(int32_t cx, int32_t cy, int32_t r);
  void EndPath();

  // A filled 60-degree head in the pen colour, its own complete path;
  // (dx, dy) points from the base towards the tip.
  void DrawArrowHead(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t length);
  // One upright line of text anchored at (x, y) by the text alignment.
  void DrawText(const std::wstring& text, int32_t x, int32_t y);

  // What is drawn between these two is one shape's picture, which a surface
  // that repaints often may keep and copy whole. They nest; only the
  // outermost pair counts.
  virtual void BeginPicture() {}
  virtual void EndPicture() {}

 protected:
  CGraphics();
  // Surfaces are created on the stack or as members and destroyed as their
  // own type.
  ~CGraphics() = default;
  CGraphics(const CGraphics&) = delete;
  CGraphics& operator=(const CGraphics&) = delete;

  // A surface that only measures what is drawn: text gets its box alone (no
  // baseline, null advances), and the device points of a path are gathered
  // here into one box, without a device call per point or figure close.
  void SetMeasuresOnly() { m_state.measuresOnly = true; }
  void MeasurePoint(int32_t x, int32_t y) { m_state.MeasurePoint(x, y); }
  // The control polygon's box, which contains the curve; the device then
  // stands at the curve's end.
  bool MeasureCurve(const CBezier& curve, bool moveFirst) {
    return m_state.MeasureCurve(curve, moveFirst);
  }
  void ForgetPathBox() { m_state.pathBoxValid = false; }
  // The box of the points measured since it was last forgotten or taken;
  // false when there were none.
  bool TakePathBox(CRect& box);
  bool IsStroking() const { return m_state.stroking; }
  bool IsFilling() const { return m_state.filling; }

 private:
  // The surface's own state. The checked builds verify the dynamic type of
  // a polymorphic object at every access to one of its members, so the
  // path code works on this plain struct through one reference instead.
  struct CState {
    CRect deviceBounds{-32766, -32766, 32766, 32766};
    CRect clip{-32766, -32766, 32766, 32766};
    CViewTransform view;
    CPlacement placement;
    int32_t penWidth = 0;
    int32_t devicePenWidth = 1;

    bool measuresOnly = false;
    CRect pathBox;
    bool pathBoxValid = false;
    bool stroking = false;
    bool filling = false;
    bool figureOpen = false;
    bool closesFigures = false;

    CPoint current;
    // 0 no point, 1 deferred move (the device is not at current yet),
    // 2 the device stands at current.
    int32_t pointState = 0;
    // Device length already travelled in the dash pattern of this figure.
    int64_t dashPhase = 0;

    // The probe scale k, the probe length 16384 / k and the view's forward
    // factor.
    int32_t axisScale = 2;
    int32_t axisProbe = 8192;
    int64_t viewFactor = 16384;

    // Placement and view combined, 2.14 fixed point. 64-bit, so that zoom
    // 4:1 on a 30000-unit course does not wrap.
    int64_t m11 = 16384, m12 = 0, tx = 0;
    int64_t m21 = 0, m22 = 16384, ty = 0;

    CPoint TransformPoint(int32_t x, int32_t y) const;
    // The view's mapping of a course point, with the cached factor.
    CPoint ViewToDevice(int32_t x, int32_t y) const;
    // The first point sets the box, whichever operation brings it: a path
    // that starts with a curve must not pull device (0, 0) into its bounds.
    void MeasurePoint(int32_t x, int32_t y) {
      if (pathBoxValid) {
        pathBox.Extend(x, y);
      } else {
        pathBox = CRect(x, y, x, y);
        pathBoxValid = true;
      }
    }
    bool MeasureCurve(const CBezier& curve, bool moveFirst);
    // The device box, grown by grow on every side, intersects the clip.
    bool ReachesClip(const CRect& box, int32_t grow) const;
    // A stroke path drops a device box that misses the clip even with the
    // pen around it; paths that close figures keep everything to keep their
    // shape.
    bool IsCulled(const CRect& box) const {
      return !closesFigures && !ReachesClip(box, devicePenWidth);
    }
  };

  // What the matrix needs of the view alone, worked out when the view is set.
  void CacheViewFactors();
  void RebuildMatrix();
  bool DashingApplies();
  // Line from the current point to device point p of known length, or -1.
  void DashLineToDevice(CPoint p, int32_t length);
  void LineToDevice(CPoint p);
  // Part of curve between parameters a and b (thousandths), already cut as
  // piece, with its device length or -1.
  void SplitCurveToDevice(const CBezier& curve, const CBezier& piece, int32_t a, int32_t b,
                          int32_t length);
  CState m_state;
  std::vector<int32_t> m_advances;
};
