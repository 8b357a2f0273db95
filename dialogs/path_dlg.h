#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "dialogs/shape_dlg.h"
#include "toolkit/controls.h"
#include "toolkit/distance_controls.h"
#include "toolkit/layout.h"

class CObsNumSequence;

// The dog's path: which numbering it follows (or none, or where it is
// drawn), the jump height its curves are fitted for, where arrowheads go
// and whether its distances are shown.
class CDogPathDlg final : public CShapeDlg {
 public:
  explicit CDogPathDlg(CCourse* course);

  void OnOK() override;
  // A tool that follows a numbering builds its path at once.
  bool NeedsPlacement() override;

  // A sequence that is not listed selects the manual entry, unless none is
  // selected.
  void SelectSequence(const CObsNumSequence* sequence);
  // Kind 2 keeps the list as it is: the caller selects the sequence first.
  void SetConnectionType(int32_t kind);
  // 0 none, 1 manual, 2 from the selected sequence.
  int32_t GetConnectionType() const;
  // Null for the manual and the none entries.
  CObsNumSequence* GetSelectedSequence() const;
  void SetJumpHeight(int32_t height);
  int32_t GetJumpHeight() const { return m_jumpHeight; }
  void SetArrowFrequency(int32_t frequency);
  int32_t GetArrowFrequency() const { return m_arrowList.GetSelection(); }
  CCheckBox& GetFitNowBox() { return m_fitNow; }
  CCheckBox& GetShowLengthBox() { return m_showLength; }
  CUnitsControl& GetUnitsControl() { return m_units; }
  const std::deque<CObsNumSequence*>& GetSequences() const { return m_sequences; }
  std::wstring GetSequenceEntryText(const CObsNumSequence& sequence) const;

 private:
  void FindSequenceDifferences();
  void OnConnectionChanged(CSelection*);
  void UpdateConnectionDependents();
  void UpdateFitNowBox();

  bool m_metric;
  std::deque<CObsNumSequence*> m_sequences;
  bool m_differFilled = false;
  bool m_differStyle = false;
  int32_t m_loadedKind = 1;
  // Set only while the dialog edits an existing path.
  bool m_kindLoaded = false;
  int32_t m_jumpHeight;
  CGridLayout m_outer;
  CStaticText m_connectionLabel;
  CGridLayout m_connectionRow;
  CSelection m_connectionList;
  CGridLayout m_heightRow;
  CStaticText m_heightLabel;
  CDistanceInput m_heightInput;
  CCheckBox m_fitNow;
  CStaticText m_arrowLabel;
  CGridLayout m_arrowRow;
  CSelection m_arrowList;
  CCheckBox m_showLength;
  CUnitsControl m_units;
};

// The handler's or the judge's path: its pen and whether its length is
// shown.
class CHumanPathDlg final : public CShapeDlg {
 public:
  explicit CHumanPathDlg(CCourse* course);

  void OnOK() override;

  // 2 is the judge's pen; anything else the handler's.
  void SetPenType(int32_t pen);
  int32_t GetPenType() const { return m_penType; }
  CCheckBox& GetShowLengthBox() { return m_showLength; }
  CUnitsControl& GetUnitsControl() { return m_units; }

 private:
  bool m_metric;
  int32_t m_penType;
  CGridLayout m_outer;
  CRadioButton m_pen1;
  CRadioButton m_pen2;
  CCheckBox m_showLength;
  CUnitsControl m_units;
};
