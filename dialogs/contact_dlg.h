#pragma once
#include <cstdint>
#include <deque>

#include "core/ui_text.h"
#include "dialogs/choice_group.h"
#include "dialogs/shape_dlg.h"
#include "toolkit/distance_controls.h"

class CSpecList;

// The organisation's standard sizes (length and height) as one radio each,
// then a custom radio with a length and a height input under it.
class CSizeChoice {
 public:
  struct CInputRange {
    int32_t minInches, maxInches, stepInches, stepCm;
  };
  CSizeChoice(CLS::Id customText, CLS::Id lengthLabel, const CInputRange& length, CLS::Id heightLabel,
              const CInputRange& height, bool metric);
  CSizeChoice(const CSizeChoice&) = delete;
  CSizeChoice& operator=(const CSizeChoice&) = delete;

  CRadioButton& AddStandard(int32_t length, int32_t height, const std::wstring& caption);
  CGridLayout& Finish();
  // Checks the first standard size equal to both values, else the custom
  // radio; the inputs show the values.
  void Show(int32_t length, int32_t height);
  // The checked standard size or the typed one; false when an input is
  // invalid (it reports itself) or nothing is checked.
  bool Read(int32_t& length, int32_t& height);
  bool IsCustom() const { return m_custom.IsChecked(); }
  CDistanceInput& GetHeightInput() { return m_heightInput; }
  // Remembered sizes brought into the inputs' ranges; a value below 1 still
  // stands for the first standard size.
  void Clamp(int32_t& length, int32_t& height) const;

 private:
  void OnClick(CRadioButton* radio);

  struct CEntry {
    int32_t length, height;
  };
  CGridLayout m_grid;
  std::deque<CEntry> m_entries;
  std::deque<CRadioButton> m_standards;
  CRadioButton m_custom;
  CGridLayout m_customGrid{5, 3};
  CStaticText m_lengthLabel;
  CStaticText m_heightLabel;
  CDistanceInput m_lengthInput;
  CDistanceInput m_heightInput;
};

// What the A-frame and the dog walk differ in.
struct CRampDlgKind {
  int32_t command;
  int (CSpecList::*sizeCount)() const;
  void (CSpecList::*size)(int, int32_t&, int32_t&) const;
  CLS::Id standardText, customText, lengthLabel, heightLabel;
  CSizeChoice::CInputRange length, height;
  int32_t fallbackLength, fallbackHeight;
  // Refuses a custom height that is not below the length.
  CLS::Id relationText;
};

// A plank or ramp obstacle sized only by length and height.
class CRampDlg : public CShapeDlg {
 public:
  void OnOK() override;
  void SetPlankLength(int32_t length);
  void SetHeight(int32_t height);
  int32_t GetPlankLength() const { return m_length; }
  int32_t GetHeight() const { return m_height; }

 protected:
  CRampDlg(CCourse* course, const CRampDlgKind& kind);

 private:
  CLS::Id m_relationText;
  int32_t m_length;
  int32_t m_height;
  CSizeChoice m_sizes;
};

class CAFrameDlg : public CRampDlg {
 public:
  explicit CAFrameDlg(CCourse* course);
};

class CDogWalkDlg : public CRampDlg {
 public:
  explicit CDogWalkDlg(CCourse* course);
};

class CSeeSawDlg : public CShapeDlg {
 public:
  explicit CSeeSawDlg(CCourse* course);

  void OnOK() override;
  void SetPlankLength(int32_t length);
  int32_t GetPlankLength() const { return m_length; }
  CCheckBox& GetFlatBox() { return m_flat; }

 private:
  int32_t m_length;
  CGridLayout m_content{1, 3};
  CChoiceGroup<CDistanceInput> m_plank;
  CCheckBox m_flat;
};

class CCrossoverDlg : public CShapeDlg {
 public:
  explicit CCrossoverDlg(CCourse* course);

  void OnOK() override;
  void SetPlankLength(int32_t length);
  void SetHeight(int32_t height);
  void SetPlatformWidth(int32_t width);
  // 0 all four ramps, 1 no top ramp, 2 left and right, 3 left and bottom.
  void SetWhichPlanks(int32_t which);
  int32_t GetPlankLength() const { return m_length; }
  int32_t GetHeight() const { return m_height; }
  int32_t GetPlatformWidth() const { return m_platformWidth; }
  int32_t GetWhichPlanks() const { return m_whichPlanks; }

 private:
  int32_t m_whichPlanks;
  int32_t m_length;
  int32_t m_height;
  int32_t m_platformWidth;
  CGridLayout m_content{1, 11};
  CStaticText m_planksLabel;
  CStaticText m_sizesLabel;
  CStaticText m_platformLabel;
  CGridLayout m_planksIndent{3, 1};
  CGridLayout m_sizesIndent{3, 1};
  CGridLayout m_platformIndent{3, 1};
  CGridLayout m_planks{1, 7};
  std::deque<CRadioButton> m_plankRadios;
  CSizeChoice m_sizes;
  CChoiceGroup<CDistanceInput> m_platform;
};

// Makes these kinds' dialogs and lets their shapes reach them.
void InstallContactDialogs();
