#pragma once
#include <cstdint>
#include <string>

#include "core/graphics.h"

// Writes a drawing as Encapsulated PostScript (EPSF 3.0, language level 2)
// into a narrow text the caller owns and later writes to the ".eps" file.
// Device units are course units: the PostScript user space is scaled to
// points once, so every coordinate is a whole number. Text names the
// printer's Arial faces re-encoded to Windows-1252 and is stretched to the
// width the built-in metrics gave it, so the layout matches the screen.
// Numbers are formatted here, never by a stream, so the user's locale can
// never put a decimal comma or a digit group into the file.
class CEPSGraphics final : public CGraphics {
 public:
  // Writes the header, the prolog and the set-up for the course area
  // (left, top, right, bottom) at unitsPerInch course units per inch of the
  // picture; hatchUnit is the line width of the hatch pattern in course
  // units (its cell is 12 of them).
  CEPSGraphics(std::string& output, int32_t left, int32_t top, int32_t right, int32_t bottom,
               int32_t unitsPerInch, int32_t hatchUnit);

  // Closes the drawing: ends the save level and the dictionary and names
  // the process colours used.
  void WriteTrailer();
  // The colour operator, written only when colour or hatching changed.
  void WriteColor(const CColor& color, bool hatched);

 protected:
  void DeviceMoveTo(int32_t x, int32_t y) override;
  void DeviceLineTo(int32_t x, int32_t y) override;
  // PostScript draws curves itself.
  bool DeviceCurveTo(const CBezier& curve, bool moveFirst) override;
  void DeviceCloseFigure() override;
  void DeviceEndPath() override;
  void DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x, int32_t baselineY,
                      int32_t deviceSize, const int32_t* advances) override;

 private:
  void WriteHeader(int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t unitsPerInch, int32_t hatchUnit);
  void WriteLine(const char* text);
  void WriteText(const char* text);
  void WriteNumber(int64_t value);
  // x and then -y: PostScript's y axis points up.
  void WritePoint(int32_t x, int32_t y);
  void WriteEscapedText(const std::wstring& text);
  void EndLine();

  std::string& m_output;
  bool m_blackOnly = true;
  int32_t m_lastPenWidth = -1;
  // PostScript starts in black.
  CColor m_lastColor{0, 0, 0};
  bool m_lastHatched = false;
  CTextFont m_lastFont{0, false};
};
