#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>

// The system's message font, measured once, and the conversions of dialog
// units and character counts into pixels that every layout goes through, so
// that dialogs follow the user's font. The measures are kept 32 times as
// large so that fractions of a pixel survive until the final rounding.
class CGuiMetrics {
 public:
  // What the font measurement gives; also lets tests fix the font.
  struct CMeasures {
    int32_t charHeightX32 = 0;
    int32_t aveWidthX32 = 0;
    int32_t cellHeightX32 = 0;
    bool italic = false;
    int32_t weight = 0;
    int32_t charSet = 0;
    int32_t pixelsPerInchY = 96;
    std::wstring faceName;
  };

  // Measures the message font of the system and makes the dialog font.
  CGuiMetrics();
  // Takes the measures as given; there is no dialog font.
  explicit CGuiMetrics(const CMeasures& measures);
  ~CGuiMetrics();
  CGuiMetrics(const CGuiMetrics&) = delete;
  CGuiMetrics& operator=(const CGuiMetrics&) = delete;

  int32_t CharHeightsToPixels(int32_t n) const;
  int32_t CharWidthsToPixels(int32_t n) const;
  // A horizontal dialog unit is a quarter of the average character width.
  int32_t DluXToPixels(int32_t d) const;
  // A vertical dialog unit is an eighth of the character height.
  int32_t DluYToPixels(int32_t d) const;
  int32_t PixelsToDluX(int32_t p) const;

  const std::wstring& GetGuiFontFace() const { return m_faceName; }
  HFONT GetDialogFont() const { return m_dialogFont; }
  bool IsItalic() const { return m_italic; }
  int32_t GetPointSize() const { return m_pointSize; }
  int32_t GetWeight() const { return m_weight; }
  int32_t GetCharSet() const { return m_charSet; }

  // The width in pixels the text without its ampersands takes when drawn in
  // the dialog font on the screen: its reported extent, or as far as its
  // ink really reaches where that is farther.
  int32_t GetTextWidth(const std::wstring& text) const;

 private:
  void Take(const CMeasures& measures);

  int32_t m_charHeightX32 = 0;
  int32_t m_aveWidthX32 = 0;
  std::wstring m_faceName;
  int32_t m_cellHeightX32 = 0;
  bool m_italic = false;
  HFONT m_dialogFont = nullptr;
  // Measured captions: the font is fixed for the metrics' life, and each
  // measure draws the text once.
  mutable std::unordered_map<std::wstring, int32_t> m_textWidths;
  int32_t m_pointSize = 0;
  int32_t m_weight = 0;
  int32_t m_charSet = 0;
};

// The program-wide metrics, measured on first use and released at exit.
const CGuiMetrics& GetGuiMetrics();

// The text with every ampersand removed.
std::wstring StripAmpersands(const std::wstring& text);

// The screen's horizontal pixels per inch, read once.
int32_t GetScreenDpi();

// The room a check box or radio button takes beside its caption: the box,
// the gap after it and the focus rectangle around the caption.
int32_t GetCheckMarkWidth();
