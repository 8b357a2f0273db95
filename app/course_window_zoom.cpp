// The view's zoom: the steps of the table, the fit modes and a chosen
// percent. Every command also seeds the zoom of windows opened later.
#include <array>

#include "app/course_window.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "dialogs/select_dlg.h"
#include "toolkit/command_tree.h"

namespace {
constexpr std::array<int32_t, 9> kZoomSteps = {25, 33, 50, 75, 100, 150, 200, 300, 400};
// 100 percent is 1536 course units per screen inch.
constexpr int32_t kPercentTimesUnits = 153600;
}  // namespace

int32_t ScaleForZoomPercent(int32_t percent) {
  // A percent of 0 cannot come from the table or the dialog; a course unit
  // per inch is the closest there is to "infinitely large".
  if (percent <= 0) return 1;
  return RoundDiv(kPercentTimesUnits, percent);
}

int32_t CCourseWindow::GetZoomPercent() const {
  const int32_t scale = GetZoom();
  if (scale <= 0) return 100;
  if (GetScaleMode() == kScaleFixedZoom) return RoundDiv(kPercentTimesUnits, scale);
  return kPercentTimesUnits / scale;
}

void CCourseWindow::ApplyZoomPercent(int32_t percent) {
  SetZoom(ScaleForZoomPercent(percent));
  CDocWindow::Relayout();
  InvalidateAll();
  SetSettingInt(L"ZoomStyle", kScaleFixedZoom);
  SetSettingInt(L"ZoomPercent", percent);
}

void CCourseWindow::ApplyScaleMode(int32_t mode) {
  SetScaleMode(mode);
  CDocWindow::Relayout();
  InvalidateAll();
  SetSettingInt(L"ZoomStyle", mode);
}

void CCourseWindow::OnZoomIn(CLS::Id) {
  const int32_t target = GetZoomPercent() * 11 / 10;
  int32_t entry = kZoomSteps.back();
  for (int32_t step : kZoomSteps) {
    if (step > target) {
      entry = step;
      break;
    }
  }
  ApplyZoomPercent(entry);
}

void CCourseWindow::OnZoomOut(CLS::Id) {
  const int32_t target = GetZoomPercent() * 9 / 10;
  int32_t entry = kZoomSteps.front();
  for (auto step = kZoomSteps.rbegin(); step != kZoomSteps.rend(); ++step) {
    if (*step < target) {
      entry = *step;
      break;
    }
  }
  ApplyZoomPercent(entry);
}

void CCourseWindow::OnZoomFitAll(CLS::Id) { ApplyScaleMode(kScaleFitAll); }
void CCourseWindow::OnZoomFitWidth(CLS::Id) { ApplyScaleMode(kScaleFitWidth); }
void CCourseWindow::OnZoomFitHeight(CLS::Id) { ApplyScaleMode(kScaleFitHeight); }

void CCourseWindow::OnZoomPercent(CLS::Id) {
  CZoomPercentDlg dialog(GetZoomPercent());
  if (dialog.DoModal() == 1) ApplyZoomPercent(dialog.percent);
}

void CCourseWindow::UpdateZoomIn(CCommand* command) {
  command->SetEnabled(GetZoom() > ScaleForZoomPercent(kZoomSteps.back()));
}

void CCourseWindow::UpdateZoomOut(CCommand* command) {
  command->SetEnabled(GetZoom() < ScaleForZoomPercent(kZoomSteps.front()));
}

// The zoom modes are radio items: always enabled, ticked in their mode.
void CCourseWindow::UpdateZoomMode(CCommand* command, int32_t mode) const {
  command->SetEnabled(true);
  command->SetChecked(GetScaleMode() == mode);
}

void CCourseWindow::UpdateZoomFitAll(CCommand* command) { UpdateZoomMode(command, kScaleFitAll); }
void CCourseWindow::UpdateZoomFitWidth(CCommand* command) { UpdateZoomMode(command, kScaleFitWidth); }
void CCourseWindow::UpdateZoomFitHeight(CCommand* command) { UpdateZoomMode(command, kScaleFitHeight); }

void CCourseWindow::UpdateZoomPercent(CCommand* command) {
  UpdateZoomMode(command, kScaleFixedZoom);
  command->SetText(FormatUiText1(2172, std::to_wstring(GetZoomPercent())));
}
