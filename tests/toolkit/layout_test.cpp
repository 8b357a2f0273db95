#include "toolkit/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/gui_metrics.h"

namespace {
// A control of fixed constraints without a window.
class CBox : public CControl {
 public:
  CBox(int32_t minW, int32_t prefW, int32_t maxW, int32_t minH, int32_t prefH, int32_t maxH) {
    SetWidthConstraints(minW, prefW, maxW);
    SetHeightConstraints(minH, prefH, maxH);
  }
  CBox(int32_t width, int32_t height) : CBox(width, width, width, height, height, height) {}
  void Create(CControlWindow&) override {}
};

// Wraps like text: as wide as it is offered, and as high as its area needs.
class CWrapping : public CControl {
 public:
  bool IsSizeDependent() override { return true; }
  void Measure(int32_t width, int32_t height) override {
    offeredWidth = width;
    offeredHeight = height;
    const int32_t lines = width > 0 ? (3000 + width - 1) / width : 1;
    SetWidthConstraints(10, width, 0);
    SetHeightConstraints(lines * 10, lines * 10, lines * 10);
  }
  void Create(CControlWindow&) override {}
  int32_t offeredWidth = -1;
  int32_t offeredHeight = -1;
};

struct CLine {
  int32_t minimum, preferred, maximum, stretch;
};

std::vector<int32_t> Share(const std::vector<CLine>& lines, int32_t length) {
  std::vector<CLayoutRecord> records;
  for (const CLine& line : lines) {
    CLayoutRecord record;
    record.minimum = line.minimum;
    record.preferred = line.preferred;
    record.maximum = line.maximum;
    record.stretch = line.stretch;
    record.hasCells = true;
    records.push_back(record);
  }
  ShareLength(records, length);
  std::vector<int32_t> sizes;
  for (const CLayoutRecord& record : records) sizes.push_back(record.assigned);
  return sizes;
}
}  // namespace

TEST(Layout, SharingALength) {
  const struct {
    const char* name;
    std::vector<CLine> lines;
    int32_t length;
    std::vector<int32_t> sizes;
  } cases[] = {
      {"by stretch weight", {{0, 10, 0, 0}, {0, 20, 0, 1}, {0, 30, 0, 1}}, 80, {10, 30, 40}},
      {"by preference without stretch", {{0, 10, 0, 0}, {0, 30, 0, 0}}, 80, {20, 60}},
      {"evenly without either", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, 10, {3, 3, 4}},
      {"the last takes the remainder", {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}, 11, {3, 4, 4}},
      {"a maximum fixes a line and the rest is shared again",
       {{0, 10, 0, 1}, {0, 10, 15, 1}, {0, 10, 0, 1}},
       60,
       {22, 15, 23}},
      {"shrinking by preference", {{20, 30, 0, 0}, {10, 30, 0, 0}}, 40, {20, 20}},
      {"shrinking stops at the minima", {{20, 30, 0, 0}, {10, 30, 0, 0}}, 30, {20, 10}},
      {"below every minimum", {{20, 30, 0, 0}, {10, 30, 0, 0}}, 0, {20, 10}},
      {"the exact length changes nothing", {{0, 10, 0, 1}, {0, 20, 0, 1}}, 30, {10, 20}},
      {"no lines", {}, 50, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Share(c.lines, c.length), c.sizes);
  }
}

TEST(Layout, AGridOfStretchCellsIsEmptyUnboundedAndStretchable) {
  CGridLayout grid(3, 2);
  grid.ComputeSize();
  EXPECT_EQ(grid.GetWidth().minimum, 0);
  EXPECT_EQ(grid.GetWidth().preferred, 0);
  EXPECT_EQ(grid.GetWidth().maximum, 0);
  EXPECT_GT(grid.GetWidth().stretch, 0);
  EXPECT_GT(grid.GetHeight().stretch, 0);
  EXPECT_EQ(grid.GetCell(2, 1), &SpacerStretch);
  EXPECT_EQ(grid.GetCell(3, 0), nullptr);
}

TEST(Layout, GridConstraintsAddUpPerColumnAndRow) {
  CBox a(10, 40, 60, 5, 20, 30);
  CBox b(20, 30, 50, 8, 8, 8);
  CBox c(5, 70, 0, 10, 12, 0);  // unbounded
  CGridLayout grid(2, 2);
  grid.SetCell(0, 0, &a);
  grid.SetCell(0, 1, &b);
  grid.SetCell(1, 1, &c);
  grid.ComputeSize();
  // Column 0: min 20, max 50, preferred 40; column 1: c and a stretch spacer.
  EXPECT_EQ(grid.GetColumns()[0].minimum, 20);
  EXPECT_EQ(grid.GetColumns()[0].preferred, 40);
  EXPECT_EQ(grid.GetColumns()[0].maximum, 50);
  EXPECT_EQ(grid.GetColumns()[0].stretch, 0);
  EXPECT_EQ(grid.GetWidth().minimum, 25);
  EXPECT_EQ(grid.GetWidth().preferred, 110);
  EXPECT_EQ(grid.GetWidth().maximum, 0);
  EXPECT_EQ(grid.GetWidth().stretch, 0);
  // Row 1: b (8 fixed) and c (10 to 12): the preference 12 is lowered to
  // the maximum 8 even though the minimum is 10.
  EXPECT_EQ(grid.GetRows()[1].minimum, 10);
  EXPECT_EQ(grid.GetRows()[1].maximum, 8);
  EXPECT_EQ(grid.GetRows()[1].preferred, 8);
  EXPECT_EQ(grid.GetHeight().preferred, 28);
  EXPECT_EQ(grid.GetHeight().maximum, 38);
}

TEST(Layout, ALineWithOneFixedCellDoesNotStretch) {
  CBox fixed(50, 20);
  CGridLayout grid(2, 2);
  grid.SetCell(0, 0, &fixed);  // column 0 also holds a stretch spacer
  grid.ComputeSize();
  grid.SetRect(CRect(0, 0, 200, 100));
  EXPECT_EQ(grid.GetColumns()[0].assigned, 50);
  EXPECT_EQ(grid.GetColumns()[1].assigned, 150);
  EXPECT_EQ(grid.GetRows()[0].assigned, 20);
  EXPECT_EQ(grid.GetRows()[1].assigned, 80);
  EXPECT_EQ(fixed.GetRect(), CRect(0, 0, 50, 20));
}

TEST(Layout, CellsArePlacedRowByRowAndCentredVertically) {
  CBox a(30, 30, 30, 10, 10, 0);
  CBox b(0, 0, 0, 0, 0, 0);  // stretches both ways
  CBox c(20, 20, 20, 30, 30, 30);
  CGridLayout grid(2, 2);
  grid.SetCell(0, 0, &a);
  grid.SetCell(1, 0, &b);
  grid.SetCell(0, 1, &c);
  grid.ComputeSize();
  grid.SetRect(CRect(100, 50, 200, 110));
  // Column 0 is 30 wide (fixed), column 1 stretches. No row stretches, so
  // the 20 left over goes by preference 10 : 30; row 1 passes its maximum
  // 30, and row 0 then takes all of it.
  EXPECT_EQ(grid.GetRows()[0].assigned, 30);
  EXPECT_EQ(grid.GetRows()[1].assigned, 30);
  EXPECT_EQ(a.GetRect(), CRect(100, 60, 130, 70));
  EXPECT_EQ(b.GetRect(), CRect(130, 50, 200, 80));
  EXPECT_EQ(c.GetRect(), CRect(100, 80, 130, 110));  // cells fill their column
  EXPECT_EQ(grid.GetRect(), CRect(100, 50, 200, 110));
  EXPECT_EQ(grid.GetWidth().preferred, 100);
}

TEST(Layout, TheSizeDependentCellGetsTheRoomTheOthersLeave) {
  CBox label(100, 100, 100, 20, 20, 0);
  CWrapping text;
  CGridLayout grid(2, 1);
  grid.SetCell(0, 0, &label);
  grid.SetCell(1, 0, &text);
  EXPECT_TRUE(grid.IsSizeDependent());
  grid.Measure(400, 500);
  EXPECT_EQ(text.offeredWidth, 300);
  EXPECT_EQ(text.offeredHeight, 500);
  EXPECT_EQ(grid.GetWidth().preferred, 400);
  EXPECT_EQ(grid.GetHeight().preferred, 100);  // 10 lines of 300

  // A bounded cell in the dependent column limits the room.
  CBox cap(10, 10, 120, 5, 5, 5);
  CGridLayout column(2, 2);
  column.SetCell(0, 0, &label);
  column.SetCell(1, 0, &text);
  column.SetCell(1, 1, &cap);
  column.Measure(400, 500);
  EXPECT_EQ(text.offeredWidth, 120);
  EXPECT_EQ(text.offeredHeight, 495);
  EXPECT_EQ(column.GetColumns()[1].preferred, 120);

  // A bounded cell in the dependent row limits its height the same way.
  CBox low(100, 20);
  CGridLayout row(2, 1);
  row.SetCell(0, 0, &low);
  row.SetCell(1, 0, &text);
  row.Measure(400, 500);
  EXPECT_EQ(text.offeredHeight, 20);
}

TEST(Layout, ClampTakesTheAreaWithinTheLimits) {
  CBox box(20, 50, 100, 10, 30, 0);
  const struct {
    int32_t width, height;
    bool grow;
    CPoint size;
  } cases[] = {
      {10, 5, false, {20, 10}},    // below the minima
      {200, 200, false, {100, 30}},  // width at its maximum; height preferred
      {80, 40, false, {50, 30}},
      {80, 40, true, {80, 40}},
      {40, 20, false, {40, 20}},  // less than preferred
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(box.Clamp(c.width, c.height, c.grow), c.size);
  }
}

TEST(Layout, SpacersAreConvertedFromDialogUnits) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  EXPECT_EQ(SpacerH4To7.GetWidth().minimum, metrics.DluXToPixels(4));
  EXPECT_EQ(SpacerH4To7.GetWidth().preferred, metrics.DluXToPixels(7));
  EXPECT_EQ(SpacerH4To7.GetWidth().maximum, metrics.DluXToPixels(7));
  EXPECT_EQ(SpacerH4To7.GetWidth().stretch, 0);
  EXPECT_EQ(SpacerH4To7.GetHeight().stretch, 1);
  EXPECT_EQ(SpacerV7.GetHeight().preferred, metrics.DluYToPixels(7));
  EXPECT_EQ(SpacerH7To14.GetWidth().preferred, metrics.DluXToPixels(14));
}

namespace {
// A dialog layout around a 200 x 100 content with n buttons of 50 x 20.
struct CDialogFixture {
  CDialogFixture(int32_t n, bool row) : layout(n, row) {
    for (int32_t k = 0; k < n; ++k) layout.SetButton(k, &buttons[k]);
    layout.SetContent(&content);
    layout.ComputeSize();
  }
  // Prefers 200 but may shrink to 10, so the buttons can be squeezed.
  CBox content{10, 200, 200, 100, 100, 100};
  CBox buttons[3] = {{50, 20}, {50, 20}, {50, 20}};
  CDialogLayout layout;
};
}  // namespace

TEST(Layout, ADialogCentresOneButtonAndRightAlignsSeveral) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  const int32_t h7 = metrics.DluXToPixels(7);
  const int32_t v7 = metrics.DluYToPixels(7);
  const int32_t h4 = metrics.DluXToPixels(4);
  for (int32_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    CDialogFixture dialog(n, true);
    const int32_t width = dialog.layout.GetWidth().preferred;
    const int32_t height = dialog.layout.GetHeight().preferred;
    EXPECT_EQ(height, v7 + 100 + v7 + 20 + v7);
    dialog.layout.SetRect(CRect(0, 0, width, height));
    EXPECT_EQ(dialog.content.GetRect(), CRect(h7, v7, h7 + 200, v7 + 100));
    const int32_t top = v7 + 100 + v7;
    if (n == 1) {
      EXPECT_EQ(dialog.buttons[0].GetRect(), CRect(h7 + 75, top, h7 + 125, top + 20));
      continue;
    }
    // Right-aligned with 7 dialog units between them at the preferred size.
    for (int32_t k = 0; k < n; ++k) {
      const int32_t right = h7 + 200 - (n - 1 - k) * (50 + h7);
      EXPECT_EQ(dialog.buttons[k].GetRect(), CRect(right - 50, top, right, top + 20));
    }
    // Squeezed, the gaps shrink to 4 dialog units and no further.
    const int32_t narrow = 2 * h7 + n * 50 + (n - 1) * h4;
    dialog.layout.SetRect(CRect(0, 0, narrow, height));
    EXPECT_EQ(dialog.buttons[n - 1].GetRect().right, narrow - h7);
    EXPECT_EQ(dialog.buttons[1].GetRect().left - dialog.buttons[0].GetRect().right, h4);
  }
}

TEST(Layout, ADialogWithAButtonColumnStacksThemAtTheTopRight) {
  const CGuiMetrics& metrics = GetGuiMetrics();
  const int32_t h7 = metrics.DluXToPixels(7);
  const int32_t v7 = metrics.DluYToPixels(7);
  const int32_t gap = metrics.DluYToPixels(7);
  CDialogFixture dialog(3, false);
  EXPECT_EQ(dialog.layout.GetWidth().preferred, h7 + 200 + h7 + 50 + h7);
  dialog.layout.SetRect(CRect(0, 0, dialog.layout.GetWidth().preferred, dialog.layout.GetHeight().preferred));
  const int32_t left = h7 + 200 + h7;
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t top = v7 + k * (20 + gap);
    EXPECT_EQ(dialog.buttons[k].GetRect(), CRect(left, top, left + 50, top + 20));
  }
}

TEST(Layout, AnUnsetButtonPlaceStaysStretchable) {
  CBox content(200, 100);
  CBox ok(50, 20);
  CDialogLayout layout(2, true);
  layout.SetButton(0, &ok);
  layout.SetButton(5, &ok);  // out of range: ignored
  layout.SetContent(&content);
  layout.ComputeSize();
  layout.SetRect(CRect(0, 0, layout.GetWidth().preferred, layout.GetHeight().preferred));
  // The empty second place sits right of OK, so OK stands a gap left of the
  // right margin... and no further than the content's right edge.
  EXPECT_LE(ok.GetRect().right, GetGuiMetrics().DluXToPixels(7) + 200);
  EXPECT_GT(ok.GetRect().left, GetGuiMetrics().DluXToPixels(7));
}
