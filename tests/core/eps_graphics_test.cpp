/*
 * Compares the PostScript that CEPSGraphics appends to a caller's string with exact expected text.
 * Header returns what construction alone writes, while Drawn cuts that prolog off and returns only
 * what a callback adds. The callbacks set public fields such as fillColor and then draw, mostly
 * through FillRectangle, whose path text is kRectanglePath. Expected strings depend on the order
 * of calls, because a colour, pen width or font is written only when it differs from the one in
 * force. The last test repeats the number checks under a foreign locale.
 */
#include "core/eps_graphics.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <string>

namespace {

// The area every drawing test uses: a course point (x, y) is written as
// x and 800 - y.
constexpr int32_t kLeft = 0, kTop = 0, kRight = 1000, kBottom = 800;
// The prolog must stop exactly here, since Drawn takes whatever follows it as drawing output.
const char kPrologEnd[] = "  hatchdict matrix makepattern setcolor } bind def\r\n";

// What a drawing appends after the prolog, without the trailer.
std::string Drawn(const std::function<void(CEPSGraphics&)>& draw) {
  std::string out;
  CEPSGraphics graphics(out, kLeft, kTop, kRight, kBottom, 10, 20);
  // The constructor has already written the prolog into out, so the length must be taken after
  // construction and before draw runs.
  const size_t start = out.size();
  draw(graphics);
  return out.substr(start);
}

void FillRectangle(CEPSGraphics& g, bool stroke, bool fill) {
  g.BeginPath(stroke, fill);
  g.AddRectangle(CRect(100, 100, 300, 200));
  g.EndPath();
}

// The rectangle of FillRectangle with y turned upwards: top 100 becomes 800 - 100 = 700 and bottom
// 200 becomes 600. The closing cp belongs to paths begun with BeginPath.
const char kRectanglePath[] = "100 700 m\r\n300 700 l\r\n300 600 l\r\n100 600 l\r\ncp\r\n";

std::string Header(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t unitsPerInch,
                   int32_t hatchUnit) {
  std::string out;
  CEPSGraphics graphics(out, left, top, right, bottom, unitsPerInch, hatchUnit);
  return out;
}

TEST(EPSGraphicsHeader, BoundingBoxIsTheAreaInWholePointsRoundedUp) {
  struct Case {
    int32_t left, top, right, bottom, unitsPerInch;
    const char* line;
  };
  // Each side is its length x 72 / unitsPerInch, so 1000 units at 10 give 7200. The second row has
  // the same size but another origin, which must not show. In the fifth, 1535 x 72 / 1536 = 71.95
  // becomes 72.
  const Case cases[] = {
      {0, 0, 1000, 800, 10, "%%BoundingBox: 0 0 7200 5760\r\n"},
      {-500, -300, 500, 500, 10, "%%BoundingBox: 0 0 7200 5760\r\n"},
      // 1001 x 72 / 10 = 7207.2 and 801 x 72 / 10 = 5767.2.
      {0, 0, 1001, 801, 10, "%%BoundingBox: 0 0 7208 5768\r\n"},
      {0, 0, 3000, 2000, 720, "%%BoundingBox: 0 0 300 200\r\n"},
      {0, 0, 1536, 1535, 1536, "%%BoundingBox: 0 0 72 72\r\n"},
      {0, 0, 30000, 30000, 384, "%%BoundingBox: 0 0 5625 5625\r\n"},
  };
  for (const Case& c : cases) {
    const std::string header = Header(c.left, c.top, c.right, c.bottom, c.unitsPerInch, 20);
    // The first line is 25 characters long with its CR LF, so the bounding box has to start at
    // offset 25, as the second line.
    EXPECT_EQ(header.substr(0, 25), "%!PS-Adobe-3.0 EPSF-3.0\r\n");
    EXPECT_EQ(header.compare(25, std::string(c.line).size(), c.line), 0)
        << c.line << " got " << header.substr(25, 40);
  }
}

TEST(EPSGraphicsHeader, WritesTheFixedLinesInOrder) {
  // The hatch cell is 12 hatch units wide, so the unit of 20 passed here gives the 240 in the last
  // piece.
  const std::string header = Header(0, 0, 1000, 800, 10, 20);
  // Lines that depend on the arguments or are assembled piece by piece.
  const char* expected[] = {
      "%%DocumentProcessColors: (atend)\r\n%%EndComments\r\n",
      "%%EndSetup\r\ngsave\r\n72 10 div dup scale\r\n0 setlinecap 0 setlinejoin 2 setmiterlimit\r\n"
      "25 dict begin\r\n/cp1252 ISOLatin1Encoding 256 array copy def 0\r\n[\r\n"
      "  39 /quotesingle\r\n  45 /hyphen\r\n  96 /grave\r\n  128 /Euro\r\n"
      "  130 /quotesinglbase/florin/quotedblbase/ellipsis/dagger/daggerdbl\r\n"
      "  137 /perthousand/Scaron/guilsinglleft/OE\r\n  142 /Zcaron\r\n"
      "  145 /quoteleft/quoteright/quotedblleft/quotedblright/bullet/endash/emdash\r\n"
      "  153 /trademark/scaron/guilsinglright/oe\r\n  158 /zcaron/Ydieresis\r\n]\r\n"
      "{ dup type /nametype eq\r\n",
      "/sfr { gsave eofill grestore } bind def\r\n",
      "  /BBox [ 0 0 240 240 ]\r\n  /XStep 240\r\n  /YStep 240\r\n  /sc { }\r\n"
      "  /PaintProc { begin 1 setgray 0 0 240 240 rectfill sc 20 setlinewidth\r\n"
      "    newpath 0 0 moveto 240 240 lineto 0 240 moveto 240 0 lineto stroke end }\r\n"
      ">> def\r\n",
  };
  size_t at = 0;
  for (const char* piece : expected) {
    // Searching on from the previous match is what enforces the order; a piece that occurs only
    // earlier is not found.
    const size_t found = header.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece;
    at = found;
  }
  // The distance from the last match to the end equals the text's own length only if nothing
  // follows it. The - 1 leaves out the terminating zero.
  EXPECT_EQ(header.size() - header.rfind(kPrologEnd), sizeof kPrologEnd - 1);
  // Every line ends with CR LF.
  size_t bareLineFeeds = 0;
  for (size_t i = 0; i < header.size(); i++)
    if (header[i] == '\n' && (i == 0 || header[i - 1] != '\r')) bareLineFeeds++;
  EXPECT_EQ(bareLineFeeds, 0u);
  // A hatch unit of 1 gives a cell of 12.
  EXPECT_NE(Header(0, 0, 100, 100, 10, 1).find("1 setlinewidth\r\n    newpath 0 0 moveto 12 12 lineto"),
            std::string::npos);
}

TEST(EPSGraphicsHeader, NonPositiveScaleStillWritesAFile) {
  // Both values are treated as a scale of 1, giving 1000 x 72 = 72000 and 800 x 72 = 57600, which
  // avoids a division by zero and a mirrored drawing.
  for (int32_t unitsPerInch : {0, -10}) {
    const std::string header = Header(0, 0, 1000, 800, unitsPerInch, 20);
    EXPECT_NE(header.find("%%BoundingBox: 0 0 72000 57600\r\n"), std::string::npos);
    EXPECT_NE(header.find("72 1 div dup scale\r\n"), std::string::npos);
  }
}

TEST(EPSGraphicsPaths, WritesOneLinePerElementAndTheFillAndStrokeOperators) {
  struct Case {
    const char* name;
    std::function<void(CEPSGraphics&)> draw;
    std::string expected;
  };
  // With both fill and stroke, sfr fills inside gsave and grestore, because a plain fill would use
  // up the path before the stroke. Equal colour components are written as one level with g, others
  // as three with rgb.
  const Case cases[] = {
      {"grey fill with a black outline",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(128, 128, 128);
         g.SetPenWidth(30);
         FillRectangle(g, true, true);
       },
       std::string(kRectanglePath) + "128 g sfr 30 p 0 g s\r\n"},
      {"hatched red fill",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(255, 0, 0);
         // Mode 1 wraps the colour in braces, a procedure for the hatch pattern to run, instead of
         // setting it directly.
         g.fillMode = 1;
         FillRectangle(g, false, true);
       },
       std::string(kRectanglePath) + "{ 255 0 0 rgb } h f\r\n"},
      {"inverting fill is written solid",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(0, 64, 255);
         g.fillMode = 2;
         FillRectangle(g, false, true);
       },
       std::string(kRectanglePath) + "0 64 255 rgb f\r\n"},
      {"black stroke keeps PostScript's initial colour; pen width 0 is written",
       [](CEPSGraphics& g) { FillRectangle(g, true, false); },
       std::string(kRectanglePath) + "0 p s\r\n"},
      {"neither filled nor stroked",
       [](CEPSGraphics& g) { FillRectangle(g, false, false); },
       std::string(kRectanglePath) + "newpath\r\n"},
      {"unchanged colour and pen are not repeated",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(10, 20, 30);
         // Fill and pen share one remembered colour, so the first stroke after the fills adds only
         // its width, and the second adds nothing but s.
         g.penColor = CColor(10, 20, 30);
         g.SetPenWidth(5);
         FillRectangle(g, false, true);
         FillRectangle(g, false, true);
         FillRectangle(g, true, false);
         FillRectangle(g, true, false);
       },
       std::string(kRectanglePath) + "10 20 30 rgb f\r\n" + kRectanglePath + "f\r\n" +
           kRectanglePath + "5 p s\r\n" + kRectanglePath + "s\r\n"},
      {"a hatched colour differs from the same colour solid",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(255, 0, 0);
         g.penColor = CColor(255, 0, 0);
         // After the hatched fill the pattern is the current colour, so the stroke must write the
         // same red again.
         g.fillMode = 1;
         FillRectangle(g, true, true);
       },
       std::string(kRectanglePath) + "{ 255 0 0 rgb } h sfr 0 p 255 0 0 rgb s\r\n"},
      {"hatched grey",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(224, 224, 224);
         g.fillMode = 1;
         FillRectangle(g, false, true);
       },
       std::string(kRectanglePath) + "{ 224 g } h f\r\n"},
      {"open curve outside the area, y up",
       [](CEPSGraphics& g) {
         // A path from BeginStrokePath stays open, so no cp appears. Coordinates are not clipped
         // to the area: y 900 becomes 800 - 900 = -100.
         g.BeginStrokePath();
         g.MoveTo(-50, 900);
         g.CurveTo(0, 0, 1000, 0, 1050, 900);
         g.LineTo(-50, 900);
         g.EndPath();
       },
       "-50 -100 m\r\n0 800 1000 800 1050 -100 c\r\n-50 -100 l\r\n0 p s\r\n"},
      {"a circle starts with the move of its first curve",
       [](CEPSGraphics& g) {
         g.BeginPath(false, true);
         // Two curves form the circle, each with control points 4/3 of the radius from the centre
         // line: 3 x 4 / 3 = 4, hence 404 and 396. The 128 g is the fill colour left at its
         // default.
         g.AddCircle(500, 400, 3);
         g.EndPath();
       },
       "497 400 m\r\n497 404 503 404 503 400 c\r\n503 396 497 396 497 400 c\r\ncp\r\n128 g f\r\n"},
      {"arrow head in the pen colour",
       [](CEPSGraphics& g) {
         g.penColor = CColor(0, 0, 128);
         // The base corners lie 100 behind the tip and 57 to either side. The head is filled with
         // penColor, not fillColor.
         g.DrawArrowHead(500, 400, 100, 0, 100);
       },
       "500 400 m\r\n400 343 l\r\n400 457 l\r\ncp\r\n0 0 128 rgb f\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Drawn(c.draw), c.expected) << c.name;
}

TEST(EPSGraphicsText, EscapesEveryUnitTheFontCannotTakeAsIs) {
  struct Case {
    std::wstring text;
    const char* line;
  };
  // Codes above ASCII become octal escapes of their Windows-1252 byte: the euro sign is 0x80, so
  // \200. A unit without a code becomes one blank, so a surrogate pair gives two. A single unit
  // ends in ts, longer texts in tas.
  const Case cases[] = {
      {L"\u00e9\u20ac", "(\\351\\200) tm tas"},
      {L"a(b)c\\", "(a\\(b\\)c\\\\) tm tas"},
      {L" ~'-`", "( ~'-`) tm tas"},
      // Latin 1 above the controls, and the Windows-1252 rows at both ends.
      {L"\u00a0\u00ff\u0178\u2122", "(\\240\\377\\237\\231) tm tas"},
      // Not in the code page: controls, DEL, the gaps of the 128..159 range,
      // a CJK ideograph and both halves of a surrogate pair.
      {L"\t\x7f\x81\x8d\x4e2d\xd83d\xde00", "(       ) tm tas"},
      {L"x", "(x) tm ts"},
      {L"\u20ac", "(\\200) tm ts"},
  };
  for (const Case& c : cases) {
    const std::string drawn = Drawn([&](CEPSGraphics& g) {
      g.font = CTextFont(100, false);
      g.DrawText(c.text, 100, 100);
    });
    // Skips the font and box lines, whose content is not at issue here; the text line is the first
    // to open with a parenthesis.
    const size_t line = drawn.find("\r\n(");
    ASSERT_NE(line, std::string::npos) << c.line;
    EXPECT_EQ(drawn.substr(line + 2), std::string(c.line) + "\r\n") << c.line;
  }
}

TEST(EPSGraphicsText, WritesTheFontOnChangeAndTheOpaqueBox) {
  // The box is placed by its lower edge: 800 - 100 - 223 = 477. Filling it changes the current
  // colour, so the text colour is written again for the third text although textColor has not
  // changed. The font line is left out for the second text, whose font is the same.
  const std::string drawn = Drawn([](CEPSGraphics& g) {
    g.font = CTextFont(200, false);
    g.fillColor = CColor(255, 255, 255);
    g.DrawText(L"AB", 100, 100);
    g.textColor = CColor(0, 128, 0);
    g.DrawText(L"AB", 100, 300);
    g.font = CTextFont(200, true);
    g.DrawText(L"AB", 100, 500);
  });
  // Size 200: "A" 133 and "B" 133 wide (1366 x 200 / 2048 rounded), the
  // line box 223 high; bold "A" and "B" are 144 and 144.
  const std::string expected =
      "200 sf\r\n"
      "100 477 266 223 4 copy 255 g r 0 g \r\n(AB) tm tas\r\n"
      "100 277 266 223 4 copy 255 g r 0 128 0 rgb \r\n(AB) tm tas\r\n"
      "200 sfb\r\n"
      "100 77 288 223 4 copy 255 g r 0 128 0 rgb \r\n(AB) tm tas\r\n";
  EXPECT_EQ(drawn, expected);
}

TEST(EPSGraphicsTrailer, NamesTheProcessColoursUsed) {
  struct Case {
    const char* name;
    std::function<void(CEPSGraphics&)> draw;
    const char* colours;
  };
  // One colour with unequal components is enough to name all four inks, even (0, 0, 1). White and
  // hatched greys still count as black.
  const Case cases[] = {
      {"nothing drawn", [](CEPSGraphics&) {}, "Black"},
      {"greys, white and hatched grey",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(255, 255, 255);
         FillRectangle(g, true, true);
         g.fillColor = CColor(1, 1, 1);
         g.fillMode = 1;
         FillRectangle(g, false, true);
       },
       "Black"},
      {"a coloured fill",
       [](CEPSGraphics& g) {
         g.fillColor = CColor(255, 255, 0);
         FillRectangle(g, false, true);
       },
       "Cyan Magenta Yellow Black"},
      {"a coloured text",
       [](CEPSGraphics& g) {
         g.font = CTextFont(100, false);
         g.textColor = CColor(0, 0, 1);
         g.DrawText(L"x", 100, 100);
       },
       "Cyan Magenta Yellow Black"},
  };
  for (const Case& c : cases) {
    const std::string drawn = Drawn([&](CEPSGraphics& g) {
      c.draw(g);
      g.WriteTrailer();
    });
    const std::string trailer = std::string("grestore\r\nshowpage\r\n/Arial-CP1252 undefinefont\r\n"
                                            "/Arial-Bold-CP1252 undefinefont\r\nend\r\n%%Trailer\r\n"
                                            "%%DocumentProcessColors: ") +
                                c.colours + "\r\n%%EOF\r\n";
    // Stops before the subtraction below could wrap around and make substr throw.
    ASSERT_GE(drawn.size(), trailer.size()) << c.name;
    EXPECT_EQ(drawn.substr(drawn.size() - trailer.size()), trailer) << c.name;
  }
}

// Groups thousands with a dot and uses a decimal comma, as German does.
class CommaNumbers : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(EPSGraphicsLocale, NumbersIgnoreTheUserLocale) {
  // The locale takes ownership of the facet. A locale built from such a facet has no name, so this
  // call cannot be relied on to switch the C library, which is done separately below.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  // Where the system has a German locale, the C library uses it too.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "German_Germany.1252");
  std::string out;
  {
    // The numbers are large enough to be grouped: 30000 x 72 / 10 = 216000 would come out as
    // 216.000 under this locale.
    CEPSGraphics graphics(out, -20000, -10000, 10000, 5000, 10, 2000);
    graphics.SetPenWidth(1500);
    graphics.BeginPath(true, false);
    // The lower left corner becomes the origin: -20000 - (-20000) = 0 and 5000 - 5000 = 0. The
    // next point gives 30000 and 5000 + 10000 = 15000.
    graphics.MoveTo(-20000, 5000);
    graphics.LineTo(10000, -10000);
    graphics.EndPath();
  }
  // Both locales are restored before the checks, so a failure cannot leave them changed for later
  // tests.
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  EXPECT_NE(out.find("%%BoundingBox: 0 0 216000 108000\r\n"), std::string::npos);
  EXPECT_NE(out.find("/BBox [ 0 0 24000 24000 ]"), std::string::npos);
  EXPECT_NE(out.find("0 0 m\r\n30000 15000 l\r\ncp\r\n1500 p s\r\n"), std::string::npos);
}

}  // namespace
