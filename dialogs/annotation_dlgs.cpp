/*
 * Connects the dialogs for paths, measuring lines, figures, numbers and end lines to the model
 * through registered functions. For each kind a maker builds the dialog, and a pair of functions
 * moves the values into its controls and back out again. Most pairs work on a plain value record;
 * obstacle numbers pass label, style and fill as separate arguments. InstallAnnotationDialogs
 * registers all of them and has to run before the model can use these dialogs.
 */
#include "dialogs/annotation_dlgs.h"

#include "dialogs/end_line_dlg.h"
#include "dialogs/figure_dlg.h"
#include "dialogs/line_dlg.h"
#include "dialogs/number_dlg.h"
#include "dialogs/path_dlg.h"
#include "model/dog_path.h"
#include "model/end_line.h"
#include "model/figure_shape.h"
#include "model/handler_path.h"
#include "model/obs_num.h"
#include "model/obs_num_style.h"
#include "model/shape.h"
#include "model/straight_line.h"

namespace {

// Type ids of the kinds whose headers do not name them.
constexpr int32_t kDogShapeTypeId = 80;
// The ids key the makers registered below, so each has to equal the type id the model uses for
// that kind.
constexpr int32_t kEndLineTypeId = 110;
constexpr int32_t kHumanShapeTypeId = 130;
constexpr int32_t kStraightLineTypeId = 270;

template <typename Dialog>
CShapeDlg* Make(CShapeType&, CCourse* course, int32_t) {
  // The shape type and the number are in the signature for SetShapeDlgMaker and go unused, because
  // these dialogs need just the course. The new object is handed over bare; nothing here keeps or
  // frees it.
  return new Dialog(course);
}

// Each value record reaches only the dialog its kind makes.
template <typename Dialog>
Dialog& As(CShapeDlg& dialog) {
  // A static_cast checks nothing at run time: a dialog of another class would mean undefined
  // behaviour, not a null or an exception.
  return static_cast<Dialog&>(dialog);
}

void PutDogPath(CShapeDlg& base, const CDogPath::CDlgValues& values) {
  CDogPathDlg& dialog = As<CDogPathDlg>(base);
  dialog.SelectSequence(values.sequence);
  dialog.SetConnectionType(values.connectionKind);
  dialog.SetJumpHeight(values.jumpHeight);
  dialog.SetArrowFrequency(values.arrowFrequency);
  dialog.GetShowLengthBox().SetCheck(values.showDistances);
  // The record's fitNow is not loaded: the box keeps the state its dialog gave it, and TakeDogPath
  // alone reads it.
  dialog.GetUnitsControl().SetUnits(values.distanceUnit);
}

void TakeDogPath(CShapeDlg& base, CDogPath::CDlgValues& values) {
  CDogPathDlg& dialog = As<CDogPathDlg>(base);
  values.sequence = dialog.GetSelectedSequence();
  values.connectionKind = dialog.GetConnectionType();
  values.jumpHeight = dialog.GetJumpHeight();
  values.arrowFrequency = dialog.GetArrowFrequency();
  values.showDistances = dialog.GetShowLengthBox().IsChecked();
  values.distanceUnit = dialog.GetUnitsControl().GetUnits();
  values.fitNow = dialog.GetFitNowBox().IsChecked();
}

// A field handled in just one function of a pair would be shown but not saved, or saved but not
// shown, so a new one belongs in both.
void PutHumanPath(CShapeDlg& base, const CHumanPath::CDlgValues& values) {
  CHumanPathDlg& dialog = As<CHumanPathDlg>(base);
  dialog.SetPenType(values.penType);
  dialog.GetShowLengthBox().SetCheck(values.showLength);
  dialog.GetUnitsControl().SetUnits(values.lengthUnit);
}

void TakeHumanPath(CShapeDlg& base, CHumanPath::CDlgValues& values) {
  CHumanPathDlg& dialog = As<CHumanPathDlg>(base);
  values.penType = dialog.GetPenType();
  values.showLength = dialog.GetShowLengthBox().IsChecked();
  values.lengthUnit = dialog.GetUnitsControl().GetUnits();
}

void PutStraightLine(CShapeDlg& base, const CStraightLine::CDlgValues& values) {
  CStraightLineDlg& dialog = As<CStraightLineDlg>(base);
  dialog.SetPen(values.penStyle);
  dialog.SetArrowHeads(values.arrowHeads);
  dialog.SetShowLength(values.showLength);
  dialog.SetUnits(values.lengthUnit);
  dialog.SetHorVert(values.horVert);
}

void TakeStraightLine(CShapeDlg& base, CStraightLine::CDlgValues& values) {
  CStraightLineDlg& dialog = As<CStraightLineDlg>(base);
  values.penStyle = dialog.GetPen();
  values.arrowHeads = dialog.GetArrowHeads();
  values.showLength = dialog.GetShowLength();
  values.lengthUnit = dialog.GetUnits();
  values.horVert = dialog.GetHorVert();
}

void PutHumanShape(CShapeDlg& base, const CHumanShape::CDlgValues& values) {
  CHumanShapeDlg& dialog = As<CHumanShapeDlg>(base);
  dialog.SetLabel(values.label);
  dialog.SetLeftArm(values.leftArm);
  dialog.SetRightArm(values.rightArm);
  dialog.SetScale(values.scale);
}

void TakeHumanShape(CShapeDlg& base, CHumanShape::CDlgValues& values) {
  CHumanShapeDlg& dialog = As<CHumanShapeDlg>(base);
  values.label = dialog.GetLabel();
  values.leftArm = dialog.GetLeftArm();
  values.rightArm = dialog.GetRightArm();
  values.scale = dialog.GetScale();
}

void PutDogShape(CShapeDlg& base, const CDogShape::CDlgValues& values) { As<CDogShapeDlg>(base).SetScale(values.scale); }

void TakeDogShape(CShapeDlg& base, CDogShape::CDlgValues& values) { values.scale = As<CDogShapeDlg>(base).GetScale(); }

void PutEndLine(CShapeDlg& base, const CEndLine::CDlgValues& values) {
  As<CEndLineDlg>(base).SetLineKind(values.lineKind);
}

void TakeEndLine(CShapeDlg& base, CEndLine::CDlgValues& values) { values.lineKind = As<CEndLineDlg>(base).GetLineKind(); }

void LoadNumber(CShapeDlg& base, int32_t styleId, bool filled, const std::wstring& label) {
  CObsNumDlg& dialog = As<CObsNumDlg>(base);
  dialog.SelectStyle(&GetObsNumStyle(styleId));
  dialog.SetFilled(filled);
  dialog.GetLabelEdit().SetText(label);
}

void StoreNumber(CShapeDlg& base, std::wstring& label, int32_t& styleId, bool& filled) {
  CObsNumDlg& dialog = As<CObsNumDlg>(base);
  label = dialog.GetLabel();
  // Needs a selected style, as the pointer is followed at once; LoadNumber selects one when it
  // fills the dialog.
  styleId = dialog.GetSelectedStyle()->GetId();
  filled = dialog.IsFilledSelected();
}

template <typename Values>
void InstallValues(void (*put)(CShapeDlg&, const Values&), void (*take)(CShapeDlg&, Values&)) {
  // ShapeDlgValueAccess yields a reference to the slot for this record type. Both functions are
  // set together, so installing again replaces the whole pair.
  ShapeDlgValueAccess<Values>() = CShapeDlgValueAccess<Values>{put, take};
}

}  // namespace

void InstallAnnotationDialogs() {
  SetShapeDlgMaker(CDogPath::kTypeId, Make<CDogPathDlg>);
  SetShapeDlgMaker(CHumanPath::kTypeId, Make<CHumanPathDlg>);
  SetShapeDlgMaker(kStraightLineTypeId, Make<CStraightLineDlg>);
  SetShapeDlgMaker(CObsNum::kTypeId, Make<CObsNumDlg>);
  SetShapeDlgMaker(kHumanShapeTypeId, Make<CHumanShapeDlg>);
  SetShapeDlgMaker(kDogShapeTypeId, Make<CDogShapeDlg>);
  SetShapeDlgMaker(kEndLineTypeId, Make<CEndLineDlg>);
  // The record type picks the slot, so no type id is needed here; the pair must still match the
  // dialog class registered above for the same kind.
  InstallValues<CDogPath::CDlgValues>(PutDogPath, TakeDogPath);
  InstallValues<CHumanPath::CDlgValues>(PutHumanPath, TakeHumanPath);
  InstallValues<CStraightLine::CDlgValues>(PutStraightLine, TakeStraightLine);
  InstallValues<CHumanShape::CDlgValues>(PutHumanShape, TakeHumanShape);
  InstallValues<CDogShape::CDlgValues>(PutDogShape, TakeDogShape);
  InstallValues<CEndLine::CDlgValues>(PutEndLine, TakeEndLine);
  // Numbers exchange three loose values instead of a record, hence a registration of their own.
  SetObsNumDlgAccess(CObsNumDlgAccess{LoadNumber, StoreNumber});
}
