#include "core/eps_graphics.h"

#include <iterator>

namespace {

// The Windows-1252 characters that ISO Latin 1 lacks or names differently,
// in code order: the re-encoding the prolog applies to the Arial faces, and
// the table the text escapes look up.
struct CCodePageRow {
  uint8_t code;
  uint16_t unit;
  const char* glyph;
};

constexpr CCodePageRow kCp1252Rows[] = {
    {39, 0x0027, "quotesingle"},     {45, 0x002D, "hyphen"},
    {96, 0x0060, "grave"},           {128, 0x20AC, "Euro"},
    {130, 0x201A, "quotesinglbase"}, {131, 0x0192, "florin"},
    {132, 0x201E, "quotedblbase"},   {133, 0x2026, "ellipsis"},
    {134, 0x2020, "dagger"},         {135, 0x2021, "daggerdbl"},
    {137, 0x2030, "perthousand"},    {138, 0x0160, "Scaron"},
    {139, 0x2039, "guilsinglleft"},  {140, 0x0152, "OE"},
    {142, 0x017D, "Zcaron"},         {145, 0x2018, "quoteleft"},
    {146, 0x2019, "quoteright"},     {147, 0x201C, "quotedblleft"},
    {148, 0x201D, "quotedblright"},  {149, 0x2022, "bullet"},
    {150, 0x2013, "endash"},         {151, 0x2014, "emdash"},
    {153, 0x2122, "trademark"},      {154, 0x0161, "scaron"},
    {155, 0x203A, "guilsinglright"}, {156, 0x0153, "oe"},
    {158, 0x017E, "zcaron"},         {159, 0x0178, "Ydieresis"},
};

// The header comments after the bounding box, up to the save level the
// trailer closes.
constexpr const char* kHeaderLines[] = {
    "%%LanguageLevel: 2",
    "%%DocumentNeededResources: font ArialMT Arial-BoldMT",
    "%%DocumentProcessColors: (atend)",
    "%%EndComments",
    "%%BeginSetup",
    "%%IncludeResource: font ArialMT",
    "%%IncludeResource: font Arial-BoldMT",
    "%%EndSetup",
    "gsave",
};

// The prolog from the end of the re-encoding list to the fixed part of the
// hatch pattern.
constexpr const char* kPrologLines[] = {
    "]",
    "{ dup type /nametype eq",
    "  { cp1252 2 index 2 index put pop 1 add }",
    "  { exch pop } ifelse",
    "} forall pop",
    "/deffont { findfont dup length dict begin",
    "  {1 index /FID ne {def} {pop pop} ifelse} forall",
    "  /Encoding cp1252 def currentdict end definefont pop} bind def",
    "/Arial-CP1252 /ArialMT deffont",
    "/Arial-Bold-CP1252 /Arial-BoldMT deffont",
    "/c { curveto } bind def",
    "/cp { closepath } bind def",
    "/f { eofill } bind def",
    "/g { 255 div setgray } bind def",
    "/l { lineto } bind def",
    "/m { moveto } bind def",
    "/p { setlinewidth } bind def",
    "/r { rectfill } bind def",
    "/rgb { 3 -1 roll 255 div 3 -1 roll 255 div 3 -1 roll 255 div setrgbcolor } bind def",
    "/s { stroke } bind def",
    "/sf { /Arial-CP1252 exch selectfont } bind def",
    "/sfb { /Arial-Bold-CP1252 exch selectfont } bind def",
    // Even-odd like "f" and like the screen, so a self-overlapping outline
    // looks the same whether or not it is also stroked.
    "/sfr { gsave eofill grestore } bind def",
    "/tm { exch 434 mul 2288 div 4 -1 roll add 4 -1 roll exch moveto} bind def",
    "/tas {dup stringwidth pop 3 -1 roll exch sub exch dup length 1 sub 3 -1 roll exch div",
    "  0 3 -1 roll ashow} bind def",
    "/ts {show pop} bind def",
    "/hatchdict <<",
    "  /PatternType 1",
    "  /PaintType 1",
    "  /TilingType 1",
};


// The Windows-1252 code of a UTF-16 unit outside printable ASCII, or 0 when
// the code page lacks it.
uint8_t Cp1252Code(uint32_t unit) {
  if (unit >= 160 && unit <= 255) return static_cast<uint8_t>(unit);
  for (const CCodePageRow& row : kCp1252Rows)
    if (row.unit == unit) return row.code;
  return 0;
}

// ceil(length x 72 / unitsPerInch) for the bounding box in points.
int64_t CeilPoints(int64_t length, int64_t unitsPerInch) {
  return (unitsPerInch + length * 72 - 1) / unitsPerInch;
}

}  // namespace

CEPSGraphics::CEPSGraphics(std::string& output, int32_t left, int32_t top, int32_t right,
                           int32_t bottom, int32_t unitsPerInch, int32_t hatchUnit)
    : m_output(output) {
  SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(left, bottom), 1, 1));
  // A zero or negative scale would divide by zero here and in PostScript.
  WriteHeader(left, top, right, bottom, unitsPerInch < 1 ? 1 : unitsPerInch, hatchUnit);
}

void CEPSGraphics::WriteHeader(int32_t left, int32_t top, int32_t right, int32_t bottom,
                               int32_t unitsPerInch, int32_t hatchUnit) {
  WriteLine("%!PS-Adobe-3.0 EPSF-3.0");
  WriteText("%%BoundingBox: 0 0 ");
  WriteNumber(CeilPoints(int64_t{right} - left, unitsPerInch));
  WriteText(" ");
  WriteNumber(CeilPoints(int64_t{bottom} - top, unitsPerInch));
  EndLine();
  for (const char* line : kHeaderLines) WriteLine(line);
  WriteText("72 ");
  WriteNumber(unitsPerInch);
  WriteLine(" div dup scale");
  WriteLine("0 setlinecap 0 setlinejoin 2 setmiterlimit");
  WriteLine("25 dict begin");
  WriteLine("/cp1252 ISOLatin1Encoding 256 array copy def 0");

  // A run of consecutive codes shares one line that starts with its first
  // code; the forall below counts the codes on from there.
  WriteText("[");
  int32_t previous = -2;
  for (const CCodePageRow& row : kCp1252Rows) {
    if (row.code != previous + 1) {
      EndLine();
      WriteText("  ");
      WriteNumber(row.code);
      WriteText(" ");
    }
    WriteText("/");
    WriteText(row.glyph);
    previous = row.code;
  }
  EndLine();
  for (const char* line : kPrologLines) WriteLine(line);

  const int64_t cell = int64_t{12} * hatchUnit;
  WriteText("  /BBox [ 0 0 ");
  WriteNumber(cell);
  WriteText(" ");
  WriteNumber(cell);
  WriteLine(" ]");
  WriteText("  /XStep ");
  WriteNumber(cell);
  EndLine();
  WriteText("  /YStep ");
  WriteNumber(cell);
  EndLine();
  WriteLine("  /sc { }");
  WriteText("  /PaintProc { begin 1 setgray 0 0 ");
  WriteNumber(cell);
  WriteText(" ");
  WriteNumber(cell);
  WriteText(" rectfill sc ");
  WriteNumber(hatchUnit);
  WriteLine(" setlinewidth");
  WriteText("    newpath 0 0 moveto ");
  WriteNumber(cell);
  WriteText(" ");
  WriteNumber(cell);
  WriteText(" lineto 0 ");
  WriteNumber(cell);
  WriteText(" moveto ");
  WriteNumber(cell);
  WriteLine(" 0 lineto stroke end }");
  WriteLine(">> def");
  WriteLine("/h { /Pattern setcolorspace hatchdict begin /sc exch bind def end");
  WriteLine("  hatchdict matrix makepattern setcolor } bind def");
}

void CEPSGraphics::WriteTrailer() {
  WriteLine("grestore");
  WriteLine("showpage");
  WriteLine("/Arial-CP1252 undefinefont");
  WriteLine("/Arial-Bold-CP1252 undefinefont");
  WriteLine("end");
  WriteLine("%%Trailer");
  WriteText("%%DocumentProcessColors: ");
  WriteLine(m_blackOnly ? "Black" : "Cyan Magenta Yellow Black");
  WriteLine("%%EOF");
}

void CEPSGraphics::WriteColor(const CColor& color, bool hatched) {
  if (color == m_lastColor && hatched == m_lastHatched) return;
  m_lastColor = color;
  m_lastHatched = hatched;
  if (hatched) WriteText("{ ");
  WriteNumber(color.red);
  if (color.red == color.green && color.red == color.blue) {
    WriteText(" g ");
  } else {
    WriteText(" ");
    WriteNumber(color.green);
    WriteText(" ");
    WriteNumber(color.blue);
    WriteText(" rgb ");
    m_blackOnly = false;
  }
  if (hatched) WriteText("} h ");
}

void CEPSGraphics::DeviceMoveTo(int32_t x, int32_t y) {
  WritePoint(x, y);
  WriteText(" m");
  EndLine();
}

void CEPSGraphics::DeviceLineTo(int32_t x, int32_t y) {
  WritePoint(x, y);
  WriteText(" l");
  EndLine();
}

bool CEPSGraphics::DeviceCurveTo(const CBezier& curve, bool moveFirst) {
  if (moveFirst) DeviceMoveTo(curve.P0.x, curve.P0.y);
  WritePoint(curve.P1.x, curve.P1.y);
  WriteText(" ");
  WritePoint(curve.P2.x, curve.P2.y);
  WriteText(" ");
  WritePoint(curve.P3.x, curve.P3.y);
  WriteText(" c");
  EndLine();
  return true;
}

void CEPSGraphics::DeviceCloseFigure() { WriteLine("cp"); }

void CEPSGraphics::DeviceEndPath() {
  if (IsFilling()) {
    WriteColor(fillColor, fillMode == 1);
    if (!IsStroking()) {
      WriteLine("f");
      return;
    }
    WriteText("sfr ");
  }
  if (IsStroking()) {
    if (GetPenWidth() != m_lastPenWidth) {
      m_lastPenWidth = GetPenWidth();
      WriteNumber(m_lastPenWidth);
      WriteText(" p ");
    }
    WriteColor(penColor, false);
    WriteLine("s");
    return;
  }
  // Neither filled nor stroked: the next path must not inherit its figures.
  WriteLine("newpath");
}

void CEPSGraphics::DeviceDrawText(const std::wstring& text, const CRect& box, int32_t x,
                                  int32_t baselineY, int32_t deviceSize,
                                  const int32_t* advances) {
  // PostScript places the baseline and spreads the characters itself.
  (void)x, (void)baselineY, (void)deviceSize, (void)advances;
  if (font != m_lastFont) {
    m_lastFont = font;
    WriteNumber(font.GetSize());
    WriteLine(font.IsBold() ? " sfb" : " sf");
  }
  WritePoint(box.left, box.bottom);
  WriteText(" ");
  WriteNumber(int64_t{box.right} - box.left);
  WriteText(" ");
  WriteNumber(int64_t{box.bottom} - box.top);
  WriteText(" 4 copy ");
  WriteColor(fillColor, false);
  WriteText("r ");
  WriteColor(textColor, false);
  EndLine();
  WriteEscapedText(text);
  WriteLine(text.size() <= 1 ? "tm ts" : "tm tas");
}

void CEPSGraphics::WriteEscapedText(const std::wstring& text) {
  m_output += '(';
  for (wchar_t wide : text) {
    // A 32-bit wchar_t may hold more than a UTF-16 unit; such values are
    // outside the code page like any other.
    const uint32_t unit = static_cast<uint32_t>(wide);
    if (unit >= 32 && unit <= 126) {
      if (unit == '(' || unit == ')' || unit == '\\') m_output += '\\';
      m_output += static_cast<char>(unit);
      continue;
    }
    const uint8_t code = Cp1252Code(unit);
    if (code == 0) {
      m_output += ' ';
      continue;
    }
    const char octal[] = {'\\', static_cast<char>('0' + (code >> 6)),
                          static_cast<char>('0' + ((code >> 3) & 7)),
                          static_cast<char>('0' + (code & 7))};
    m_output.append(octal, sizeof octal);
  }
  m_output += ") ";
}

void CEPSGraphics::WritePoint(int32_t x, int32_t y) {
  WriteNumber(x);
  m_output += ' ';
  // Negated in 64 bits: the most negative 32-bit value has no 32-bit negation.
  WriteNumber(-int64_t{y});
}

void CEPSGraphics::WriteNumber(int64_t value) {
  char digits[24];
  char* end = std::end(digits);
  char* start = end;
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--start = '-';
  m_output.append(start, end);
}

void CEPSGraphics::WriteText(const char* text) { m_output += text; }

void CEPSGraphics::WriteLine(const char* text) {
  m_output += text;
  EndLine();
}

void CEPSGraphics::EndLine() { m_output += "\r\n"; }
