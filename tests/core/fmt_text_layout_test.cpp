#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fmt_text_doc.h"
#include "core/graphics.h"

namespace {

// At size 18 an "n" is 10 wide, a blank 5, and a line 21 high.
const int32_t kSize = 18;
const int32_t kLine = 21;

void Fill(CFmtTextDoc& doc, const std::wstring& text) {
  doc.SelectAll();
  doc.InsertText(text);
}

int32_t CaretX(CFmtTextDoc& doc, int32_t position, bool atLineEnd = false) {
  doc.SetSelection(position, position, atLineEnd);
  return doc.GetCaretRect().left;
}

int32_t CaretTop(CFmtTextDoc& doc, int32_t position, bool atLineEnd = false) {
  doc.SetSelection(position, position, atLineEnd);
  return doc.GetCaretRect().top;
}

TEST(FmtTextLayout, TheMetricsTheseCasesAssume) {
  const CTextFont font(kSize, false);
  EXPECT_EQ(font.GetCharWidth('n'), 10);
  EXPECT_EQ(font.GetCharWidth(' '), 5);
  EXPECT_EQ(font.GetLineSpacing(), kLine);
}

TEST(FmtTextLayout, WithoutWrapEveryParagraphIsOneLine) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, std::wstring(500, L'n') + L" " + std::wstring(500, L'n') + L"\nn");
  EXPECT_EQ(doc.GetHeight(), 2 * kLine);
  EXPECT_EQ(doc.GetWidth(), 10005 + 5);  // a blank for the paragraph end
  EXPECT_EQ(doc.GetLayoutWidth(), 10005);
}

// A table of wrapped lines: the first position and the caret x of each line,
// the caret belonging to the line's start.
TEST(FmtTextLayout, WrappingBreaksBetweenWordsAndInsideWordsTooWide) {
  struct Case {
    const wchar_t* text;
    int32_t wrap;
    std::vector<int32_t> lineStarts;
  };
  const Case cases[] = {
      // Blanks after a wrapped word stay on its line.
      {L"nn   nn", 30, {0, 5}},
      {L"nnnnn", 25, {0, 2, 4}},
      // At least one character a line, however narrow; the paragraph end
      // stays with the last one.
      {L"nnn", 1, {0, 1, 2}},
      {L"n nn", 1, {0, 2, 3}},
      // A word that fits goes to the next line whole, else it is broken.
      {L"n nnnn", 45, {0, 2}},
      {L"n nnnn", 30, {0, 2, 5}},
      {L"nn nn nn", 55, {0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, c.text);
    doc.SetWrapWidth(c.wrap);
    EXPECT_EQ(doc.GetHeight(), int32_t(c.lineStarts.size()) * kLine);
    for (size_t i = 0; i < c.lineStarts.size(); ++i) {
      EXPECT_EQ(CaretTop(doc, c.lineStarts[i]), int32_t(i) * kLine);
      EXPECT_EQ(CaretX(doc, c.lineStarts[i]), 0);
    }
  }
}

TEST(FmtTextLayout, TrailingBlanksDoNotCountInTheContentWidth) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"nn   nn");
  doc.SetWrapWidth(30);
  doc.SetAlignment(2);
  // The first line's content is 20 wide, so it starts 10 in.
  EXPECT_EQ(CaretX(doc, 0), 10);
  // The line ends after its blanks.
  EXPECT_EQ(CaretX(doc, 5, true), 10 + 20 + 15);
}

TEST(FmtTextLayout, AlignedTabsAlignEachSegmentOnItsStop) {
  struct Case {
    int32_t alignment;
    int32_t first;
    int32_t second;
  };
  // Right: the first letter ends at the stop, the second at the width.
  const Case cases[] = {{0, 0, 40}, {2, 30, 90}, {1, 15, 65}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    CFmtTextDoc doc(kSize, 1000);
    Fill(doc, L"n\tn");
    doc.SelectAll();
    doc.SetTabStops({40});
    doc.SetAlignment(c.alignment);
    doc.SetWrapWidth(100);
    EXPECT_EQ(CaretX(doc, 0), c.first);
    EXPECT_EQ(CaretX(doc, 2), c.second);
  }
}

TEST(FmtTextLayout, TabsStopAtExplicitThenImplicitStops) {
  CFmtParaFormat format;
  format.defaultTabWidth = 50;
  format.tabStops = {30, 70};
  const int32_t expected[][2] = {{0, 30}, {30, 70}, {70, 100}, {100, 150}, {-10, 30}};
  for (const auto& e : expected) EXPECT_EQ(format.NextTabStop(e[0]), e[1]) << e[0];
  format.defaultTabWidth = 0;
  EXPECT_EQ(format.NextTabStop(80), 80);
}

TEST(FmtTextLayout, ShrinkToFitLaysOutOnTheWidestParagraph) {
  struct Case {
    const wchar_t* text;
    int32_t wrap;
    bool shrink;
    int32_t layoutWidth;
  };
  const Case cases[] = {
      {L"nn\nnnnn", 100, true, 40},
      {L"nn\nnnnn", 100, false, 100},
      {L"nn\nnnnn", 0, false, 40},
      // A paragraph of two lines requires the wrap width.
      {L"nn nnnn", 50, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, c.text);
    doc.SelectAll();
    doc.SetAlignment(1);
    doc.SetWrapWidth(c.wrap);
    doc.SetShrinkToFit(c.shrink);
    EXPECT_EQ(doc.GetLayoutWidth(), c.layoutWidth);
    EXPECT_EQ(CaretX(doc, 0), (c.layoutWidth - 20) / 2);
  }
}

TEST(FmtTextLayout, PointsMapToTheNearestPosition) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"nn nn\nnn");  // wrapped: "nn " / "nn" + end, then "nn" + end
  doc.SetWrapWidth(30);
  struct Case {
    int32_t x, y;
    int32_t position;
    bool atLineEnd;
  };
  const Case cases[] = {
      {4, 5, 0, false},
      {6, 5, 1, true},
      // Right of a wrapped line: after its last character, at its end.
      {200, 5, 3, true},
      // Right of a paragraph's last line: before its paragraph end.
      {200, kLine + 5, 5, false},
      {200, 10 * kLine, 8, false},
      {-50, -50, 0, false},
      {14, 2 * kLine, 7, false},
      {16, 2 * kLine, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    bool atLineEnd = !c.atLineEnd;
    EXPECT_EQ(doc.PositionFromPoint(c.x, c.y, atLineEnd), c.position);
    EXPECT_EQ(atLineEnd, c.atLineEnd);
  }
  // The caret at a wrapped line's end sits at the end of that line.
  doc.SetSelection(3, 3, true);
  EXPECT_EQ(doc.GetCaretRect(), CRect(25, 0, 25, kLine));
  doc.SetSelection(3, 3, false);
  EXPECT_EQ(doc.GetCaretRect(), CRect(0, kLine, 0, 2 * kLine));
  doc.SelectAll();
  EXPECT_EQ(doc.GetCaretRect(), CRect(25, 2 * kLine, 25, 3 * kLine));
}

TEST(FmtTextLayout, TheLargestSizeOnALineSetsItsHeight) {
  CFmtTextDoc doc(kSize, 100);
  doc.InsertText(L"nn\n");
  doc.SetSelection(1, 2, false);
  doc.SetFontSize(40);
  const CTextFont big(40, false);
  EXPECT_EQ(doc.GetHeight(), big.GetLineSpacing() + kLine);
  // An empty paragraph is as high as its paragraph end.
  doc.SetSelection(3, 4, false);
  doc.SetFontSize(40);
  EXPECT_EQ(doc.GetHeight(), 2 * big.GetLineSpacing());
}

TEST(FmtTextLayout, ChangesReportTheAreaToRepaint) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"nn\nnn\nnn");
  doc.GetHeight();
  doc.ClearDirtyRect();
  EXPECT_TRUE(doc.GetDirtyRect().IsEmpty());

  doc.SetSelection(4, 4, false);
  doc.TypeChar('n');
  const CRect typed = doc.GetDirtyRect();
  EXPECT_LE(typed.top, kLine);
  EXPECT_GE(typed.bottom, 2 * kLine);
  EXPECT_GE(typed.right, 35);
  doc.ClearDirtyRect();

  // A new paragraph moves everything below it.
  doc.TypeChar(10);
  const CRect split = doc.GetDirtyRect();
  EXPECT_LE(split.top, kLine);
  EXPECT_GE(split.bottom, 4 * kLine);
  doc.ClearDirtyRect();

  // Removing paragraphs repaints where they were.
  doc.SetSelection(0, doc.GetLength(), false);
  doc.DeleteSelection();
  const CRect removed = doc.GetDirtyRect();
  EXPECT_EQ(removed.top, 0);
  EXPECT_GE(removed.bottom, 4 * kLine);
}

// The area to repaint exactly, for a paragraph laid out for the first time,
// then for an edit that moves words between its lines: the lines that
// reflowed where they were and where they are, and all below when the
// number of lines changes.
TEST(FmtTextLayout, WrappedLinesRepaintWhereTheyWereAndAre) {
  struct Case {
    const wchar_t* text;
    int32_t alignment;
    int32_t wrap;
    CRect first;
    // Typed at, or deleted when typed is 0.
    int32_t position;
    wchar_t typed;
    CRect edited;
  };
  const Case cases[] = {
      // A character a line, each wider than the line: one more adds a line.
      {L"nnnn", 0, 5, CRect(0, 0, 15, 84), 2, L'n', CRect(0, 0, 15, 105)},
      // A line that grows or shrinks but keeps its words.
      {L"nn nn nn", 0, 55, CRect(0, 0, 50, 42), 1, L'n', CRect(0, 0, 60, 21)},
      {L"nnn nn nn nn", 0, 60, CRect(0, 0, 60, 42), 1, 0, CRect(0, 0, 60, 21)},
      // A change on a line reflows the one before too, which could take its
      // first word.
      {L"nn nn", 0, 30, CRect(0, 0, 25, 42), 5, L'n', CRect(0, 0, 35, 42)},
      {L"nn nn nn nn nn", 0, 55, CRect(0, 0, 50, 63), 7, 0, CRect(0, 0, 50, 42)},
      // Lines that join.
      {L"nnn nn", 0, 50, CRect(0, 0, 35, 42), 0, 0, CRect(0, 0, 50, 42)},
      // Centred, with a tab.
      {L"n\tn nn nn", 1, 80, CRect(0, 0, 77, 42), 0, L'n', CRect(0, 0, 77, 21)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    CFmtTextDoc doc(kSize, 30);
    Fill(doc, c.text);
    doc.SelectAll();
    doc.SetAlignment(c.alignment);
    doc.SetWrapWidth(c.wrap);
    doc.SetSelection(0, 0, false);
    EXPECT_EQ(doc.GetDirtyRect(), c.first);
    doc.ClearDirtyRect();
    doc.SetSelection(c.position, c.typed != 0 ? c.position : c.position + 1, false);
    if (c.typed != 0) {
      doc.TypeChar(uint16_t(c.typed));
    } else {
      doc.DeleteSelection();
    }
    EXPECT_EQ(doc.GetDirtyRect(), c.edited);
  }
}

// Several tabs on an aligned line each take their segment to their stop,
// and a tab among the blanks after the break keeps its width.
TEST(FmtTextLayout, EveryTabOfAnAlignedLineAlignsItsSegment) {
  const struct {
    int32_t alignment;
    std::vector<int32_t> carets;
  } cases[] = {
      {0, {0, 10, 30, 40, 50, 70, 80, 85, 1000, 10}},
      {1, {10, 20, 40, 50, 60, 85, 95, 100, 1015, 60}},
      {2, {20, 30, 50, 60, 70, 100, 110, 115, 1030, 110}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    CFmtTextDoc doc(kSize, 1000);
    Fill(doc, L"n\tnn\tn \tn");
    doc.SelectAll();
    doc.SetTabStops({30, 70});
    doc.SetAlignment(c.alignment);
    doc.SetWrapWidth(110);
    std::vector<int32_t> carets;
    for (int32_t p = 0; p < doc.GetLength(); ++p) carets.push_back(CaretX(doc, p, true));
    EXPECT_EQ(carets, c.carets);
  }
}

// Records what text drawing hands to a back-end, with the colours of the
// moment.
class CTextRecorder final : public CGraphics {
 public:
  struct CRun {
    std::wstring text;
    int32_t x, baseline;
    uint32_t fill, color;
  };
  std::vector<CRun> runs;
  std::vector<std::pair<CRect, uint32_t>> fills;

 protected:
  void DeviceBeginPath(bool, bool) override { m_box = CRect(); m_first = true; }
  void DeviceMoveTo(int32_t x, int32_t y) override { Extend(x, y); }
  void DeviceLineTo(int32_t x, int32_t y) override { Extend(x, y); }
  void DeviceCloseFigure() override {}
  void DeviceEndPath() override { fills.emplace_back(m_box, fillColor.ToColorRef()); }
  void DeviceDrawText(const std::wstring& text, const CRect&, int32_t x, int32_t baselineY, int32_t,
                      const int32_t*) override {
    runs.push_back({text, x, baselineY, fillColor.ToColorRef(), textColor.ToColorRef()});
  }

 private:
  void Extend(int32_t x, int32_t y) {
    if (m_first) m_box = CRect(x, y, x, y);
    m_first = false;
    m_box.Extend(x, y);
  }
  CRect m_box;
  bool m_first = true;
};

TEST(FmtTextLayout, DrawingDrawsRunsAndNeverTabs) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"nn\tnn\nnn");
  doc.SetSelection(1, 1, false);
  doc.MoveCaret(2, false, true);
  doc.SetBold(true);
  doc.SetSelection(0, 0, false);
  CTextRecorder g;
  g.fillColor = CColor(255, 255, 255);
  doc.Draw(g);
  ASSERT_EQ(g.runs.size(), 4u);
  EXPECT_EQ(g.runs[0].text, L"n");
  EXPECT_EQ(g.runs[1].text, L"n");
  EXPECT_EQ(g.runs[1].x, 10);
  EXPECT_EQ(g.runs[2].text, L"nn");
  EXPECT_EQ(g.runs[2].x, 100);
  EXPECT_EQ(g.runs[3].text, L"nn");
  EXPECT_EQ(g.runs[3].baseline, kLine + 16);
  EXPECT_TRUE(g.fills.empty());
  EXPECT_EQ(g.GetPlacement(), CPlacement());
}

TEST(FmtTextLayout, SelectedTextSwapsOrGreysItsColours) {
  struct Case {
    CColor fill, text;
    CColor selFill, selText;
  };
  const Case cases[] = {
      {{255, 255, 255}, {0, 0, 0}, {178, 180, 191}, {0, 0, 0}},
      {{0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0}},
      {{255, 255, 0}, {0, 0, 255}, {0, 0, 255}, {255, 255, 0}},
  };
  for (const Case& c : cases) {
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, L"nnn");
    doc.SetSelection(1, 2, false);
    CTextRecorder g;
    g.fillColor = c.fill;
    g.textColor = c.text;
    doc.Draw(g);
    ASSERT_EQ(g.runs.size(), 3u);
    EXPECT_EQ(g.runs[1].fill, c.selFill.ToColorRef());
    EXPECT_EQ(g.runs[1].color, c.selText.ToColorRef());
    EXPECT_EQ(g.runs[2].fill, c.fill.ToColorRef());
    EXPECT_EQ(g.runs[2].color, c.text.ToColorRef());
    ASSERT_EQ(g.fills.size(), 1u);
    EXPECT_EQ(g.fills[0].first, CRect(10, 0, 20, kLine));
    EXPECT_EQ(g.fills[0].second, c.selFill.ToColorRef());
    EXPECT_EQ(g.fillColor.ToColorRef(), c.fill.ToColorRef());
  }
}

TEST(FmtTextLayout, ParagraphsOutsideTheClipAreNotDrawn) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"a\nb\nc");
  CTextRecorder g;
  g.SetClip(CRect(0, kLine + 2, 100, kLine + 4));
  doc.Draw(g);
  ASSERT_EQ(g.runs.size(), 1u);
  EXPECT_EQ(g.runs[0].text, L"b");
}

}  // namespace
