#pragma once
#include <cstdint>
#include <string>

#include "dialogs/shape_dlg.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

class CObsNumSequence;
class CObsNumStyle;

// The obstacle number: holds no style or label of its own but finds the
// course's numbering sequence that the chosen style, fill and label belong
// to, and edits that sequence's next label and automatic numbering.
class CObsNumDlg final : public CShapeDlg {
 public:
  explicit CObsNumDlg(CCourse* course);

  void OnOK() override;
  void PrepareControls() override;

  // Adds the style's two entries when it is not listed yet; keeps the fill.
  void SelectStyle(const CObsNumStyle* style);
  void SetFilled(bool filled);
  const CObsNumStyle* GetSelectedStyle() const;
  bool IsFilledSelected() const { return m_styleList.GetSelection() % 2 == 1; }
  // The matched sequence's next label, as OK set it from the label edit.
  std::wstring GetLabel() const;
  CSingleLineEdit& GetLabelEdit() { return m_labelEdit; }
  CObsNumSequence* GetSequence() const { return m_sequence; }

 private:
  void MatchSequence(bool fromLabel);
  void OnStyleChanged(CSelection*) { MatchSequence(false); }
  void OnLabelChanged(CSingleLineEdit*);
  void TakeSequence(CObsNumSequence* sequence);

  const CObsNumStyle* m_styles[3] = {};
  int32_t m_styleCount = 0;
  CObsNumSequence* m_sequence;
  CGridLayout m_outer;
  CGridLayout m_styleRow;
  CGridLayout m_labelRow;
  CStaticText m_styleLabel;
  CSelection m_styleList;
  CStaticText m_nextLabelLabel;
  CSingleLineEdit m_labelEdit;
  CCheckBox m_automatic;
  // Set while the dialog itself puts a matched label into the edit.
  bool m_settingLabel = false;
};
