#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "core/geometry.h"
#include "toolkit/control_window.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// The size of a course picture as a zoom percent, with the resulting width
// and height shown while the user types. Each use remembers its own zoom
// under its own settings prefix.
class CImageDlg : public CDialogBox {
 public:
  CImageDlg(int32_t minZoom, int32_t maxZoom, const std::wstring& prefix, bool withCancel);

  void OnOK() override;
  void PrepareControls() override;
  void RegisterDefaultButton(HWND button) override;
  virtual std::wstring FormatWidth(int32_t zoomPercent) = 0;
  virtual std::wstring FormatHeight(int32_t zoomPercent) = 0;

  int32_t maxZoom;
  bool withCancel;
  // The confirmed zoom after OK.
  int32_t zoom;
  std::wstring prefix;

 private:
  void OnZoomChanged(CSpinner*);

  CGridLayout m_grid;
  CStaticText m_zoomLabel;
  CStaticText m_widthLabel;
  CStaticText m_heightLabel;
  CIntInput m_zoomInput;
  CStaticText m_width;
  CStaticText m_height;
  HWND m_okButton = nullptr;
};

// For pixel pictures: at most 4000 pixels on the longer side.
class CBitmapDlg : public CImageDlg {
 public:
  CBitmapDlg(const std::wstring& prefix, int32_t width_, int32_t height_, int32_t unitsPerPixel_, bool withCancel);

  std::wstring FormatWidth(int32_t zoomPercent) override;
  std::wstring FormatHeight(int32_t zoomPercent) override;
  // The picture's size in pixels at the current zoom (x the width, y the
  // height).
  CPoint GetPixelSize() const;

  // The course extent to draw, in course units.
  int32_t width;
  int32_t height;
  int32_t unitsPerPixel;

 private:
  int32_t Pixels(int32_t length, int32_t zoomPercent) const;
};

// For PostScript: the size in inches, or centimetres on metric courses.
class CVectorImageDlg : public CImageDlg {
 public:
  CVectorImageDlg(const std::wstring& prefix, int32_t width_, int32_t height_, int32_t unitsPerInch_, bool metric_,
                  bool withCancel);

  std::wstring FormatWidth(int32_t zoomPercent) override;
  std::wstring FormatHeight(int32_t zoomPercent) override;

  int32_t width;
  int32_t height;
  int32_t unitsPerInch;
  bool metric;

 private:
  std::wstring Format(int32_t length, int32_t zoomPercent) const;
};
