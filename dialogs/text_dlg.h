#pragma once
#include <cstdint>
#include <string>

#include "core/fmt_text_doc.h"
#include "dialogs/shape_dlg.h"
#include "toolkit/controls.h"
#include "toolkit/distance_controls.h"
#include "toolkit/layout.h"

class CFmtTextControl;

// The properties of a free text: a formatted-text editor with quick
// controls for the selection's size, style and alignment, the box width,
// the border the text should go into, and whether it has a box and can be
// hidden.
class CTextDlg final : public CShapeDlg {
 public:
  explicit CTextDlg(CCourse* course);
  ~CTextDlg() override;

  void SetFormattedText(const std::string& bytes);
  std::string GetFormattedText() const;
  CCheckBox& GetShowBoxBox() { return m_showBox; }
  CCheckBox& GetHidableBox() { return m_hidable; }
  CSelection& GetPlacementList() { return m_placement; }
  CFmtTextDoc& GetDocument() { return m_document; }

  void OnOK() override;
  bool WantsDefaultFocus() override;
  void RegisterDefaultButton(HWND button) override;
  // Grows the chosen border to the text box, when the course may grow.
  void ApplyBorderPlacement();

 private:
  void UpdateControls();
  bool CommitInputs();
  // A typed value takes effect when any other part of the dialog is used.
  template <typename Source>
  void CommitFrom(Source*) {
    CommitInputs();
  }
  void OnEditorChanged(CFmtTextControl*) { UpdateControls(); }
  void OnStyleChanged(CSelection*);
  void OnAlignmentChanged(CSelection*);

  CFmtTextDoc m_document;
  bool m_committing = false;
  CGridLayout m_outer;
  CGridLayout m_formatRow;
  CGridLayout m_boxRow;
  CGridLayout m_placementRow;
  CFmtTextControl* m_editor;
  CStaticText m_sizeLabel;
  CDistanceInput m_sizeInput;
  CSelection m_style;
  CStaticText m_alignmentLabel;
  CSelection m_alignment;
  CStaticText m_boxLabel;
  CDistanceInput m_boxWidthInput;
  CStaticText m_placementLabel;
  CSelection m_placement;
  CCheckBox m_showBox;
  CCheckBox m_hidable;
  HWND m_okButton = nullptr;
};

// The text kind's maker and value access.
void InstallTextDialogs();
