/*
 * Draws through CDCGraphics and judges the result in two ways: by the pixels of a 200 x 200
 * picture in memory, or by the records of an enhanced metafile, which show the GDI calls and
 * objects used. A third group draws the same figures through a subclass that hands everything to a
 * single GDI path, and expects equal pixels. Surfaces live in inner blocks wherever their
 * destructor must run before the result is read, above all before a recording is closed. The tests
 * also pin how long pens, brushes and fonts are kept and that they are released.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <vector>

#include "core/dc_graphics.h"
#include "tests/support/dib_picture_win32.h"

namespace {

// Pixel values here are 0xRRGGBB, with red on top. A Win32 COLORREF has red in the low byte, so
// the two must not be mixed.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Turns a colour into the form the pixel checks use: {200, 30, 60} becomes 0xC81E3C.
uint32_t Rgb(const CColor& c) { return uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue; }

// An enhanced metafile recorded through a surface, read back as records.
class CMetafileRecording {
 public:
  // Without a file name the metafile is kept in memory.
  CMetafileRecording() : m_dc(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr)) {}
  ~CMetafileRecording() {
    // Runs when a failed assertion leaves a test before Close. Closing yields a metafile handle
    // that has to be deleted in turn. After Close m_dc is null and nothing is left to do.
    if (m_dc) DeleteEnhMetaFile(CloseEnhMetaFile(m_dc));
  }
  HDC Dc() const { return m_dc; }

  // Closes the recording; the surface drawing on it must be gone.
  void Close() {
    const HENHMETAFILE file = CloseEnhMetaFile(m_dc);
    m_dc = nullptr;
    // The first call, without a buffer, returns the size needed and the second copies the bytes.
    // The records are then read from this copy, so the metafile itself can go at once.
    m_bytes.resize(GetEnhMetaFileBits(file, 0, nullptr));
    GetEnhMetaFileBits(file, static_cast<UINT>(m_bytes.size()), m_bytes.data());
    DeleteEnhMetaFile(file);
  }
  // Gives the records of one type in the order they were recorded. The pointers lead into m_bytes,
  // so they are valid while the recording lives. Before Close the list is empty.
  std::vector<const ENHMETARECORD*> Records(DWORD type) const {
    std::vector<const ENHMETARECORD*> found;
    // A record starts with its type and its size, 4 bytes each, and the size covers the whole
    // record. At least those 8 bytes must remain before they are read.
    for (size_t at = 0; at + 8 <= m_bytes.size();) {
      const auto* record = reinterpret_cast<const ENHMETARECORD*>(m_bytes.data() + at);
      if (record->iType == type) found.push_back(record);
      // A size of 0 would keep the loop on the same record for ever.
      if (record->nSize < 8) break;
      at += record->nSize;
    }
    return found;
  }
  size_t Count(DWORD type) const { return Records(type).size(); }

 private:
  HDC m_dc;
  std::vector<BYTE> m_bytes;
};

// Fills without an outline, using the fillMode and fillColor set beforehand. The right and bottom
// edges are exclusive.
void FillRectangle(CGraphics& g, const CRect& rect) {
  g.BeginPath(false, true);
  g.AddRectangle(rect);
  g.EndPath();
}

// Strokes an open path, so no line runs back from the end to the start. Pen colour and width must
// be set before the call.
void StrokeLine(CGraphics& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  g.BeginStrokePath();
  g.MoveTo(x1, y1);
  g.LineTo(x2, y2);
  g.EndPath();
}

class DCGraphicsTest : public ::testing::Test {
 protected:
  // Stops a test before it draws if the bitmap could not be made. GoogleTest builds a new fixture
  // for each test, so no test sees another's drawing.
  void SetUp() override { ASSERT_TRUE(picture.IsValid()); }
  CDibPicture picture{200, 200};
};

TEST_F(DCGraphicsTest, SolidFillsCoverTheirRectangleOnly) {
  // White and black use the stock brushes, other colours a created one.
  const CColor colours[] = {{255, 255, 255}, {0, 0, 0}, {200, 30, 60}, {200, 30, 61}};
  for (const CColor& colour : colours) {
    // On grey both the white and the black fill show up.
    picture.Clear(0x808080);
    CDCGraphics g(picture.Dc(), false);
    g.fillColor = colour;
    FillRectangle(g, CRect(20, 30, 60, 50));
    SCOPED_TRACE(Rgb(colour));
    // The corners inside are x 20 and 59, y 30 and 49. The next pixels out, such as 60 and 50,
    // must keep the grey.
    for (auto [x, y] : {std::pair{20, 30}, {59, 30}, {20, 49}, {59, 49}, {40, 40}})
      EXPECT_EQ(picture.At(x, y), Rgb(colour)) << x << "," << y;
    for (auto [x, y] : {std::pair{19, 40}, {60, 40}, {40, 29}, {40, 50}})
      EXPECT_EQ(picture.At(x, y), 0x808080u) << x << "," << y;
  }
}

// The hatch of a course point, drawn with the view scrolled so that the
// course origin lands at device point origin.
std::vector<uint32_t> HatchAtCoursePoints(CDibPicture& picture, CPoint origin) {
  // Returns the 80 x 80 pixels of the rectangle row by row, so course point (40 + x, 40 + y) is at
  // index 80y + x. Adding the origin when reading undoes the scroll, which lets two results be
  // compared index by index.
  picture.Clear(0x808080);
  {
    CDCGraphics g(picture.Dc(), false);
    g.SetViewTransform(CViewTransform(origin, CPoint(0, 0), 1, 1));
    g.fillMode = 1;
    g.fillColor = CColor(255, 0, 0);
    FillRectangle(g, CRect(40, 40, 120, 120));
  }
  std::vector<uint32_t> pattern;
  for (int32_t y = 40; y < 120; ++y)
    for (int32_t x = 40; x < 120; ++x) pattern.push_back(picture.At(x + origin.x, y + origin.y));
  return pattern;
}

TEST_F(DCGraphicsTest, HatchIsADiagonalCrossOnWhiteFixedToTheCourse) {
  const std::vector<uint32_t> still = HatchAtCoursePoints(picture, CPoint(0, 0));
  int32_t red = 0;
  for (size_t i = 0; i < still.size(); ++i) {
    ASSERT_TRUE(still[i] == 0xFF0000 || still[i] == kWhite) << i;
    red += still[i] == 0xFF0000;
    // Both diagonals: a red pixel continues down-right or down-left.
    const size_t x = i % 80, y = i / 80;
    // With rows of 80, i + 81 is the pixel down-right and i + 79 the one down-left. The side
    // columns and the last row are left out, as their neighbours would be in another row or past
    // the end.
    if (still[i] == 0xFF0000 && x > 0 && x < 79 && y < 79) {
      EXPECT_TRUE(still[i + 81] == 0xFF0000 || still[i + 79] == 0xFF0000) << x << "," << y;
    }
    if (x < 72) {
      // The pattern repeats every 8 pixels across and, with i + 640 being 8 rows of 80, every 8
      // down.
      EXPECT_EQ(still[i], still[i + 8]) << x << "," << y;
    }
    if (y < 72) {
      EXPECT_EQ(still[i], still[i + 640]) << x << "," << y;
    }
  }
  // Two diagonals per 8 x 8 cell: 14 to 16 of its 64 pixels.
  EXPECT_GE(red * 64, 14 * 80 * 80);
  // The two diagonals of a cell share two pixels or none, depending on how they are shifted. Of
  // 6400 pixels that makes 1400 to 1600 red; multiplying by 64 avoids a division that rounds.
  EXPECT_LE(red * 64, 16 * 80 * 80);

  // A scroll of (8, 16) fits the period of 8, so a hatch fixed to the screen would pass it as
  // well. The other two do not fit, and there such a hatch would come out shifted.
  for (CPoint scroll : {CPoint(8, 16), CPoint(3, 5), CPoint(-5, -13)}) {
    SCOPED_TRACE(testing::Message() << scroll.x << "," << scroll.y);
    // The rectangle shifts with the view, so it must stay in the picture.
    const CPoint origin(scroll.x + 20, scroll.y + 20);
    const std::vector<uint32_t> scrolled = HatchAtCoursePoints(picture, origin);
    EXPECT_EQ(scrolled, HatchAtCoursePoints(picture, CPoint(20, 20)));
  }
}

TEST_F(DCGraphicsTest, SelfOverlappingOutlinesFillEvenOdd) {
  CDCGraphics g(picture.Dc(), false);
  g.fillColor = CColor(0, 160, 0);
  // A pentagram: its inner pentagon is covered twice and stays empty.
  g.BeginPath(false, true);
  // The points visit every second corner of the star, so the sides cross. The last side, back to
  // (100, 10), comes from the path closing itself.
  g.MoveTo(100, 10);
  g.LineTo(153, 172);
  g.LineTo(15, 72);
  g.LineTo(185, 72);
  g.LineTo(47, 172);
  g.EndPath();
  // A winding fill would paint this centre green as well. The points below lie in the five tips,
  // which are covered once.
  EXPECT_EQ(picture.At(100, 100), kWhite);
  for (auto [x, y] : {std::pair{100, 40}, {30, 76}, {170, 76}, {55, 160}, {145, 160}})
    EXPECT_EQ(picture.At(x, y), 0x00A000u) << x << "," << y;
}

TEST_F(DCGraphicsTest, PensHaveTheirWidthColourFlatCapsAndMiteredCorners) {
  struct Case {
    int32_t width;
    CColor colour;
  };
  const Case cases[] = {
      {1, {0, 0, 0}}, {1, {0, 0, 255}}, {3, {0, 0, 0}}, {6, {200, 0, 0}}, {11, {0, 90, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    picture.Clear(kWhite);
    CDCGraphics g(picture.Dc(), false);
    g.penColor = c.colour;
    g.SetPenWidth(c.width);
    StrokeLine(g, 30, 50, 170, 50);
    EXPECT_EQ(picture.CountInColumn(100, Rgb(c.colour)), c.width);
    // Flat caps: the ink ends where the line does, even for thick pens.
    const auto span = picture.RowSpan(50, Rgb(c.colour));
    // Square or round caps would reach half a pen width further. With the pen of 11 the ink would
    // then begin near x 24.
    EXPECT_EQ(span.first, 30);
    EXPECT_EQ(span.second, 170);
  }

  // A right angle is within the miter limit 2, so the outer corner is
  // square, not bevelled.
  picture.Clear(kWhite);
  CDCGraphics g(picture.Dc(), false);
  g.SetPenWidth(10);
  g.BeginStrokePath();
  g.MoveTo(40, 100);
  g.LineTo(100, 100);
  g.LineTo(100, 160);
  g.EndPath();
  // The pen covers 5 pixels on either side of the line, so the outer corner is at (105, 95). A
  // bevel would cut from (100, 95) to (105, 100) and leave this pixel white. The one at (106, 93)
  // lies beyond even the square corner.
  EXPECT_EQ(picture.At(104, 95), kBlack);
  EXPECT_EQ(picture.At(106, 93), kWhite);
}

TEST_F(DCGraphicsTest, ClipReplacesTheClipBefore) {
  CDCGraphics g(picture.Dc(), false);
  g.SetDeviceBounds(CRect(0, 0, 200, 200));
  g.SetClip(CRect(50, 50, 100, 100));
  g.fillColor = CColor(255, 0, 0);
  FillRectangle(g, CRect(0, 0, 200, 200));
  // The two clips have no point in common. Were the second one intersected with the first, nothing
  // would be left to paint and no blue would appear.
  g.SetClip(CRect(120, 10, 150, 40));
  g.fillColor = CColor(0, 0, 255);
  FillRectangle(g, CRect(0, 0, 200, 200));
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 200; ++x) {
      // The red stays in the first clip because the second fill, though it covers the whole
      // picture, cannot reach there.
      const bool first = x >= 50 && x < 100 && y >= 50 && y < 100;
      const bool second = x >= 120 && x < 150 && y >= 10 && y < 40;
      ASSERT_EQ(picture.At(x, y), first ? 0xFF0000u : second ? 0x0000FFu : kWhite) << x << "," << y;
    }
}

// Gives inverting fills several colours to act on. The bands start at x 10, 50, 90 and 130, each
// 40 wide, with a white margin around them.
void DrawColouredBands(CDibPicture& picture) {
  CDCGraphics g(picture.Dc(), false);
  const CColor colours[] = {{255, 0, 0}, {0, 128, 255}, {30, 200, 90}, {0, 0, 0}};
  for (int32_t i = 0; i < 4; ++i) {
    g.fillColor = colours[i];
    FillRectangle(g, CRect(10 + 40 * i, 10, 50 + 40 * i, 190));
  }
}

TEST_F(DCGraphicsTest, InvertingFillTwiceRestoresThePicture) {
  DrawColouredBands(picture);
  const std::vector<uint32_t> before = picture.Pixels();
  CDCGraphics g(picture.Dc(), false);
  g.fillMode = 2;
  const auto invert = [&g] {
    g.BeginPath(false, true);
    g.AddCircle(100, 100, 60);
    g.EndPath();
  };
  invert();
  // Pixels are stored in rows of 200, so (100, 100) is at 100 * 200 + 100.
  EXPECT_EQ(picture.At(100, 100), 0xFFFFFF ^ before[100 * 200 + 100]);
  EXPECT_EQ(picture.At(5, 100), kWhite);
  // This point is about 57 from the centre, just inside the circle, and in the second band, where
  // 0x0080FF turns into 0xFF7F00.
  EXPECT_EQ(picture.At(60, 60), 0xFFFFFF ^ 0x0080FFu);
  invert();
  EXPECT_EQ(picture.Pixels(), before);
}

TEST_F(DCGraphicsTest, RubberBandIsDottedInvertingAndErasesItself) {
  // The second band has its corners swapped, as when dragging up and to the left. It must look the
  // same as the first.
  for (const CRect& band : {CRect(20, 30, 150, 170), CRect(150, 170, 20, 30)}) {
    DrawColouredBands(picture);
    const std::vector<uint32_t> before = picture.Pixels();
    CDCGraphics g(picture.Dc(), false);
    g.DrawRubberBand(band.left, band.top, band.right, band.bottom);
    int32_t inverted = 0, kept = 0;
    // Walks along the side at y 30, keeping 5 pixels away from the corners. Of these 120 pixels
    // about 60 should be inverted, so more than 40 of either sort leaves room for the dot pattern.
    for (int32_t x = 25; x < 145; ++x) {
      const uint32_t was = before[30 * 200 + x];
      const uint32_t now = picture.At(x, 30);
      EXPECT_TRUE(now == was || now == (0xFFFFFF ^ was)) << x;
      (now == was ? kept : inverted)++;
    }
    // Dotted: about every other pixel of a side.
    EXPECT_GT(inverted, 40);
    EXPECT_GT(kept, 40);
    EXPECT_EQ(picture.At(80, 100), before[100 * 200 + 80]);
    EXPECT_NE(picture.Pixels(), before);
    // Inverting the same pixels again brings back the old ones, which works only if the dots fall
    // in the same places both times. A pattern that went on from where it last stopped would leave
    // specks.
    g.DrawRubberBand(band.left, band.top, band.right, band.bottom);
    EXPECT_EQ(picture.Pixels(), before);
  }
}

TEST_F(DCGraphicsTest, TextFillsItsCellsAndInksInsideThem) {
  CDCGraphics g(picture.Dc(), false);
  g.font = CTextFont(40, false);
  g.fillColor = CColor(255, 255, 0);
  g.textColor = CColor(0, 0, 160);
  const std::wstring text = L"HiWH";
  const int32_t left = 20, top = 30;
  g.DrawText(text, left, top);

  const CTextFont& font = g.font;
  // Holds the left edge of each character and, at the end, the right edge of the last one.
  // Character i thus covers x from cells[i] up to, but not including, cells[i + 1].
  std::vector<int32_t> cells{left};
  for (wchar_t unit : text) cells.push_back(cells.back() + font.GetCharWidth(unit));
  const int32_t bottom = top + font.GetHeight();
  for (int32_t y = top + 1; y < bottom - 1; ++y)
    for (int32_t x = left; x < cells.back(); ++x) {
      // A pixel with full red and full green must be exactly the yellow background, so 0xFFFF20
      // fails. Others may be any mix with the dark text colour.
      const uint32_t c = picture.At(x, y);
      // Glyph edges may blend the two colours; nothing else appears.
      ASSERT_TRUE(c == 0xFFFF00 || (c & 0xFFFF00) != 0xFFFF00) << x << "," << y << " " << c;
      ASSERT_NE(c, kWhite) << x << "," << y;
    }
  // The row loops leave out the first and last row of the cells and look at the picture just
  // outside them.
  for (int32_t y = top + 1; y < bottom - 1; ++y) {
    EXPECT_EQ(picture.At(left - 2, y), kWhite) << y;
    EXPECT_EQ(picture.At(cells.back() + 1, y), kWhite) << y;
  }
  for (int32_t x = left; x < cells.back(); ++x) {
    EXPECT_EQ(picture.At(x, top - 2), kWhite) << x;
    EXPECT_EQ(picture.At(x, bottom + 1), kWhite) << x;
  }
  // Each character's ink lies within its own cell; the H stands on the
  // baseline.
  const int32_t baseline = top + font.GetAscent();
  for (size_t i = 0; i < text.size(); ++i) {
    int32_t ink = 0;
    // Counts the unmixed text colour, 160 being 0xA0. The whole column may be counted, as nothing
    // else in the picture has that colour.
    for (int32_t x = cells[i]; x < cells[i + 1]; ++x) ink += picture.CountInColumn(x, 0x0000A0);
    EXPECT_GT(ink, 20) << i;
  }
  // Five pixels in lies the left stem of the H. It reaches down to the row above the baseline and
  // has nothing below it.
  EXPECT_EQ(picture.At(cells[0] + 5, baseline - 1), 0x0000A0u);
  EXPECT_EQ(picture.At(cells[0] + 5, baseline + 1), 0xFFFF00u);
}

// GDI calls this for a font of the family asked for. The last argument carries the address of the
// caller's bool, and returning 0 ends the search at the first hit.
int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Relies on the callback not being called at all when no such family exists. The enumeration ends
// before EnumFontFamiliesW returns, so passing the address of a local is fine.
bool IsInstalled(const wchar_t* face) {
  const HDC dc = CreateCompatibleDC(nullptr);
  bool found = false;
  EnumFontFamiliesW(dc, face, NoteFound, reinterpret_cast<LPARAM>(&found));
  DeleteDC(dc);
  return found;
}

TEST(DCGraphicsFallback, LatinUsesArialAndMissingFacesFallBackToIt) {
  for (uint16_t unit : {0x41, 0xE9, 0xFF}) EXPECT_EQ(GetFallbackFontIndex(unit), 0) << unit;
  // The fonts differ from one machine to the next. With neither of these two present, the answer
  // must be index 0, the one Latin gets.
  const bool anyFallback = IsInstalled(L"MS Mincho") || IsInstalled(L"Arial Unicode MS");
  for (uint16_t unit : {0x4E2D, 0x3042, 0xFFFF}) {
    const int32_t index = GetFallbackFontIndex(unit);
    EXPECT_TRUE(index >= 0 && index <= 2) << unit;
    if (!anyFallback) {
      EXPECT_EQ(index, 0) << unit;
    }
  }
}

TEST(DCGraphicsMetafile, TextRunsCarryTheAdvancesOfTheirCharacters) {
  CMetafileRecording recording;
  const std::wstring text = L"Ab \u4e2d\u6587 C";
  std::vector<int32_t> advances;
  {
    CDCGraphics g(recording.Dc(), false);
    g.font = CTextFont(60, true);
    // With this value the y given to DrawText arrives in the record as it is, which the check for
    // 200 relies on.
    g.textAlignV = 5;
    g.DrawText(text, 100, 200);
    // Read while the surface exists, since the font is a member of it.
    for (wchar_t unit : text) advances.push_back(g.font.GetCharWidth(unit));
  }
  recording.Close();

  // One run per stretch of units with the same fallback face.
  size_t runs = 0;
  // Predicts the runs from the same fallback choice the surface makes. If both ideographs get one
  // face that is not the Latin one, there are three runs; if one face serves the whole text, there
  // is one.
  for (size_t i = 0; i < text.size(); ++i)
    if (i == 0 || GetFallbackFontIndex(text[i]) != GetFallbackFontIndex(text[i - 1])) ++runs;
  const auto records = recording.Records(EMR_EXTTEXTOUTW);
  ASSERT_EQ(records.size(), runs);
  int32_t x = 100;
  size_t unit = 0;
  for (const ENHMETARECORD* r : records) {
    const auto* record = reinterpret_cast<const EMREXTTEXTOUTW*>(r);
    // x has grown by the advances of the runs before, so a gap or an overlap between two runs
    // shows here.
    EXPECT_EQ(record->emrtext.ptlReference.x, x);
    EXPECT_EQ(record->emrtext.ptlReference.y, 200);
    const auto* bytes = reinterpret_cast<const BYTE*>(record);
    // Both offsets count from the start of the record, not from its emrtext member.
    const auto* chars = reinterpret_cast<const wchar_t*>(bytes + record->emrtext.offString);
    const auto* dx = reinterpret_cast<const INT*>(bytes + record->emrtext.offDx);
    // unit goes on from one record to the next, so the runs together must spell the text in order.
    // The final count shows that none of it is missing.
    for (DWORD i = 0; i < record->emrtext.nChars; ++i, ++unit) {
      ASSERT_LT(unit, text.size());
      EXPECT_EQ(chars[i], text[unit]);
      EXPECT_EQ(dx[i], advances[unit]) << unit;
      x += dx[i];
    }
  }
  EXPECT_EQ(unit, text.size());
}

TEST(DCGraphicsMetafile, FontsAreMadeAgainOnlyForANewDeviceSizeOrFace) {
  struct Step {
    int32_t numerator;
    bool bold;
  };
  struct Case {
    std::vector<Step> steps;
    std::vector<LONG> heights;
  };
  // The logical size stays 50: only the view changes the device size.
  const Case cases[] = {
      {{{1, false}, {1, false}}, {-50}},
      {{{1, false}, {2, false}, {2, false}}, {-50, -100}},
      {{{1, false}, {1, true}, {1, false}}, {-50, -50, -50}},
  };
  for (const Case& c : cases) {
    CMetafileRecording recording;
    {
      CDCGraphics g(recording.Dc(), false);
      for (const Step& step : c.steps) {
        // Scales by numerator / 1. At 2 the font of 50 is made with a height of 100, recorded as
        // -100 because a negative lfHeight asks for the height of the characters, not of the cell.
        g.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(0, 0), step.numerator, 1));
        // Assigns a new font object in every step, even when it equals the last. The surface has
        // to compare size and face to see that nothing changed. The third case goes back to the
        // plain face and has to make it again, so the earlier font was not kept.
        g.font = CTextFont(50, step.bold);
        g.DrawText(L"Ag", 10, 10);
      }
    }
    recording.Close();
    std::vector<LONG> heights;
    for (const ENHMETARECORD* r : recording.Records(EMR_EXTCREATEFONTINDIRECTW))
      heights.push_back(
          reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(r)->elfw.elfLogFont.lfHeight);
    EXPECT_EQ(heights, c.heights) << c.steps.size();
    // Every font made is deleted again.
    EXPECT_EQ(recording.Count(EMR_DELETEOBJECT), heights.size());
  }
}

TEST(DCGraphicsMetafile, PensAreReusedUntilWidthOrColourChanges) {
  struct Stroke {
    int32_t width;
    CColor colour;
  };
  struct Case {
    std::vector<Stroke> strokes;
    size_t pens;
  };
  const CColor black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255);
  // On a metafile even the thin black pen is a created one.
  const Case cases[] = {
      {{{1, black}}, 1},
      {{{3, red}, {3, red}}, 1},
      {{{3, red}, {3, blue}}, 2},
      {{{3, red}, {5, red}, {5, red}, {3, red}}, 3},
  };
  for (const Case& c : cases) {
    CMetafileRecording recording;
    {
      CDCGraphics g(recording.Dc(), false);
      // In the last case the widths 3, 5, 5, 3 make three pens: the second 5 reuses one, but the
      // first pen is gone when 3 comes back.
      for (const Stroke& s : c.strokes) {
        g.penColor = s.colour;
        g.SetPenWidth(s.width);
        StrokeLine(g, 0, 0, 100, 100);
      }
    }
    recording.Close();
    // Wine records an extended pen as a plain one, with its width and colour.
    const auto extended = recording.Records(EMR_EXTCREATEPEN);
    const auto plain = recording.Records(EMR_CREATEPEN);
    // Must hold before the records are read, as the code below takes the first entry of whichever
    // list is not empty.
    ASSERT_EQ(extended.size() + plain.size(), c.pens);
    if (!extended.empty()) {
      const auto* first = reinterpret_cast<const EMREXTCREATEPEN*>(extended[0]);
      EXPECT_EQ(first->elp.elpPenStyle,
                DWORD{PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER});
      EXPECT_EQ(first->elp.elpWidth, DWORD(c.strokes[0].width));
      EXPECT_EQ(first->elp.elpColor, c.strokes[0].colour.ToColorRef());
    } else {
      const auto* first = reinterpret_cast<const EMRCREATEPEN*>(plain[0]);
      EXPECT_EQ(first->lopn.lopnWidth.x, c.strokes[0].width);
      EXPECT_EQ(first->lopn.lopnColor, c.strokes[0].colour.ToColorRef());
    }
    EXPECT_EQ(recording.Count(EMR_DELETEOBJECT), c.pens);
    // The stock pen is selected only by the destructor, after the strokes.
    for (const ENHMETARECORD* r : recording.Records(EMR_SELECTOBJECT))
      if (r->dParm[0] == (ENHMETA_STOCK_OBJECT | BLACK_PEN)) {
        // The records lie in one buffer in the order of recording, so the higher address is the
        // later record. The test compares with the last stroke.
        EXPECT_GT(r, recording.Records(EMR_STROKEPATH).back());
      }
  }
}

TEST(DCGraphicsMetafile, StraightFiguresAreRecordedAsPaths) {
  // Each kind of path, as the program that plays the metafile gets it.
  struct Case {
    bool stroke, fill;
    DWORD paint;
  };
  const Case cases[] = {{true, false, EMR_STROKEPATH},
                        {false, true, EMR_FILLPATH},
                        {true, true, EMR_STROKEANDFILLPATH}};
  for (const Case& c : cases) {
    CMetafileRecording recording;
    {
      CDCGraphics g(recording.Dc(), false);
      g.BeginPath(c.stroke, c.fill);
      g.AddRectangle(CRect(10, 10, 90, 60));
      g.EndPath();
      StrokeLine(g, 0, 0, 100, 100);
    }
    recording.Close();
    SCOPED_TRACE(c.paint);
    EXPECT_EQ(recording.Count(EMR_BEGINPATH), 2u);
    // The line strokes its own path. It adds a second EMR_STROKEPATH to the first case and leaves
    // one paint record for the other two.
    EXPECT_EQ(recording.Count(c.paint), c.paint == EMR_STROKEPATH ? 2u : 1u);
    // A figure sent by a polygon or polyline call would leave one of these records instead of a
    // path.
    for (DWORD polygon : {DWORD{EMR_POLYPOLYGON}, DWORD{EMR_POLYPOLYGON16}, DWORD{EMR_POLYPOLYLINE},
                          DWORD{EMR_POLYPOLYLINE16}, DWORD{EMR_POLYGON16}, DWORD{EMR_POLYLINE16}})
      EXPECT_EQ(recording.Count(polygon), 0u) << polygon;
  }
}

// Expects one brush to be remembered. In the second case the white fill in between uses a stock
// brush and does not push out the red one, so one creation serves three fills. The third case
// shows that a new mode alone calls for a new brush. In the fourth even black and white are
// created, because the stock brushes serve solid fills only.
TEST(DCGraphicsMetafile, BrushesAreReusedUntilStyleOrColourChanges) {
  struct Fill {
    int32_t mode;
    CColor colour;
  };
  struct Case {
    std::vector<Fill> fills;
    std::vector<UINT> styles;
  };
  const CColor white(255, 255, 255), black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255);
  // Solid white and black are stock brushes; the inverting fill needs none.
  const Case cases[] = {
      {{{0, white}, {0, black}, {2, red}}, {}},
      {{{0, red}, {0, red}, {0, white}, {0, red}}, {BS_SOLID}},
      {{{0, red}, {1, red}, {1, red}}, {BS_SOLID, BS_HATCHED}},
      {{{1, black}, {1, white}, {0, blue}}, {BS_HATCHED, BS_HATCHED, BS_SOLID}},
  };
  for (const Case& c : cases) {
    CMetafileRecording recording;
    {
      CDCGraphics g(recording.Dc(), false);
      for (const Fill& fill : c.fills) {
        g.fillMode = fill.mode;
        g.fillColor = fill.colour;
        FillRectangle(g, CRect(0, 0, 50, 50));
      }
    }
    recording.Close();
    std::vector<UINT> styles;
    for (const ENHMETARECORD* r : recording.Records(EMR_CREATEBRUSHINDIRECT))
      styles.push_back(reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(r)->lb.lbStyle);
    EXPECT_EQ(styles, c.styles) << c.fills.size();
    EXPECT_EQ(recording.Count(EMR_DELETEOBJECT), styles.size());
  }
}

TEST_F(DCGraphicsTest, EachDrawUsesItsOwnPenBrushAndFontWhateverWasSelectedBetween) {
  // Between two draws: nothing, a change of our colour, or someone else
  // selecting objects of their own into the device context.
  enum Between { kNothing, kNewColour, kForeignObjects };
  const CColor red(220, 0, 0), blue(0, 0, 200);
  // These differ plainly from the surface's own objects: a pen of 9 instead of 3, green instead of
  // red, and a font of 4 instead of 40. If one were used by mistake, a check below would see it.
  const HPEN foreignPen = CreatePen(PS_SOLID, 9, RGB(0, 255, 0));
  const HBRUSH foreignBrush = CreateSolidBrush(RGB(0, 255, 0));
  const HFONT foreignFont = CreateFontW(-4, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                        OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY,
                                        VARIABLE_PITCH | FF_SWISS, L"Arial");
  for (Between between : {kNothing, kNewColour, kForeignObjects}) {
    SCOPED_TRACE(between);
    picture.Clear(kWhite);
    const CColor second = between == kNewColour ? blue : red;
    {
      CDCGraphics g(picture.Dc(), false);
      g.font = CTextFont(40, false);
      g.fillColor = red;
      g.penColor = red;
      g.SetPenWidth(3);
      for (int32_t i = 0; i < 2; ++i) {
        if (i == 1 && between == kNewColour) g.fillColor = g.penColor = blue;
        // Selects behind the surface's back, so what it last selected no longer says what the
        // device context holds. It has to select its own objects again before drawing.
        if (i == 1 && between == kForeignObjects) {
          SelectObject(picture.Dc(), foreignPen);
          SelectObject(picture.Dc(), foreignBrush);
          SelectObject(picture.Dc(), foreignFont);
        }
        StrokeLine(g, 10, 10 + 20 * i, 190, 10 + 20 * i);
        FillRectangle(g, CRect(10 + 30 * i, 60, 30 + 30 * i, 80));
        g.DrawText(L"W", 10 + 110 * i, 100);
      }
    }
    // Column 100 crosses the two lines, 3 pixels each, and misses the rectangles and letters. If
    // both lines are red, either count finds all 6; otherwise each colour has 3.
    EXPECT_EQ(picture.CountInColumn(100, Rgb(red)), between == kNewColour ? 3 : 6);
    EXPECT_EQ(picture.CountInColumn(100, Rgb(second)), between == kNewColour ? 3 : 6);
    EXPECT_EQ(picture.At(50, 70), Rgb(second));
    EXPECT_EQ(picture.At(20, 70), Rgb(red));
    // Both letters are drawn the same size, the second where it belongs.
    int32_t ink[2] = {0, 0};
    // Looks at 70 columns from the start of each letter. The letters are in the surface's default
    // black, which nothing else in the picture has.
    for (int32_t i = 0; i < 2; ++i)
      for (int32_t x = 10 + 110 * i; x < 80 + 110 * i; ++x) ink[i] += picture.CountInColumn(x, kBlack);
    EXPECT_GT(ink[0], 40);
    EXPECT_EQ(ink[0], ink[1]);
  }
  // GDI does not delete a pen or brush that is still selected. By now the surface's destructor has
  // put stock objects back into the device context.
  DeleteObject(foreignFont);
  DeleteObject(foreignBrush);
  DeleteObject(foreignPen);
}

// Every device operation straight into one GDI path that GDI strokes and
// fills: what the surface's figures must look like however it sends them.
class CGdiPathReference : public CDCGraphics {
 public:
  using CDCGraphics::CDCGraphics;

 protected:
  void DeviceBeginPath(bool stroke, bool fill) override {
    // Selects what the painting in DeviceEndPath will need, as GDI paints a path with the objects
    // selected at that moment.
    if (stroke) SelectPen();
    if (fill) SelectBrush();
    ::BeginPath(GetDeviceContext());
  }
  void DeviceMoveTo(int32_t x, int32_t y) override { MoveToEx(GetDeviceContext(), x, y, nullptr); }
  // The leading :: is needed to reach GDI, since the plain name would find the surface's own
  // LineTo.
  void DeviceLineTo(int32_t x, int32_t y) override { ::LineTo(GetDeviceContext(), x, y); }
  // PolyBezierTo begins at the current position and takes three points. P0 is therefore sent only
  // when the curve does not go on from the point before.
  bool DeviceCurveTo(const CBezier& curve, bool moveFirst) override {
    if (moveFirst) MoveToEx(GetDeviceContext(), curve.P0.x, curve.P0.y, nullptr);
    const POINT points[3] = {
        {curve.P1.x, curve.P1.y}, {curve.P2.x, curve.P2.y}, {curve.P3.x, curve.P3.y}};
    PolyBezierTo(GetDeviceContext(), points, 3);
    return true;
  }
  // Closing makes GDI join the last side to the first one. Drawing a line back to the start would
  // leave two capped ends there.
  void DeviceCloseFigure() override { CloseFigure(GetDeviceContext()); }
  void DeviceEndPath() override {
    const HDC dc = GetDeviceContext();
    ::EndPath(dc);
    // Stroking or filling uses up the path, so doing both takes the one combined call. Two calls
    // in a row would leave nothing for the second.
    if (IsStroking() && IsFilling())
      StrokeAndFillPath(dc);
    else if (IsStroking())
      StrokePath(dc);
    else
      FillPath(dc);
  }
};

// How a figure is begun: an open stroke, or a closing path that strokes,
// fills or does both.
enum PathKind { kOpenStroke, kClosedStroke, kFill, kStrokeAndFill };

// The flags are stroke and fill: a closed stroke gives true and false, a fill false and true, and
// both together true and true.
void Begin(CGraphics& g, PathKind kind) {
  if (kind == kOpenStroke)
    g.BeginStrokePath();
  else
    g.BeginPath(kind != kFill, kind != kClosedStroke);
}

// Adds one figure to a path that is already begun and leaves it unfinished, so a case can put
// several figures into one path.
void AddPolyline(CGraphics& g, std::initializer_list<CPoint> points) {
  bool first = true;
  for (const CPoint& p : points) {
    if (first)
      g.MoveTo(p.x, p.y);
    else
      g.LineTo(p.x, p.y);
    first = false;
  }
}

// The function draws the complete figure, from Begin to EndPath. It is a plain pointer, so the
// lambdas in the table cannot capture anything and get what they need as arguments.
struct FigureCase {
  const char* name;
  void (*draw)(CGraphics& g, PathKind kind);
};

const FigureCase kFigureCases[] = {
    {"quadrilateral",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       AddPolyline(g, {{20, 30}, {150, 40}, {170, 160}, {40, 140}});
       g.EndPath();
     }},
    {"pentagram",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       AddPolyline(g, {{100, 10}, {153, 172}, {15, 72}, {185, 72}, {47, 172}});
       g.EndPath();
     }},
    {"overlapping rectangles in one path",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       // The square from 60 to 120 is covered by both rectangles, so the even-odd rule leaves it
       // unfilled. Two separate paths would fill it.
       g.AddRectangle(CRect(20, 20, 120, 120));
       g.AddRectangle(CRect(60, 60, 180, 180));
       g.EndPath();
     }},
    {"zigzag sharper than the miter limit",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       // The points of the zigzag have an angle of about 28 degrees, which calls for a miter of
       // about 4 times the pen width. The limit is 2, so they must come out bevelled.
       AddPolyline(g, {{20, 180}, {60, 20}, {100, 180}, {140, 20}, {180, 180}});
       g.EndPath();
     }},
    {"single segment",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       // When closed, this figure runs back over itself and encloses no area.
       AddPolyline(g, {{30, 30}, {170, 90}});
       g.EndPath();
     }},
    {"zero-length segments and lone moves",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       // A move with no line after it, one at each end of the path. Between them are a figure that
       // stays on one point and one that repeats a point midway.
       g.MoveTo(10, 10);
       AddPolyline(g, {{50, 50}, {50, 50}});
       AddPolyline(g, {{60, 60}, {120, 60}, {120, 60}, {120, 130}});
       g.MoveTo(190, 190);
       g.EndPath();
     }},
    {"circle around a rectangle",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       // The rectangle's corners are about 42 from the centre, well inside the circle of 60, so
       // the fill is a disc with a square hole.
       g.AddCircle(100, 100, 60);
       g.AddRectangle(CRect(70, 70, 130, 130));
       g.EndPath();
     }},
    {"curve between lines",
     [](CGraphics& g, PathKind kind) {
       Begin(g, kind);
       AddPolyline(g, {{20, 180}, {20, 100}});
       // Starts at (20, 100), where the polyline ended, and the next line starts at its end point.
       // The three parts must form one outline with joins, not caps, between them.
       g.CurveTo(60, 0, 140, 200, 180, 100);
       g.LineTo(180, 180);
       g.EndPath();
     }},
    {"dashed outline",
     [](CGraphics& g, PathKind kind) {
       // Short dashes, then long ones lower down.
       for (int32_t style : {1, 2}) {
         // Puts style 1 at the top and style 2 80 pixels lower. Each makes a path of its own, as
         // the style is set before Begin.
         const int32_t y = 80 * (style - 1);
         g.dashStyle = style;
         Begin(g, kind);
         AddPolyline(g, {{20, 20 + y}, {180, 40 + y}, {100, 95 + y}});
         // A dashed segment of no length sends nothing, so the figure it
         // opens closes straight after the close of the one before.
         AddPolyline(g, {{150, 10 + y}, {150, 10 + y}});
         AddPolyline(g, {{120, 60 + y}, {190, 70 + y}, {160, 30 + y}});
         g.EndPath();
       }
       g.dashStyle = 0;
     }},
    {"far beyond the clip",
     [](CGraphics& g, PathKind kind) {
       // Most of the outline is outside the clip, reaching from x -900 to 800 and up to y -700,
       // and the triangle is outside the whole picture. What is left inside must still match to
       // the pixel.
       g.SetClip(CRect(40, 40, 160, 160));
       Begin(g, kind);
       AddPolyline(g, {{-900, 100}, {800, 120}, {800, -700}, {150, 150}});
       AddPolyline(g, {{300, 300}, {400, 300}, {400, 400}});
       g.EndPath();
       g.SetClip(CRect(0, 0, 200, 200));
     }},
};

TEST_F(DCGraphicsTest, FiguresPaintTheSamePixelsAsOneGdiPath) {
  struct Style {
    int32_t penWidth;
    CColor pen;
    int32_t fillMode;
    CColor fill;
  };
  // The stock pen, thin and wide created pens; solid, white, hatched and
  // inverting fills.
  const Style styles[] = {{1, {0, 0, 0}, 0, {200, 30, 60}},
                          {1, {0, 0, 255}, 1, {255, 0, 0}},
                          {3, {0, 0, 0}, 0, {255, 255, 255}},
                          {8, {0, 120, 0}, 2, {0, 0, 0}}};
  CDibPicture reference(200, 200);
  ASSERT_TRUE(reference.IsValid());
  // Both surfaces are driven by this one function, so they get the same calls with the same
  // settings. Bounds, pen and fill are set before the figure begins.
  const auto draw = [](CGraphics& g, const Style& style, const FigureCase& c, PathKind kind) {
    g.SetDeviceBounds(CRect(0, 0, 200, 200));
    g.SetPenWidth(style.penWidth);
    g.penColor = style.pen;
    g.fillMode = style.fillMode;
    g.fillColor = style.fill;
    c.draw(g, kind);
  };
  for (const Style& style : styles)
    for (const FigureCase& c : kFigureCases)
      for (PathKind kind : {kOpenStroke, kClosedStroke, kFill, kStrokeAndFill}) {
        SCOPED_TRACE(testing::Message() << c.name << ", kind " << kind << ", pen " << style.penWidth
                                        << ", fill mode " << style.fillMode);
        // Both pictures start from the same bands, so an inverting fill has more than white to
        // change.
        DrawColouredBands(picture);
        DrawColouredBands(reference);
        {
          CDCGraphics g(picture.Dc(), false);
          draw(g, style, c, kind);
        }
        {
          CGdiPathReference g(reference.Dc(), false);
          draw(g, style, c, kind);
        }
        const std::vector<uint32_t> ours = picture.Pixels(), theirs = reference.Pixels();
        size_t differing = 0, first = 0;
        // Counts down, so first ends up as the lowest index that differs. The message turns it
        // into x by % 200 and y by / 200.
        for (size_t i = ours.size(); i-- > 0;)
          if (ours[i] != theirs[i]) {
            ++differing;
            first = i;
          }
        EXPECT_EQ(differing, 0u) << "first at " << first % 200 << "," << first / 200;
      }
}

TEST_F(DCGraphicsTest, ArrowHeadsPaintTheSamePixelsAsOneGdiPath) {
  CDibPicture reference(200, 200);
  ASSERT_TRUE(reference.IsValid());
  const auto draw = [](CGraphics& g) {
    g.penColor = CColor(0, 0, 200);
    g.DrawArrowHead(150, 50, 1, -1, 40);
    g.DrawArrowHead(30, 170, -3, 1, 25);
  };
  {
    CDCGraphics g(picture.Dc(), false);
    draw(g);
  }
  {
    CGdiPathReference g(reference.Dc(), false);
    draw(g);
  }
  // Makes sure that arrow heads were drawn at all, as two untouched pictures would be equal too.
  EXPECT_NE(picture.CountInColumn(140, 0x0000C8), 0);
  EXPECT_EQ(picture.Pixels(), reference.Pixels());
}

TEST_F(DCGraphicsTest, ThinBlackPenIsTheStockPenOffMetafiles) {
  CDCGraphics g(picture.Dc(), false);
  StrokeLine(g, 0, 0, 50, 50);
  // Relies on a new surface having a black pen of width 1. The pen must be looked up while the
  // surface lives, since its destructor selects the stock pen anyway.
  EXPECT_EQ(GetCurrentObject(picture.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  // Almost black is still another colour and needs a created pen.
  g.penColor = CColor(1, 0, 0);
  StrokeLine(g, 0, 0, 50, 50);
  EXPECT_NE(GetCurrentObject(picture.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
}

// Counts for the whole process, so it means something only when compared with an earlier count.
DWORD GdiObjectCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

TEST_F(DCGraphicsTest, DrawingManyPathsKeepsAFewObjectsAndReleasesThem) {
  // Wine counts no GDI objects, so the objects that were selected are
  // tracked as well: those still alive are the surface's own.
  const DWORD before = GdiObjectCount();
  std::set<HGDIOBJ> seen;
  // Remembers the pen, brush and font selected at this moment. It has to run after each kind of
  // drawing, or an object replaced by the next step would go unseen.
  const auto note = [&] {
    for (UINT type : {OBJ_PEN, OBJ_BRUSH, OBJ_FONT})
      if (const HGDIOBJ object = GetCurrentObject(picture.Dc(), type)) seen.insert(object);
  };
  const auto alive = [&seen] {
    size_t n = 0;
    // GetObjectType gives 0 for a handle that has been deleted, so this counts the objects seen so
    // far that still exist.
    for (HGDIOBJ object : seen) n += GetObjectType(object) != 0;
    return n;
  };
  const std::set<HGDIOBJ> stock = {GetStockObject(BLACK_PEN),   GetStockObject(NULL_PEN),
                                   GetStockObject(BLACK_BRUSH), GetStockObject(WHITE_BRUSH),
                                   GetStockObject(NULL_BRUSH),  GetStockObject(SYSTEM_FONT)};
  {
    CDCGraphics g(picture.Dc(), false);
    // The remainders run out of step, so the objects keep changing. Round 8, for example, has a
    // pen of width 1 in red 200, an inverting fill, a circle of radius 18 and a plain font of 11.
    for (int32_t i = 0; i < 300; ++i) {
      g.penColor = CColor(static_cast<uint8_t>(i % 3 * 100), 0, 0);
      g.SetPenWidth(1 + i % 4);
      g.fillMode = i % 3;
      g.fillColor = CColor(0, static_cast<uint8_t>(i % 5 * 50), 0);
      g.BeginPath(i % 2 == 0, true);
      g.AddCircle(100, 100, 10 + i % 50);
      g.EndPath();
      note();
      g.font = CTextFont(10 + i % 7, i % 2 == 1);
      g.DrawText(L"Zandrel \u4e2d", 10, 10 + i % 150);
      note();
      g.DrawRubberBand(5, 5, 100 + i % 50, 120);
      note();
    }
    // Shows that the loop really went through many objects. Without that, the small number still
    // alive would prove little.
    EXPECT_GT(seen.size(), 20u);
    // A pen, the rubber-band pen, a brush and up to three fonts, besides
    // the stock objects.
    EXPECT_LE(alive(), stock.size() + 6);
    EXPECT_LE(GdiObjectCount(), before + 6);
  }
  // With the surface gone, what it created must be gone too. Stock objects belong to the system
  // and stay.
  for (HGDIOBJ object : seen)
    if (!stock.count(object)) {
      EXPECT_EQ(GetObjectType(object), 0u) << object;
    }
  EXPECT_EQ(GdiObjectCount(), before);
  // The surface must leave the device context with the objects a new one has. Its own could not be
  // deleted properly while still selected.
  EXPECT_EQ(GetCurrentObject(picture.Dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(picture.Dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(picture.Dc(), OBJ_FONT), GetStockObject(SYSTEM_FONT));
}

TEST(DCGraphicsOwnership, OwnedDeviceContextIsDeleted) {
  // Passing true hands the device context over to the surface, so the test does not delete it. The
  // other tests pass false, as their picture or recording keeps it.
  const HDC dc = CreateCompatibleDC(nullptr);
  { CDCGraphics g(dc, true); }
  EXPECT_EQ(GetObjectType(dc), 0u);
}

}  // namespace
