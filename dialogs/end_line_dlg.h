#pragma once
#include <cstdint>

#include "dialogs/shape_dlg.h"
#include "toolkit/controls.h"
#include "toolkit/layout.h"

// The start or finish line: proposes the kind of line the course still
// lacks, unless the user last chose a combined line.
class CEndLineDlg final : public CShapeDlg {
 public:
  explicit CEndLineDlg(CCourse* course);

  void OnOK() override;

  // 0 start, 2 finish, anything else the combined line.
  void SetLineKind(int32_t kind);
  int32_t GetLineKind() const { return m_lineKind; }

 private:
  int32_t m_lineKind = 1;
  CGridLayout m_outer;
  CRadioButton m_start;
  CRadioButton m_finish;
  CRadioButton m_startAndFinish;
};
