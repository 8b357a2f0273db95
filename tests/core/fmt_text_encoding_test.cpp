/*
 * Checks the byte form that carries rich text between documents, then undo, then copy and paste.
 * The encoding tests take bytes from a source document or write them out literally, insert them in
 * another document and compare text, formats and options. Options travel in the bytes but take
 * effect just when the whole text is replaced, so the round trip calls SelectAll before
 * InsertEncoded. The undo table uses the encoded form once more, as an exact comparison of two
 * states.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/fmt_text_doc.h"

namespace {

const int32_t kSize = 18;

std::wstring Text(CFmtTextDoc& doc) { return doc.GetPlainText(0, doc.GetLength()); }

void Fill(CFmtTextDoc& doc, const std::wstring& text) {
  doc.SelectAll();
  doc.InsertText(text);
}

// Builds the string value by value, so zeros stay in it; a plain literal would end at the first
// one.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes.push_back(char(v));
  return bytes;
}

size_t Count(const std::string& bytes, const std::string& part) {
  size_t count = 0;
  // The search resumes one byte after a hit, so overlapping matches count: three 16s in a row hold
  // two pairs.
  for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
  return count;
}

// Size 30 bold "a", a right-aligned paragraph with tab stops, a literal 16
// and options that differ from the defaults.
void MakeRich(CFmtTextDoc& doc) {
  // The literal is split because the "e" would otherwise be read as another digit of the hex
  // escape. The paragraph ends are at 4, 8 and 10, and the 16 is at 6.
  Fill(doc, L"ab\tc\nd\x10" L"e\nf");
  doc.SetSelection(0, 1, false);
  doc.SetBold(true);
  doc.SetFontSize(30);
  // An empty selection is enough to give the first paragraph its alignment and stops. Tab width,
  // wrap width and shrinking belong to the document as a whole.
  doc.SetSelection(1, 1, false);
  doc.SetAlignment(2);
  doc.SetTabStops({40, 300});
  doc.SetTabWidth(70);
  doc.SetWrapWidth(500);
  doc.SetShrinkToFit(true);
}

TEST(FmtTextEncoding, AnEmptyDocument) {
  CFmtTextDoc doc(kSize, 100);
  // Compared byte for byte, so a change of the stored form fails here even when writing and
  // reading still agree with each other.
  EXPECT_EQ(doc.Encode(0, doc.GetLength()),
            Bytes({0, 16, 64, 100, 0, 16, 65, 0, 0, 16, 66, 0, 16, 32, 18, 0, 16, 33, 0, 16, 48, 0, 16, 49, 0,
                   0, 10}));
}

TEST(FmtTextEncoding, ParagraphFormatsOnlyBeforeParagraphEndsThatChangeThem) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab\ncd\nef");
  const std::string alignment = Bytes({16, 48});
  const std::string stops = Bytes({16, 49});
  // 0 to 2 holds no paragraph end and thus no paragraph format. 0 to 6 holds two ends with equal
  // formats, which are written once.
  EXPECT_EQ(Count(doc.Encode(0, 2), alignment), 0u);
  EXPECT_EQ(Count(doc.Encode(0, 2), stops), 0u);
  EXPECT_EQ(Count(doc.Encode(0, 6), alignment), 1u);
  EXPECT_EQ(Count(doc.Encode(0, 6), stops), 1u);
  doc.SetSelection(4, 4, false);
  doc.SetAlignment(1);
  // The alignments now run 0, 1, 0, so one is written at all three paragraph ends, while the
  // unchanged stops are still written once.
  EXPECT_EQ(Count(doc.Encode(0, doc.GetLength()), alignment), 3u);
  EXPECT_EQ(Count(doc.Encode(0, doc.GetLength()), stops), 1u);
  // Sizes are cut to 16 bits and written only where they change.
  EXPECT_EQ(Count(doc.Encode(0, doc.GetLength()), Bytes({16, 32})), 1u);
}

TEST(FmtTextEncoding, TheWholeTextSurvivesItsStoredForm) {
  CFmtTextDoc doc(kSize, 100);
  MakeRich(doc);
  const std::string bytes = doc.Encode(0, doc.GetLength());
  // The 16 in the text is doubled, which tells it from a 16 that begins a code.
  EXPECT_EQ(Count(bytes, Bytes({16, 16})), 1u);

  CFmtTextDoc copy(kSize, 100);
  copy.SelectAll();
  copy.InsertEncoded(bytes);
  EXPECT_EQ(Text(copy), Text(doc));
  EXPECT_EQ(copy.Encode(0, copy.GetLength()), bytes);
  EXPECT_EQ(copy.GetTabWidth(), 70);
  EXPECT_EQ(copy.GetWrapWidth(), 500);
  EXPECT_TRUE(copy.IsShrinkToFit());
  copy.SetSelection(0, 1, false);
  EXPECT_TRUE(copy.IsBold());
  EXPECT_EQ(copy.GetFontSize(), 30);
  EXPECT_EQ(copy.GetAlignment(), 2);
  EXPECT_EQ(copy.GetHeight(), doc.GetHeight());
}

// Pasted paragraphs bring their own alignment; the paragraph they were pasted
// into keeps its own for what follows them.
TEST(FmtTextEncoding, PastedParagraphsLeaveTheRestOfTheirParagraphAlone) {
  CFmtTextDoc title(kSize, 100);
  title.InsertText(L"Title");
  title.SelectAll();
  title.SetAlignment(1);
  const struct {
    const char* what;
    int32_t end;  // of the copied part of "Title\r\n"
    int32_t firstAlignment, secondAlignment;
  } cases[] = {
      {"a whole paragraph", 6, 1, 0},
      // Without its paragraph end the text joins the paragraph it goes into.
      {"part of a paragraph", 3, 0, 0},
  };
  // The title is 6 long with its paragraph end. Copying 0 to 6 brings a paragraph with alignment 1
  // and moves the body to 6. Copying 0 to 3 brings "Tit", which joins the body at alignment 0, so
  // the second check, at 3, is still in the same paragraph.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = title.Encode(0, c.end);
    CFmtTextDoc body(kSize, 100);
    body.InsertText(L"Body text\r\nMore");
    body.MoveCaret(0, false, false);
    body.InsertEncoded(bytes);
    body.SetSelection(0, 0, false);
    EXPECT_EQ(body.GetAlignment(), c.firstAlignment);
    const int32_t bodyStart = c.end == 6 ? 6 : 3;
    body.SetSelection(bodyStart, bodyStart, false);
    EXPECT_EQ(body.GetAlignment(), c.secondAlignment);
  }
}

TEST(FmtTextEncoding, OptionsApplyOnlyWhenTheWholeTextIsReplaced) {
  CFmtTextDoc source(kSize, 100);
  MakeRich(source);
  const std::string bytes = source.Encode(0, source.GetLength());
  struct Case {
    int32_t start, end;
    bool applied;
  };
  // Everything, everything but the final paragraph end, and a part.
  const Case cases[] = {{0, 4, true}, {0, 3, true}, {1, 4, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, L"xyz");
    doc.SetSelection(c.start, c.end, false);
    doc.InsertEncoded(bytes);
    // 70, 500 and shrinking come from MakeRich; 100, 0 and false are what the document had before.
    EXPECT_EQ(doc.GetTabWidth(), c.applied ? 70 : 100);
    EXPECT_EQ(doc.GetWrapWidth(), c.applied ? 500 : 0);
    EXPECT_EQ(doc.IsShrinkToFit(), c.applied);
  }
}

TEST(FmtTextEncoding, PastingARangeAtTheEndAddsNoEmptyParagraph) {
  CFmtTextDoc source(kSize, 100);
  Fill(source, L"pq\nrs");
  const std::string tail = source.Encode(3, source.GetLength());
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"ab\ncd");
  doc.SetSelection(3, doc.GetLength(), false);
  // Both the copied range and the replaced one include a final paragraph end, yet one remains. The
  // caret stops in front of it, at 5.
  doc.InsertEncoded(tail);
  EXPECT_EQ(Text(doc), L"ab\r\nrs\r\n");
  EXPECT_EQ(doc.GetCaret(), 5);
  // Inside the text the copied paragraph end stays.
  doc.SetSelection(0, 0, false);
  doc.InsertEncoded(tail);
  EXPECT_EQ(Text(doc), L"rs\r\nab\r\nrs\r\n");
}

TEST(FmtTextEncoding, DamagedTextInsertsWhatItCanAndNeverMore) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  const Case cases[] = {
      // An unknown code stops the reading; what came before stays.
      {Bytes({0, 'a', 'b', 16, 99, 'c'}), L"ab\r\n"},
      {Bytes({0, 'a', 16}), L"a\r\n"},
      {Bytes({0, 16, 32}), L"\r\n"},
      {Bytes({0, 16, 49, 5, 0}), L"\r\n"},
      {Bytes({0}), L"\r\n"},
      {"", L"\r\n"},
      // A record end ends the data.
      {Bytes({0, 'a', 31, 'b'}), L"a\r\n"},
      // Three-byte units cut short take zeros.
      {Bytes({0, 'a', 0xF0}), std::wstring(L"a") + wchar_t(0) + L"\r\n"},
      // Zero and negative sizes and tab widths lay out without failing.
      {Bytes({0, 16, 64, 0, 0, 16, 32, 0, 0x80, 'a', '\t', 'b', 16, 48, 0x7F, 10, 'c'}), L"a\tb\r\nc\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    CFmtTextDoc doc(kSize, 100);
    // With everything replaced, the result is what the bytes yield plus the final paragraph end.
    doc.SelectAll();
    doc.InsertEncoded(c.bytes);
    EXPECT_EQ(Text(doc), c.text);
    EXPECT_EQ(doc.GetCharAt(doc.GetLength() - 1), 10);
    bool atLineEnd = false;
    // The results are ignored; what counts is that a far-off point and the caret can be worked out
    // on such sizes.
    doc.PositionFromPoint(1000, 1000, atLineEnd);
    doc.GetCaretRect();
  }
}

// Each row: an edit of "ab" with the caret at its end, and the text one undo
// brings back; redo then restores the edit exactly.
TEST(FmtTextUndo, Steps) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so an edit can work on its
    // argument alone.
    void (*edit)(CFmtTextDoc&);
    std::wstring afterUndo;
  };
  const Case cases[] = {
      {"typing is one step",
       [](CFmtTextDoc& d) {
         for (wchar_t c : std::wstring(L"hello")) d.TypeChar(uint16_t(c));
       },
       L"ab\r\n"},
      {"a caret move ends the step",
       [](CFmtTextDoc& d) {
         d.TypeChar('x');
         d.SetSelection(0, 0, false);
         d.TypeChar('y');
       },
       L"abx\r\n"},
      {"forward deletes at one place are one step",
       [](CFmtTextDoc& d) {
         d.SetSelection(0, 0, false);
         for (int i = 0; i < 2; ++i) {
           // Both deletions start at 0, which joins them. The backspaces further down start at 1
           // and then at 0, and stay separate steps.
           d.SetSelection(0, 1, false);
           d.DeleteSelection();
         }
       },
       L"ab\r\n"},
      {"each backspace is a step",
       [](CFmtTextDoc& d) {
         for (int i = 0; i < 2; ++i) {
           const int32_t caret = d.GetCaret();
           d.SetSelection(caret - 1, caret, false);
           d.DeleteSelection();
         }
       },
       L"a\r\n"},
      {"a format change after typing is its own step",
       [](CFmtTextDoc& d) {
         d.TypeChar('x');
         d.SetAlignment(2);
       },
       L"abx\r\n"},
      {"an insertion is one step",
       [](CFmtTextDoc& d) {
         d.TypeChar('x');
         d.InsertText(L"p\nq");
       },
       L"abx\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFmtTextDoc doc(kSize, 100);
    Fill(doc, L"ab");
    // Switched on after the fill, so the starting text itself can't be undone.
    doc.EnableUndo(true);
    doc.SetSelection(2, 2, false);
    c.edit(doc);
    const std::wstring edited = Text(doc);
    const std::string editedBytes = doc.Encode(0, doc.GetLength());
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
    doc.UndoRedo(false);
    EXPECT_EQ(Text(doc), c.afterUndo);
    // One undo uses up the history even where the edit made two steps, because just the last step
    // is kept: after "x", a caret move and "y", the "x" can no longer be undone.
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_TRUE(doc.CanRedo());
    doc.UndoRedo(true);
    EXPECT_EQ(Text(doc), edited);
    // The bytes catch what the text can't show, as in the alignment case, where the text is "abx"
    // before and after the undo.
    EXPECT_EQ(doc.Encode(0, doc.GetLength()), editedBytes);
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());
  }
}

TEST(FmtTextUndo, UndoRestoresFormatsOptionsAndTheCaret) {
  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"abc");
  doc.EnableUndo(true);
  doc.SetSelection(1, 1, false);
  doc.TypeChar('x');
  doc.SelectAll();
  // The typing and the width change are separate steps, so the undo takes back the width and
  // leaves the "x".
  doc.SetWrapWidth(40);
  doc.UndoRedo(false);
  EXPECT_EQ(doc.GetWrapWidth(), 0);
  // The caret of the select-all, before the final paragraph end.
  EXPECT_EQ(doc.GetSelectionStart(), 4);
  EXPECT_EQ(doc.GetSelectionEnd(), 4);
  EXPECT_EQ(Text(doc), L"axbc\r\n");
  // A new edit after an undo starts a new step.
  doc.SetSelection(4, 4, false);
  doc.TypeChar('y');
  // The new edit discards the width change that was waiting for a redo.
  EXPECT_FALSE(doc.CanRedo());
  doc.UndoRedo(false);
  EXPECT_EQ(Text(doc), L"axbc\r\n");
  EXPECT_EQ(doc.GetCaret(), 4);
}

TEST(FmtTextUndo, NothingIsKeptWhileUndoIsOff) {
  CFmtTextDoc doc(kSize, 100);
  doc.TypeChar('a');
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
  doc.UndoRedo(false);
  EXPECT_EQ(Text(doc), L"a\r\n");

  doc.EnableUndo(true);
  EXPECT_FALSE(doc.CanUndo());
  doc.TypeChar('b');
  EXPECT_TRUE(doc.CanUndo());
  doc.EnableUndo(false);
  // Switching undo off drops the kept step, so the undo after switching it on again changes
  // nothing and the "b" stays.
  EXPECT_FALSE(doc.CanUndo());
  doc.EnableUndo(true);
  doc.UndoRedo(false);
  EXPECT_EQ(Text(doc), L"ab\r\n");
}

TEST(FmtTextClipboard, CopiedTextPastesWithItsFormats) {
  CFmtTextDoc source(kSize, 100);
  MakeRich(source);
  // Covers "ab" without a paragraph end, so the paste joins the paragraph of "xy". The "a" is bold
  // at size 30.
  source.SetSelection(0, 2, false);
  source.CopyToClipboard();
  EXPECT_TRUE(source.CanPaste());

  CFmtTextDoc doc(kSize, 100);
  Fill(doc, L"xy");
  doc.SetSelection(1, 1, false);
  doc.PasteFromClipboard();
  EXPECT_EQ(Text(doc), L"xaby\r\n");
  doc.SetSelection(1, 2, false);
  EXPECT_TRUE(doc.IsBold());
  EXPECT_EQ(doc.GetFontSize(), 30);
  // A partial paste keeps the document's options.
  EXPECT_EQ(doc.GetWrapWidth(), 0);
}

}  // namespace
