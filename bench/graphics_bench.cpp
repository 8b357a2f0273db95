// One synthetic course-like scene of 2,000 paths (polylines, curves and
// filled outlines, dashed strokes and 500 texts on opaque boxes) drawn
// through our bounds surface, through our PostScript surface into memory,
// and through cairo's PostScript surface in EPS mode as the peer.
// Pairs are named NAME/ours and NAME/peer (see scripts/bench).
#include <benchmark/benchmark.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/bounds_graphics.h"
#include "core/eps_graphics.h"

namespace {

// A random scene is built once, on first use, and every benchmark here draws that same list in
// full on each pass. DrawScene sends the items to a CGraphics, so the bounds and PostScript
// surfaces get identical calls, while DrawSceneCairo translates the items by hand into cairo
// calls. A change to how one of the two draws an item has to be mirrored in the other, or the
// eps_scene pair stops comparing equal work. Each benchmark calls Scene() before its loop, which
// keeps the building out of the timing.
constexpr int32_t kWidth = 7200, kHeight = 4800, kUnitsPerInch = 1536;
constexpr int kPaths = 2000, kTexts = 500;

struct CSceneItem {
  // Scene() casts i % 4 straight to this enum, so the order matters: 0 to 2 must stay the path
  // kinds and 3 the text.
  enum Kind { kPolyline, kCurve, kOutline, kText } kind;
  // Polyline points, or the start and three points per curve.
  std::vector<CPoint> points;
  int32_t penWidth;
  int32_t dashStyle;
  CColor pen, fill;
  std::wstring text;
  int32_t fontSize;
};

// The fixed seed gives the same scene on every run of one build. Adding, dropping or reordering a
// pick() shifts all the values drawn after it, so timings and byte counts from before such a
// change no longer compare.
const std::vector<CSceneItem>& Scene() {
  static const std::vector<CSceneItem> scene = [] {
    std::mt19937 random(1111);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // A random step from p, clamped to the scene, so that a chain of points wanders without
    // leaving it.
    auto near = [&](CPoint p, int spread) {
      return CPoint(std::clamp(p.x + pick(-spread, spread), 0, kWidth),
                    std::clamp(p.y + pick(-spread, spread), 0, kHeight));
    };
    auto colour = [&] {
      const uint8_t levels[] = {0, 64, 128, 192, 255};
      return CColor(levels[pick(0, 4)], levels[pick(0, 4)], levels[pick(0, 4)]);
    };
    const wchar_t* texts[] = {L"1", L"12", L"Start", L"Finish", L"Weave 12", L"\u00e9cart 3",
                              L"A-frame", L"Tunnel 9 \u20ac", L"Judge: Kim (UKC)"};
    std::vector<CSceneItem> items;
    for (int i = 0; i < kPaths; i++) {
      CSceneItem item{};
      const CPoint at(pick(0, kWidth), pick(0, kHeight));
      item.pen = colour();
      item.fill = colour();
      item.penWidth = pick(0, 12) * 2;
      if (i % 4 == 3) {
        item.kind = CSceneItem::kText;
        item.points.push_back(at);
        item.text = texts[pick(0, 8)];
        item.fontSize = pick(60, 240);
      } else {
        // Lines, curves and filled outlines in turn; half the lines and
        // curves dashed.
        item.kind = static_cast<CSceneItem::Kind>(i % 4);
        // Of each eight items, number 0 (a polyline) and 1 (a curve) are dashed, while 4 and 5
        // stay solid. Number 2 is an outline, which the first test keeps solid.
        item.dashStyle = item.kind != CSceneItem::kOutline && i % 8 < 3 ? pick(1, 2) : 0;
        item.points.push_back(at);
        // A curve takes points in threes after its start, so two curves make 7 points in all.
        const int count = item.kind == CSceneItem::kPolyline ? pick(1, 5) : 3 * pick(1, 3);
        for (int n = 0; n < count; n++) item.points.push_back(near(item.points.back(), 400));
      }
      items.push_back(item);
    }
    return items;
  }();
  return scene;
}

void DrawScene(CGraphics& g) {
  for (const CSceneItem& item : Scene()) {
    g.penColor = item.pen;
    g.fillColor = item.fill;
    if (item.kind == CSceneItem::kText) {
      g.font = CTextFont(item.fontSize, item.fontSize > 150);
      // Gives 0, 1 or 2, spreading the texts over three alignments without a further random draw.
      g.textAlignH = item.fontSize % 3;
      g.DrawText(item.text, item.points[0].x, item.points[0].y);
      continue;
    }
    g.SetPenWidth(item.penWidth);
    g.dashStyle = item.dashStyle;
    if (item.kind == CSceneItem::kOutline)
      g.BeginPath(true, true);
    else
      g.BeginStrokePath();
    g.MoveTo(item.points[0].x, item.points[0].y);
    const std::vector<CPoint>& p = item.points;
    if (item.kind == CSceneItem::kPolyline) {
      for (size_t n = 1; n < p.size(); n++) g.LineTo(p[n].x, p[n].y);
    } else {
      // With 7 points, n is 1 and then 4, and the loop ends at 7 because 9 is past the last index.
      for (size_t n = 1; n + 2 < p.size(); n += 3)
        g.CurveTo(p[n].x, p[n].y, p[n + 1].x, p[n + 1].y, p[n + 2].x, p[n + 2].y);
    }
    g.EndPath();
  }
}

void CountPaths(benchmark::State& state) {
  // The rate multiplies the per-pass count by the iterations and divides by the time, so passes of
  // 10 ms report 200,000 paths a second.
  state.counters["paths_per_second"] =
      benchmark::Counter(double(kPaths), benchmark::Counter::kIsIterationInvariantRate);
}

void BoundsScene(benchmark::State& state) {
  Scene();
  for (auto _ : state) {
    CBoundsGraphics bounds;
    DrawScene(bounds);
    benchmark::DoNotOptimize(bounds.extent);
  }
  CountPaths(state);
}

void EpsScene_Ours(benchmark::State& state) {
  Scene();
  std::string out;
  for (auto _ : state) {
    out.clear();
    CEPSGraphics eps(out, 0, 0, kWidth, kHeight, kUnitsPerInch, 20);
    DrawScene(eps);
    eps.WriteTrailer();
    benchmark::DoNotOptimize(out.data());
  }
  CountPaths(state);
  // The string is cleared at the start of each pass, so this is the size of the last drawing, not
  // a sum over passes.
  state.counters["bytes_written"] = double(out.size());
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, const CColor& c) {
  cairo_set_source_rgb(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0);
}

// The same scene in cairo's terms: course units scaled to points, dashes
// of the unit our surface uses, and text on its opaque box sized by the
// same metrics.
void DrawSceneCairo(cairo_t* cr) {
  // At 1536 units an inch, one unit is 0.046875 points, and the width of 7200 becomes 337.5
  // points, as the surface is sized in EpsScene_Peer.
  const double points = 72.0 / kUnitsPerInch;
  cairo_scale(cr, points, points);
  for (const CSceneItem& item : Scene()) {
    const std::vector<CPoint>& p = item.points;
    if (item.kind == CSceneItem::kText) {
      const CTextFont font(item.fontSize, item.fontSize > 150);
      const int32_t width = font.GetTextWidth(item.text);
      // Remainder 0 puts the left edge at the point, 1 centres the text on it and 2 ends the text
      // there.
      const int32_t left = p[0].x - (item.fontSize % 3) * width / 2;
      SetColour(cr, item.fill);
      cairo_rectangle(cr, left, p[0].y, width, font.GetHeight());
      cairo_fill(cr);
      std::string utf8;
      // cairo_show_text takes UTF-8. U+00E9 becomes C3 A9 and U+20AC becomes E2 82 AC; three bytes
      // are the longest form written, which covers the scene's texts.
      for (wchar_t c : item.text) {
        if (c < 0x80) {
          utf8 += char(c);
        } else if (c < 0x800) {
          utf8 += char(0xC0 | (c >> 6));
          utf8 += char(0x80 | (c & 0x3F));
        } else {
          utf8 += char(0xE0 | (c >> 12));
          utf8 += char(0x80 | ((c >> 6) & 0x3F));
          utf8 += char(0x80 | (c & 0x3F));
        }
      }
      cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL,
                             font.IsBold() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_set_font_size(cr, item.fontSize);
      SetColour(cr, CColor(0, 0, 0));
      // The point is the top of the box, but cairo places text by its baseline, hence the ascent.
      cairo_move_to(cr, left, p[0].y + font.GetAscent());
      cairo_show_text(cr, utf8.c_str());
      continue;
    }
    cairo_set_line_width(cr, std::max(1, item.penWidth));
    // A pen of 2 gives a unit of 12, so style 2 draws 24 on and 12 off, and style 1 draws 12 and
    // 12. Pens of 0 still get a unit of 6.
    const double unit = std::max(6, 6 * item.penWidth);
    const double dashes[] = {(item.dashStyle == 2 ? 2 : 1) * unit, unit};
    // Set for every path because the context keeps its dashes; a count of 0 turns them off again
    // after a dashed item.
    cairo_set_dash(cr, dashes, item.dashStyle ? 2 : 0, 0);
    cairo_move_to(cr, p[0].x, p[0].y);
    if (item.kind == CSceneItem::kPolyline) {
      for (size_t n = 1; n < p.size(); n++) cairo_line_to(cr, p[n].x, p[n].y);
    } else {
      for (size_t n = 1; n + 2 < p.size(); n += 3)
        cairo_curve_to(cr, p[n].x, p[n].y, p[n + 1].x, p[n + 1].y, p[n + 2].x, p[n + 2].y);
    }
    if (item.kind == CSceneItem::kOutline) {
      cairo_close_path(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      SetColour(cr, item.fill);
      // Keeps the path for the stroke below, which then clears it for the next item.
      cairo_fill_preserve(cr);
    }
    SetColour(cr, item.pen);
    cairo_stroke(cr);
  }
}

void EpsScene_Peer(benchmark::State& state) {
  Scene();
  std::string out;
  for (auto _ : state) {
    out.clear();
    cairo_surface_t* surface = cairo_ps_surface_create_for_stream(
        AppendToString, &out, kWidth * 72.0 / kUnitsPerInch, kHeight * 72.0 / kUnitsPerInch);
    // Has to come before any drawing on the surface.
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    DrawSceneCairo(cr);
    cairo_destroy(cr);
    // Finishing flushes what cairo still holds through AppendToString, so out is complete only
    // after this call.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(out.data());
  }
  CountPaths(state);
  state.counters["bytes_written"] = double(out.size());
}

}  // namespace

BENCHMARK(BoundsScene)->Name("bounds_scene")->Unit(benchmark::kMicrosecond);
BENCHMARK(EpsScene_Ours)->Name("eps_scene/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(EpsScene_Peer)->Name("eps_scene/peer")->Unit(benchmark::kMicrosecond);
