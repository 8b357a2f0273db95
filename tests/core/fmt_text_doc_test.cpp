/*
 * Drives the document through its public calls and checks text, caret, selection and formats.
 * Positions count characters, a paragraph end being a single LF that plain text shows as CR LF,
 * and the document keeps a final paragraph end, so an empty one has length 1. Tables put expected
 * results beside their inputs. The last test runs a long pseudo-random series of edits on a
 * document and on a plain-string model side by side, and at intervals rebuilds the document from
 * its encoded form to compare the layout grown by edits with a fresh one.
 */
#include "core/fmt_text_doc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// At size 18 an "n" is 10 wide, a blank 5, and a line 21 high.
const int32_t kSize = 18;

std::wstring Text(CFmtTextDoc& doc) { return doc.GetPlainText(0, doc.GetLength()); }

// Replaces everything, but the document keeps a paragraph end behind the new text: "ab" gives
// length 3 with the caret at 2.
void Fill(CFmtTextDoc& doc, const std::wstring& text) {
  doc.SelectAll();
  doc.InsertText(text);
}

TEST(FmtTextDoc, TypingCountsCharactersAndParagraphEnds) {
  CFmtTextDoc doc(kSize, 100);
  EXPECT_EQ(doc.GetLength(), 1);
  EXPECT_EQ(doc.GetCharAt(0), 10);
  doc.TypeChar('a');
  doc.TypeChar('b');
  EXPECT_EQ(doc.GetLength(), 3);
  EXPECT_EQ(doc.GetCaret(), 2);
  EXPECT_EQ(Text(doc), L"ab\r\n");

  // CR replaces the selection by nothing.
  doc.SetSelection(0, 1, false);
  doc.TypeChar(13);
  EXPECT_EQ(Text(doc), L"b\r\n");
  EXPECT_EQ(doc.GetCaret(), 0);
}

TEST(FmtTextDoc, LineFeedAtAParagraphStartAddsAnEmptyParagraphWithItsFormat) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab");
  doc.SetAlignment(2);
  doc.SetSelection(0, 0, false);
  doc.TypeChar(10);
  EXPECT_EQ(Text(doc), L"\r\nab\r\n");
  // The new empty paragraph takes position 0, so the caret lands at 1, the start of "ab". Both
  // paragraphs then report alignment 2.
  EXPECT_EQ(doc.GetCaret(), 1);
  EXPECT_EQ(doc.GetAlignment(), 2);
  doc.SetSelection(0, 0, false);
  EXPECT_EQ(doc.GetAlignment(), 2);
}

TEST(FmtTextDoc, DeletingKeepsTheFinalParagraphEnd) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab\ncd");
  // The selection runs from 3 to 6, over "cd" and the final paragraph end. The letters at 3 and 4
  // go and the end at 5 stays, which leaves an empty second paragraph.
  doc.SetSelection(3, doc.GetLength(), false);
  doc.DeleteSelection();
  EXPECT_EQ(Text(doc), L"ab\r\n\r\n");
  doc.SelectAll();
  doc.DeleteSelection();
  EXPECT_EQ(doc.GetLength(), 1);
  EXPECT_EQ(doc.GetCharAt(0), 10);
  EXPECT_EQ(doc.GetCaret(), 0);
}

// Joining paragraphs keeps the first one's format when the deletion starts
// inside it, else the last one's.
TEST(FmtTextDoc, JoinedParagraphsTakeTheFormatOfWhereTheDeletionStarted) {
  struct Case {
    int32_t start;
    int32_t alignment;
  };
  // In "abc", LF, "def" both deletions stop at 5, behind the LF at 3 and the "d". From 1 the "a"
  // of the first paragraph remains, so its alignment 1 wins; from 0 nothing of it remains and the
  // second paragraph's 2 holds.
  const Case cases[] = {{1, 1}, {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, L"abc\ndef");
    doc.SetSelection(0, 0, false);
    doc.SetAlignment(1);
    doc.SetSelection(5, 5, false);
    doc.SetAlignment(2);
    doc.SetSelection(c.start, 5, false);
    doc.DeleteSelection();
    EXPECT_EQ(Text(doc), c.start == 1 ? L"aef\r\n" : L"ef\r\n");
    EXPECT_EQ(doc.GetAlignment(), c.alignment);
  }
}

TEST(FmtTextDoc, InsertedLineBreaksOfEveryKindSplitParagraphs) {
  struct Case {
    std::wstring text;
    std::wstring plain;
  };
  // CR LF is one break but LF CR is two, so the third case shows three paragraph ends, counting
  // the document's own. Character 16, which starts a code in the encoded form, is ordinary text
  // here.
  const Case cases[] = {
      {L"a\r\nb\rc\nd", L"a\r\nb\r\nc\r\nd\r\n"},
      {L"\r\n\r\n", L"\r\n\r\n\r\n"},
      {L"\n\r", L"\r\n\r\n\r\n"},
      {L"x\x10y", L"x\x10y\r\n"},
  };
  for (const Case& c : cases) {
    CFmtTextDoc doc(kSize, 100);
    doc.InsertText(c.text);
    EXPECT_EQ(Text(doc), c.plain);
    EXPECT_EQ(doc.GetCaret(), doc.GetLength() - 1);
  }
}

// Whatever break the inserted text ends with, replacing a selection that
// reaches the end adds no empty paragraph; elsewhere the break stays.
TEST(FmtTextDoc, TextEndingInABreakAddsNoParagraphAtTheEnd) {
  for (const std::wstring& text : {std::wstring(L"xy\n"), std::wstring(L"xy\r\n"), std::wstring(L"xy\r")}) {
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, L"ab\ncd");
    doc.SetSelection(3, doc.GetLength(), false);
    doc.InsertText(text);
    EXPECT_EQ(Text(doc), L"ab\r\nxy\r\n");
    doc.SetSelection(0, 0, false);
    doc.InsertText(text);
    EXPECT_EQ(Text(doc), L"xy\r\nab\r\nxy\r\n");
  }
}

TEST(FmtTextDoc, WordMoves) {
  struct Case {
    const wchar_t* text;
    int32_t caret;
    bool right;
    bool extend;
    bool moved;
    int32_t position;
  };
  // Leftward, blanks are skipped together with the word before them, so 5 in "abc  " goes to 0,
  // and a run of tabs is crossed in one move. Rightward, the blanks after a word are crossed too,
  // 0 to 5 in "abc  def", but a semicolon stops the move at 3. In front of the final paragraph end
  // a plain move fails at 2, while an extending one takes the end in and reaches 3.
  const Case cases[] = {
      {L"abc  ", 5, false, false, true, 0},
      {L"abc;def", 7, false, false, true, 4},
      {L"abc def", 7, false, false, true, 4},
      {L"ab\tcd", 3, false, false, true, 2},
      {L"ab\t\tcd", 4, false, false, true, 2},
      {L"ab\ncd", 3, false, false, true, 2},
      {L"ab\ncd", 0, false, false, false, 0},
      {L"abc  def", 0, true, false, true, 5},
      {L"abc;def", 0, true, false, true, 3},
      {L"ab\tcd", 2, true, false, true, 3},
      {L"ab\ncd", 2, true, false, true, 3},
      {L"ab", 0, true, false, true, 2},
      {L"ab", 2, true, false, false, 2},
      {L"ab", 2, true, true, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::wstring(c.text)) << " at " << c.caret);
    CFmtTextDoc doc(kSize, 100);
    doc.InsertText(c.text);
    doc.SetSelection(c.caret, c.caret, false);
    EXPECT_EQ(c.right ? doc.MoveWordRight(c.extend) : doc.MoveWordLeft(c.extend), c.moved);
    EXPECT_EQ(doc.GetCaret(), c.position);
    if (c.extend) {
      EXPECT_EQ(doc.GetSelectionStart(), c.caret);
    }
  }
}

TEST(FmtTextDoc, ParagraphMoves) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab\ncd\nef");  // paragraphs start at 0, 3, 6; the length is 9
  struct Case {
    int32_t caret;
    bool toEnd;
    bool extend;
    bool moved;
    int32_t position;
  };
  // From a paragraph's first character a start move goes on to the previous paragraph, 3 to 0. An
  // end move passes the paragraph end, so 1 lands on 3, the next start; in the last paragraph it
  // stops at 8, and only extending reaches 9.
  const Case cases[] = {
      {4, false, false, true, 3}, {3, false, false, true, 0}, {0, false, false, false, 0},
      {1, true, false, true, 3},  {7, true, false, true, 8},  {8, true, false, false, 8},
      {8, true, true, true, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    doc.SetSelection(c.caret, c.caret, false);
    EXPECT_EQ(c.toEnd ? doc.MoveParagraphEnd(c.extend) : doc.MoveParagraphStart(c.extend), c.moved);
    EXPECT_EQ(doc.GetCaret(), c.position);
  }
}

TEST(FmtTextDoc, ExtendingKeepsTheAnchor) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"abcdef");
  doc.SetSelection(3, 3, false);
  // The arguments are the position, the line-end flag and whether to extend. The anchor stays at
  // 3, so moving to 5 selects 3 to 5, and moving to 1 flips the selection to 1 to 3 with the caret
  // at its start.
  doc.MoveCaret(5, false, true);
  EXPECT_EQ(doc.GetSelectionStart(), 3);
  EXPECT_EQ(doc.GetSelectionEnd(), 5);
  doc.MoveCaret(1, false, true);
  EXPECT_EQ(doc.GetSelectionStart(), 1);
  EXPECT_EQ(doc.GetSelectionEnd(), 3);
  EXPECT_TRUE(doc.IsCaretAtStart());
  doc.MoveCaret(3, true, true);
  EXPECT_EQ(doc.GetSelectionStart(), 3);
  EXPECT_EQ(doc.GetSelectionEnd(), 3);
}

TEST(FmtTextDoc, LineMovesKeepTheirGoal) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"nnnnn\nn\nnnnnn");
  doc.SetSelection(4, 4, false);  // x 40 on the first line
  EXPECT_FALSE(doc.MoveLineUp(false));
  // The goal x of 40 lies right of the short line, so the caret stops at 7, x 10. The next move
  // down still aims at 40 and reaches 8 + 4 = 12; from the caret's own x it would be 9.
  EXPECT_TRUE(doc.MoveLineDown(false));
  EXPECT_EQ(doc.GetCaret(), 7);  // end of the short line
  EXPECT_TRUE(doc.MoveLineDown(false));
  EXPECT_EQ(doc.GetCaret(), 12);
  EXPECT_FALSE(doc.MoveLineDown(false));
  EXPECT_TRUE(doc.MoveLineUp(false));
  EXPECT_TRUE(doc.MoveLineUp(false));
  EXPECT_EQ(doc.GetCaret(), 4);
  // Any other move forgets the goal.
  doc.MoveWordRight(false);
  doc.SetSelection(1, 1, false);
  EXPECT_TRUE(doc.MoveLineDown(false));
  EXPECT_EQ(doc.GetCaret(), 7);
}

TEST(FmtTextDoc, CharacterFormatsApplyToTheSelectionAndFollowTheCaret) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"abcd");
  doc.SetSelection(1, 3, false);
  doc.SetBold(true);
  doc.SetFontSize(30);
  EXPECT_TRUE(doc.IsBold());
  EXPECT_TRUE(doc.IsBoldUniform());
  // A mixed selection reports its first character's format: "a" is plain at size 18, "b" is bold
  // at 30.
  doc.SetSelection(0, 2, false);
  EXPECT_FALSE(doc.IsBold());
  EXPECT_FALSE(doc.IsBoldUniform());
  EXPECT_FALSE(doc.IsFontSizeUniform());
  EXPECT_EQ(doc.GetFontSize(), kSize);
  // An empty selection takes the format of the character before it.
  doc.SetSelection(3, 3, false);
  EXPECT_TRUE(doc.IsBold());
  EXPECT_EQ(doc.GetFontSize(), 30);
  doc.TypeChar('x');
  // The typed "x" took over the bold of "c" before it, so 2 to 4 covers two bold characters.
  doc.SetSelection(2, 4, false);
  EXPECT_TRUE(doc.IsBoldUniform());
  // With an empty selection only the current format changes.
  doc.SetSelection(0, 0, false);
  doc.SetBold(true);
  doc.SetSelection(0, 1, false);
  EXPECT_FALSE(doc.IsBold());
}

TEST(FmtTextDoc, ParagraphFormatsApplyToTheParagraphsTheSelectionTouches) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab\ncd\nef");
  // Ending at the start of the third paragraph does not touch it.
  doc.SetSelection(1, 6, false);
  doc.SetAlignment(1);
  EXPECT_TRUE(doc.IsAlignmentUniform());
  doc.SetSelection(7, 7, false);
  EXPECT_EQ(doc.GetAlignment(), 0);
  // Runs from the second paragraph, alignment 1, into the third, still 0; the first one touched is
  // reported.
  doc.SetSelection(4, 7, false);
  EXPECT_EQ(doc.GetAlignment(), 1);
  EXPECT_FALSE(doc.IsAlignmentUniform());
}

TEST(FmtTextDoc, DocumentsShareCharacterFormats) {
  CFmtTextDoc a(kSize, 100);
  CFmtTextDoc b(kSize, 100);
  a.SetBold(true);
  b.SetBold(true);
  // Interning an equal font again gives the same index and a different font another one, so
  // comparing indices compares formats.
  const uint16_t index = InternCharFormat(CTextFont(kSize, true));
  EXPECT_EQ(InternCharFormat(CTextFont(kSize, true)), index);
  EXPECT_NE(InternCharFormat(CTextFont(kSize, false)), index);
  EXPECT_EQ(GetCharFormat(index), CTextFont(kSize, true));
}

TEST(FmtTextDoc, PlainTextOfARange) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab\ncd");
  EXPECT_EQ(doc.GetPlainText(1, 4), L"b\r\nc");
  // An end beyond the text is cut to the length, 6 here.
  EXPECT_EQ(doc.GetPlainText(4, 100), L"d\r\n");
  EXPECT_EQ(doc.GetPlainText(3, 3), L"");
}

}  // namespace

namespace {

// The text as a plain string kept beside the document: every edit must leave
// both the same, whatever the paragraphs and lines did inside.
struct CTextModel {
  // Begins like a new document, with the final paragraph end that Delete leaves in place. The
  // selection is kept ordered, start before end, and has no anchor.
  std::wstring text = L"\n";
  int32_t start = 0, end = 0;

  void Select(int32_t a, int32_t b) {
    start = std::min(a, b);
    end = std::max(a, b);
    // An empty selection can't stand behind the final paragraph end, so it steps back by one. A
    // selection that isn't empty may still end there.
    if (start == end && start == int32_t(text.size())) start = end = start - 1;
  }
  void Delete() {
    // Leaves the final LF out of the erase: with "ab", LF and 1 to 3 selected, stop is 2 and just
    // the "b" goes.
    const int32_t stop = std::min(end, int32_t(text.size()) - 1);
    if (start < stop) text.erase(size_t(start), size_t(stop - start));
    end = start;
  }
  // Typing a CR inserts nothing, and a typed LF is always a new paragraph.
  void Type(wchar_t c) {
    Delete();
    if (c == L'\r') return;
    text.insert(size_t(start), 1, c);
    start = end = start + 1;
  }
  void Insert(std::wstring s) {
    // The final LF survives such a replacement, so a break at the end of s would add an empty
    // paragraph; one LF, CR or CR LF is dropped. This must come before Delete, which collapses the
    // selection tested here.
    if (start < end && end == int32_t(text.size()) && !s.empty()) {
      if (s.back() == L'\n') s.pop_back();
      if (!s.empty() && s.back() == L'\r') s.pop_back();
    }
    Delete();
    std::wstring plain;
    for (size_t i = 0; i < s.size(); ++i) {
      // Drops the CR of a CR LF, so that the LF after it stands for both. A lone CR becomes an LF
      // below.
      if (s[i] == L'\r' && i + 1 < s.size() && s[i + 1] == L'\n') continue;
      plain.push_back(s[i] == L'\r' ? L'\n' : s[i]);
    }
    text.insert(size_t(start), plain);
    start = end = start + int32_t(plain.size());
  }
  std::wstring Plain() const {
    std::wstring plain;
    for (wchar_t c : text) plain += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    return plain;
  }
};

TEST(FmtTextDoc, RandomEditsKeepTheTextWhole) {
  // The fixed seed gives the same draws on each run, so a failing step can be reproduced.
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after few draws, so the upper 16 are used.
    return (seed >> 16) % n;
  };
  const wchar_t alphabet[] = L"ab \t\n\rc";
  CFmtTextDoc doc(kSize, 40);
  CTextModel model;
  for (int step = 0; step < 3000; ++step) {
    const int32_t length = doc.GetLength();
    // Drawing from length + 1 values includes the position behind the final paragraph end. One
    // draw in three then forces an empty selection.
    const int32_t a = int32_t(next(uint32_t(length + 1)));
    const int32_t b = next(3) == 0 ? a : int32_t(next(uint32_t(length + 1)));
    doc.SetSelection(std::min(a, b), std::max(a, b), next(2) == 0);
    model.Select(a, b);
    switch (next(6)) {
      case 0:
      case 1: {
        const wchar_t c = alphabet[next(7)];
        doc.TypeChar(uint16_t(c));
        model.Type(c);
        break;
      }
      case 2: {
        std::wstring s;
        for (uint32_t n = next(12); n > 0; --n) s.push_back(alphabet[next(7)]);
        doc.InsertText(s);
        model.Insert(s);
        break;
      }
      case 3:
        doc.DeleteSelection();
        model.Delete();
        break;
      case 4:
        // Widths are 0, 25, 50 and 75, where 0 means no wrapping, and sizes 18, 24 and 30. None of
        // this changes text or selection, so the model has no counterpart.
        doc.SetWrapWidth(int32_t(next(4)) * 25);
        doc.SetFontSize(kSize + int32_t(next(3)) * 6);
        doc.SetAlignment(int32_t(next(3)));
        break;
      default: {
        bool atLineEnd = false;
        // x runs from -20 to 179 and y from -20 to 379, so some points miss the text. They must
        // still give a position no later than the final paragraph end.
        const int32_t p = doc.PositionFromPoint(int32_t(next(200)) - 20, int32_t(next(400)) - 20, atLineEnd);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, doc.GetLength());
        doc.MoveCaret(p, atLineEnd, next(2) == 0);
        // Having no anchor, the model takes the resulting selection over from the document.
        model.Select(doc.GetSelectionStart(), doc.GetSelectionEnd());
        break;
      }
    }
    ASSERT_EQ(doc.GetPlainText(0, doc.GetLength()), model.Plain()) << "step " << step;
    ASSERT_EQ(doc.GetSelectionStart(), model.start) << "step " << step;
    ASSERT_EQ(doc.GetSelectionEnd(), model.end) << "step " << step;
    const CRect caret = doc.GetCaretRect();
    ASSERT_GE(caret.top, 0);
    ASSERT_LE(caret.bottom, doc.GetHeight());
    if (step % 50 == 0) {
      // Laid out afresh, the same text breaks the same way.
      CFmtTextDoc fresh(kSize, 40);
      // With everything selected, the encoded options apply too. Without the same wrap width the
      // two layouts could not be compared.
      fresh.SelectAll();
      fresh.InsertEncoded(doc.Encode(0, doc.GetLength()));
      // Carries over the caret's side along with the range, since the caret rectangle depends on
      // it.
      fresh.SetSelection(doc.GetSelectionStart(), doc.GetSelectionEnd(), doc.IsCaretAtStart());
      ASSERT_EQ(fresh.GetCaretRect(), caret) << "step " << step;
      ASSERT_EQ(fresh.GetHeight(), doc.GetHeight()) << "step " << step;
      ASSERT_EQ(fresh.GetWidth(), doc.GetWidth()) << "step " << step;
    }
  }
  // The stored form brings back the same document.
  const std::string bytes = doc.Encode(0, doc.GetLength());
  CFmtTextDoc copy(kSize, 40);
  copy.SelectAll();
  copy.InsertEncoded(bytes);
  // Equal bytes cover formats and options as well as the text.
  EXPECT_EQ(copy.Encode(0, copy.GetLength()), bytes);
  EXPECT_EQ(copy.GetHeight(), doc.GetHeight());
  EXPECT_EQ(copy.GetWidth(), doc.GetWidth());
}

}  // namespace
