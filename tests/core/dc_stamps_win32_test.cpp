// The view's surface copies figures and texts it has drawn before: every
// copy must paint exactly what drawing paints, on any background.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/dc_graphics.h"
#include "tests/support/dib_picture_win32.h"

namespace {

constexpr int32_t kWidth = 320, kHeight = 240;

// Stripes of four colours, so that a copy touching a pixel it should leave
// shows.
void PaintBackground(CDibPicture& picture) {
  CDCGraphics g(picture.Dc(), false);
  g.SetDeviceBounds(CRect(0, 0, kWidth, kHeight));
  const CColor colours[] = {{255, 255, 255}, {255, 0, 0}, {0, 128, 255}, {30, 200, 90}};
  for (int32_t i = 0; i < 16; ++i) {
    g.fillColor = colours[i % 4];
    g.BeginPath(false, true);
    g.AddRectangle(CRect(i * 20, 0, i * 20 + 20, kHeight));
    g.EndPath();
  }
}

// A scene of figures and texts that repeat at other places: rings of a few
// sizes, many-sided polygons, curves open and closed, every pen width and
// colour the surface treats apart, texts small enough for their glyphs to
// leave their cells; some cross the clip or the top-left edge. They come in
// shapes of a few parts each, as a course draws them, most of them marked as
// one picture: some nested, some changing the clip half-way, one colour the
// very one a kept shape is first painted on to be told from its background.
void DrawScene(CGraphics& g, uint32_t seed) {
  std::mt19937 random(seed);
  const auto pick = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  const CColor colours[] = {{0, 0, 0}, {255, 255, 255}, {192, 192, 192}, {200, 30, 60},
                            {0x12, 0xF0, 0x5A}};
  g.SetDeviceBounds(CRect(0, 0, kWidth, kHeight));
  g.SetClip(CRect(10, 10, kWidth - 10, kHeight - 10));
  const wchar_t* const texts[] = {L"1", L"17", L"204", L"Wj", L"|f"};
  for (int32_t shape = 0; shape < 50; ++shape) {
    const int32_t marking = pick(0, 5);
    CAngle angle;
    angle.Set(pick(0, 3) * 90);
    // Half the pictures well inside the clip, where they can be copied.
    if (marking > 0 && pick(0, 1) == 0)
      g.SetPlacement(CPlacement(pick(40, kWidth - 40), pick(40, kHeight - 40), angle));
    else
      g.SetPlacement(CPlacement(pick(-30, kWidth + 10), pick(-30, kHeight + 10), angle));
    const int32_t parts = pick(1, 5);
    if (marking > 0) g.BeginPicture();
    if (marking == 1) g.BeginPicture();
    for (int32_t part = 0; part < parts; ++part) {
      if (marking == 2 && part == 1) g.SetClip(CRect(10, 10, kWidth - 10, kHeight - 10));
      const int32_t x = pick(-12, 12), y = pick(-12, 12);
      g.SetPenWidth(pick(1, 4) == 4 ? pick(2, 5) : 1);
      g.penColor = colours[pick(0, 4)];
      g.fillColor = colours[pick(0, 4)];
      g.fillMode = pick(0, 9) == 0 ? 1 : 0;
      const bool stroke = pick(0, 2) != 0;
      const bool fill = !stroke || pick(0, 1) == 0;
      switch (pick(0, 5)) {
        case 0:
        case 1:
          g.BeginPath(stroke, fill);
          g.AddCircle(x, y, 3 + 4 * pick(0, 3));
          g.EndPath();
          break;
        case 2: {
          // Twelve corners of a star.
          g.BeginPath(stroke, fill);
          const int32_t r = 6 + 6 * pick(0, 2);
          static const int32_t corners[12][2] = {{10, 0},  {4, 2},   {5, 9},   {0, 4},
                                                 {-5, 9},  {-4, 2},  {-10, 0}, {-4, -2},
                                                 {-5, -9}, {0, -4},  {5, -9},  {4, -2}};
          for (int32_t c = 0; c < 12; ++c) {
            const int32_t px = x + corners[c][0] * r / 10, py = y + corners[c][1] * r / 10;
            if (c == 0)
              g.MoveTo(px, py);
            else
              g.LineTo(px, py);
          }
          g.EndPath();
          break;
        }
        case 3:
          g.BeginStrokePath();
          g.MoveTo(x, y);
          g.CurveTo(x + 12, y - 20, x + 24, y + 20, x + 36, y);
          g.EndPath();
          break;
        case 4:
          g.BeginPath(stroke, fill);
          g.AddRectangle(CRect(x - 8, y - 3, x + 8, y + 3));
          g.EndPath();
          break;
        default:
          g.textColor = colours[pick(0, 4)];
          g.font = CTextFont(pick(0, 2) == 0 ? pick(4, 9) : 12, pick(0, 3) == 0);
          g.DrawText(texts[pick(0, 4)], x, y);
          break;
      }
    }
    if (marking == 1) g.EndPicture();
    if (marking > 0) g.EndPicture();
  }
  g.SetPlacement(CPlacement());
  // What waits to be copied as one picture is painted now.
  g.Flush();
}

TEST(DCStamps, CopiesPaintWhatDrawingPaints) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(testing::Message() << "scene " << seed);
    CDibPicture drawn(kWidth, kHeight), copied(kWidth, kHeight);
    ASSERT_TRUE(drawn.IsValid() && copied.IsValid());
    CDCGraphics plain(drawn.Dc(), false);
    CDCGraphics stamped(copied.Dc(), false);
    stamped.EnableStamps();
    // Seen once, then kept and copied, then copied again.
    for (int32_t pass = 0; pass < 3; ++pass) {
      SCOPED_TRACE(testing::Message() << "pass " << pass);
      PaintBackground(drawn);
      PaintBackground(copied);
      DrawScene(plain, seed);
      DrawScene(stamped, seed);
      // Even the unused top byte of each pixel.
      const std::vector<uint32_t> expected = drawn.Pixels(), actual = copied.Pixels();
      size_t differing = 0, first = 0;
      for (size_t i = expected.size(); i-- > 0;)
        if (expected[i] != actual[i]) ++differing, first = i;
      EXPECT_EQ(differing, 0u) << "first at " << first % kWidth << "," << first / kWidth;
    }
    EXPECT_GT(stamped.CountKeptStamps(), 20u);
    EXPECT_GT(stamped.CountKeptPictures(), 10u);
    EXPECT_EQ(plain.CountKeptStamps(), 0u);
  }
}

// Draws scene three times on a plain surface and on one that keeps
// pictures, on white or on the stripes, and expects the same pixels each
// time; returns how many shapes the second kept.
template <class Scene>
size_t CountKeptWhileDrawingAlike(int32_t width, int32_t height, bool striped,
                                  const Scene& scene) {
  CDibPicture drawn(width, height), copied(width, height);
  CDCGraphics plain(drawn.Dc(), false);
  CDCGraphics stamped(copied.Dc(), false);
  stamped.EnableStamps();
  for (int32_t pass = 0; pass < 3; ++pass) {
    if (striped) {
      PaintBackground(drawn);
      PaintBackground(copied);
    }
    scene(plain);
    scene(stamped);
    EXPECT_EQ(drawn.Pixels(), copied.Pixels()) << "pass " << pass;
  }
  return stamped.CountKeptPictures();
}

// Small numbers, laid out at a far zoom, whose glyphs leave their cells blend
// with what lies beneath: as shapes of their own they cannot be copied,
// inside a filled ring they can.
TEST(DCStamps, ShapesWithBlendingTextsAreDrawn) {
  constexpr int32_t kScale = 34;
  const auto scene = [](CGraphics& g) {
    g.SetDeviceBounds(CRect(0, 0, kWidth, kHeight));
    g.SetViewTransform(CViewTransform(CPoint(0, 0), CPoint(0, 0), 1, kScale));
    const wchar_t* const texts[] = {L"60", L"100", L"101", L"Wj", L"|f", L"T"};
    for (int32_t i = 0; i < 96; ++i) {
      g.SetPlacement(CPlacement((12 + (i % 12) * 25) * kScale, (12 + (i / 12) * 28) * kScale, CAngle()));
      g.BeginPicture();
      if (i % 2 == 1) {
        g.SetPenWidth(kScale);
        g.penColor = CColor(0, 0, 0);
        g.fillColor = CColor(255, 255, 255);
        g.BeginPath(true, true);
        g.AddCircle(0, 0, 11 * kScale);
        g.EndPath();
      }
      g.fillColor = CColor(255, 255, 255);
      g.textColor = CColor(0, 0, 0);
      g.textAlignH = 1;
      g.textAlignV = 4;
      g.font = CTextFont(110 + 7 * (i / 2), i % 4 == 0);
      g.DrawText(texts[i / 2 % 6], 0, 0);
      g.EndPicture();
    }
    g.Flush();
  };
  EXPECT_GT(CountKeptWhileDrawingAlike(kWidth, kHeight, true, scene), 30u);
}

// A wide pen's outline depends on where it lies: this curve, moved, comes
// out a pixel apart at some places, so it is always drawn; thin pens are kept.
TEST(DCStamps, WidePensAreDrawnWhereTheyLie) {
  constexpr int32_t kBigWidth = 1024, kBigHeight = 768;
  const auto scene = [](CGraphics& g) {
    g.SetDeviceBounds(CRect(0, 0, kBigWidth, kBigHeight));
    for (int32_t i = 0; i < 96; ++i) {
      g.SetPlacement(CPlacement(70 + (i % 12) * 79 + i / 12, 40 + (i / 12) * 89 + i % 7, CAngle()));
      if (i % 2 == 0) g.BeginPicture();
      g.SetPenWidth(i % 3 == 0 ? 1 : 5);
      g.penColor = CColor(200, 30, 60);
      g.BeginStrokePath();
      g.MoveTo(-18, 3);
      g.CurveTo(-35, 2, -28, 33, -54, -30);
      g.EndPath();
      if (i % 2 == 0) g.EndPicture();
    }
    g.Flush();
  };
  EXPECT_GT(CountKeptWhileDrawingAlike(kBigWidth, kBigHeight, false, scene), 0u);
}

// A dashed figure whose only line is too short to draw leaves GDI to close
// what it takes for the last figure; the shape's picture is painted first,
// and the path in hand must survive that.
TEST(DCStamps, AShapeThatClosesInGdiKeepsItsPath) {
  const auto scene = [](CGraphics& g) {
    g.SetDeviceBounds(CRect(0, 0, kWidth, kHeight));
    for (int32_t i = 0; i < 6; ++i) {
      g.SetPlacement(CPlacement(40 + i * 45, 120, CAngle()));
      g.BeginPicture();
      g.SetPenWidth(1);
      g.dashStyle = 0;
      g.fillColor = CColor(200, 30, 60);
      g.BeginPath(false, true);
      g.AddCircle(0, -40, 12);
      g.EndPath();
      g.dashStyle = 1;
      g.penColor = CColor(0, 0, 0);
      g.fillColor = CColor(0, 128, 255);
      g.BeginPath(true, true);
      g.MoveTo(-15, 0);
      g.LineTo(15, 0);
      g.LineTo(15, 30);
      g.MoveTo(-15, 40);
      g.LineTo(-15, 40);
      g.EndPath();
      g.dashStyle = 0;
      g.EndPicture();
    }
    g.Flush();
  };
  CountKeptWhileDrawingAlike(kWidth, kHeight, true, scene);
}

TEST(DCStamps, ForgottenPicturesAreDrawnAgainAndKeptAgain) {
  CDibPicture picture(kWidth, kHeight);
  ASSERT_TRUE(picture.IsValid());
  CDCGraphics g(picture.Dc(), false);
  g.EnableStamps();
  // A ring repeated within the scene is kept at its second place.
  DrawScene(g, 7);
  const size_t keptOnce = g.CountKeptStamps();
  DrawScene(g, 7);
  const size_t kept = g.CountKeptStamps();
  EXPECT_GT(kept, keptOnce);
  g.ForgetStamps();
  EXPECT_EQ(g.CountKeptStamps(), 0u);
  DrawScene(g, 7);
  DrawScene(g, 7);
  EXPECT_EQ(g.CountKeptStamps(), kept);
}

TEST(DCStamps, MetafilesNeverKeepPictures) {
  const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  {
    CDCGraphics g(dc, false);
    g.EnableStamps();
    DrawScene(g, 1);
    DrawScene(g, 1);
    EXPECT_EQ(g.CountKeptStamps(), 0u);
  }
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

}  // namespace
