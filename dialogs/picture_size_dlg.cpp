/*
 * Lets the user choose a picture's zoom and shows the resulting size while typing. The base class
 * owns the input, its limits and the stored setting, and asks the derived class through
 * FormatWidth and FormatHeight for the size text, in pixels for one and in inches or centimetres
 * for the other. Each valid change updates zoom and both texts, so zoom holds the last valid value
 * when OK arrives.
 */
#include "dialogs/picture_size_dlg.h"

#include <algorithm>
#include <cstdio>

#include "core/length_units.h"
#include "core/settings.h"
#include "core/ui_text.h"

namespace {
// The largest bitmap zoom keeps the longer side within 4000 pixels; an empty
// extent counts as one unit so that nothing divides by zero.
int32_t BitmapMaxZoom(int32_t width, int32_t height, int32_t unitsPerPixel) {
  // Solves the formula in Pixels for the zoom. With 10 units per pixel and a longer side of 8000
  // units the limit is 10 * 400000 / 8000 = 500 percent, which gives 4000 pixels. The division
  // rounds down, and the cap keeps the result within 32 bits for tiny extents.
  const int64_t longer = std::max<int64_t>(1, std::max(width, height));
  return int32_t(std::min<int64_t>(INT32_MAX, int64_t(unitsPerPixel) * 400000 / longer));
}
}  // namespace

// The size texts start empty because the pure virtual formatters cannot be called before the
// derived object exists; PrepareControls fills them in. A remembered zoom is brought into this
// picture's range, so 800 becomes 500 when the limit is 500.
CImageDlg::CImageDlg(int32_t minZoom, int32_t maxZoom_, const std::wstring& prefix_, bool withCancel_)
    : CDialogBox(GetUiText(2318)),
      maxZoom(maxZoom_),
      withCancel(withCancel_),
      zoom(std::max(minZoom, std::min(GetSettingInt(prefix_ + L"ZoomPercent", 100), maxZoom_))),
      prefix(prefix_),
      m_grid(4, 6),
      m_zoomLabel(GetUiText(2319)),
      m_widthLabel(GetUiText(2320)),
      m_heightLabel(GetUiText(2321)),
      m_zoomInput(minZoom, maxZoom_, 10),
      m_width(L""),
      m_height(L"") {
  for (CStaticText* text : {&m_widthLabel, &m_heightLabel, &m_width, &m_height}) text->SetTakesMnemonic(false);
}

void CImageDlg::PrepareControls() {
  m_zoomInput.SetSpinListener(MakeMemberListener(this, &CImageDlg::OnZoomChanged));
  m_zoomInput.SetTextChangeListener(MakeMemberListener(this, &CImageDlg::OnZoomChanged));
  m_zoomInput.SetValue(zoom);
  // Room for the largest size, so the dialog keeps its size while typing.
  m_width.ReserveTextWidth(FormatWidth(maxZoom));
  m_width.SetText(FormatWidth(zoom));
  m_height.ReserveTextWidth(FormatHeight(maxZoom));
  m_height.SetText(FormatHeight(zoom));
  m_grid.SetCell(0, 0, &m_zoomLabel);
  m_grid.SetCell(1, 0, &SpacerH4);
  m_grid.SetCell(2, 0, &m_zoomInput);
  m_grid.SetCell(0, 1, &SpacerV7);
  m_grid.SetCell(0, 2, &m_widthLabel);
  m_grid.SetCell(2, 2, &m_width);
  m_grid.SetCell(0, 3, &SpacerV4);
  m_grid.SetCell(0, 4, &m_heightLabel);
  m_grid.SetCell(2, 4, &m_height);
  SetCancelPresent(withCancel);
  SetHelpTopic(L"CourseImage");
  SetContent(&m_grid);
}

void CImageDlg::RegisterDefaultButton(HWND button) {
  // The default button is OK, which follows the typed value.
  m_okButton = button;
  CDialogBox::RegisterDefaultButton(button);
}

// While the text is not a valid zoom, the last valid zoom and sizes stay and OK is disabled. The
// button is null until RegisterDefaultButton has run, hence the test.
void CImageDlg::OnZoomChanged(CSpinner*) {
  int32_t value = 0;
  const bool valid = m_zoomInput.GetValue(value, false);
  if (valid) {
    zoom = value;
    m_width.SetText(FormatWidth(zoom));
    m_height.SetText(FormatHeight(zoom));
  }
  if (m_okButton) EnableWindow(m_okButton, valid);
}

void CImageDlg::OnOK() {
  int32_t value = 0;
  if (m_zoomInput.GetValue(value, false)) SetSettingInt(prefix + L"ZoomPercent", zoom);
  CDialogBox::OnOK();
}

// The limit is computed from the parameters, since the base is constructed before the members of
// the same meaning are set.
CBitmapDlg::CBitmapDlg(const std::wstring& prefix, int32_t width_, int32_t height_, int32_t unitsPerPixel_,
                       bool withCancel)
    : CImageDlg(25, BitmapMaxZoom(width_, height_, unitsPerPixel_), prefix, withCancel),
      width(width_),
      height(height_),
      unitsPerPixel(unitsPerPixel_) {}

int32_t CBitmapDlg::Pixels(int32_t length, int32_t zoomPercent) const {
  // The product is formed in 64 bits before dividing, as a long side at a high zoom can exceed 32
  // bits. For 1234 units at 150 percent and 10 units per pixel it is 185100 / 1000, so 185 pixels.
  return RoundDiv(int64_t(length) * zoomPercent, int64_t(unitsPerPixel) * 100);
}

std::wstring CBitmapDlg::FormatWidth(int32_t zoomPercent) { return std::to_wstring(Pixels(width, zoomPercent)); }

std::wstring CBitmapDlg::FormatHeight(int32_t zoomPercent) { return std::to_wstring(Pixels(height, zoomPercent)); }

CPoint CBitmapDlg::GetPixelSize() const { return CPoint(Pixels(width, zoom), Pixels(height, zoom)); }

CVectorImageDlg::CVectorImageDlg(const std::wstring& prefix, int32_t width_, int32_t height_, int32_t unitsPerInch_,
                                 bool metric_, bool withCancel)
    : CImageDlg(10, 400, prefix, withCancel),
      width(width_),
      height(height_),
      unitsPerInch(unitsPerInch_),
      metric(metric_) {}

// For 1200 units at 50 percent and 100 units per inch this gives 6.00 inches, or 15.24 centimetres
// when metric. unitsPerInch must not be zero.
std::wstring CVectorImageDlg::Format(int32_t length, int32_t zoomPercent) const {
  float size = zoomPercent * 0.01f * float(length) / float(unitsPerInch);
  if (metric) size *= 2.54f;
  wchar_t number[64] = {};
  swprintf(number, 64, L"%.2f", double(size));
  return number + GetUnitName(metric ? kUnitCentimetres : kUnitInches);
}

std::wstring CVectorImageDlg::FormatWidth(int32_t zoomPercent) { return Format(width, zoomPercent); }

std::wstring CVectorImageDlg::FormatHeight(int32_t zoomPercent) { return Format(height, zoomPercent); }
