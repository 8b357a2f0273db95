// The course view keeps its picture between paints and redraws only what
// was invalidated: after every kind of change the window must show what a
// full redraw shows, pixel for pixel.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <functional>
#include <vector>

#include "app/course_window.h"
#include "core/settings.h"
#include "model/course.h"
#include "model/dog_path.h"
#include "tests/app/course_window_fixture.h"
#include "tests/support/dib_picture_win32.h"

using namespace course_window_test;

namespace {

constexpr int32_t kAFrameTool = 2444;
constexpr int32_t kJumpTool = 2476;
constexpr int32_t kTunnelTool = 2512;
constexpr int32_t kDogPathTool = 2458;
constexpr int32_t kNumberTool = 2486;

// The view's client pixels as the screen shows them.
std::vector<uint32_t> Capture(HWND view) {
  RECT client;
  GetClientRect(view, &client);
  CDibPicture picture(client.right, client.bottom);
  const HDC screen = GetDC(view);
  BitBlt(picture.Dc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  ReleaseDC(view, screen);
  return picture.Pixels();
}

class Repaint : public CourseWindowTest {
 protected:
  void TearDown() override {
    SetSettingInt(L"ZoomStyle", 0);
    CourseWindowTest::TearDown();
  }

  // A course whose shapes overlap: a jump lies under the A-frame, a dog
  // path crosses two jumps, a number stands beside each.
  void OpenCourse() {
    Open();
    lower_ = Place(kJumpTool, CPoint(4000, 3000));
    upper_ = Place(kAFrameTool, CPoint(4300, 3000));
    Place(kTunnelTool, CPoint(9000, 7000));
    for (int i = 0; i < 2; ++i) {
      jumps_.push_back(Place(kJumpTool, CPoint(7000, 2400 + 2400 * i)));
      Place(kNumberTool, CPoint(8400, 2400 + 2400 * i));
    }
    Arm(kDogPathTool);
    Stroke({CPoint(7000, 800), CPoint(7000, 2400), CPoint(7000, 4800), CPoint(7000, 6400)});
    Click(CPoint(12000, 9500));
    Settle();
  }

  void Settle() {
    PumpMessages();
    UpdateWindow(View());
    PumpMessages();
  }

  // What the window shows now against what it shows once all is redrawn.
  void ExpectSameAsFullRedraw() {
    Settle();
    const std::vector<uint32_t> shown = Capture(View());
    window_->InvalidateAll();
    Settle();
    const std::vector<uint32_t> redrawn = Capture(View());
    ASSERT_EQ(shown.size(), redrawn.size());
    // The course is drawn: the white course, the grey margin and the shapes.
    std::vector<uint32_t> colours(shown);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 3);
    if (const char* folder = std::getenv("ZANDREL_COURSE_SHOTS"))
      dialog_test::SavePicture(handle_, std::string(folder) + "/course_window_repaint.bmp");
    RECT client;
    GetClientRect(View(), &client);
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != redrawn[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "first at " << first % size_t(client.right) << ","
                             << first / size_t(client.right);
  }

  CShape* lower_ = nullptr;
  CShape* upper_ = nullptr;
  std::vector<CShape*> jumps_;
};

TEST_F(Repaint, EveryChangeShowsWhatAFullRedrawShows) {
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a shape dragged", [this] { Drag(CPoint(9000, 7000), CPoint(10500, 8200)); }},
      {"a drag undone",
       [this] {
         Drag(CPoint(9000, 7000), CPoint(10500, 8200));
         Settle();
         window_->OnUndo(2097);
       }},
      {"a jump the dog path follows dragged",
       [this] { Drag(CPoint(7200, 4800), CPoint(5600, 5600)); }},
      {"the shape under another nudged beneath it",
       [this] {
         // The A-frame covers it where a click would land.
         lower_->SetSelected(true);
         Settle();
         for (int i = 0; i < 3; ++i) Key(VK_RIGHT);
       }},
      {"the selection changed",
       [this] {
         Click(CPoint(9000, 7000));
         Settle();
         Click(CPoint(upper_->placement.x, upper_->placement.y));
         Settle();
         Click(CPoint(9000, 7000), MK_CONTROL);
       }},
      {"a rubber band half drawn",
       [this] {
         Mouse(WM_MOUSEMOVE, CPoint(11000, 1000), 0);
         Mouse(WM_LBUTTONDOWN, CPoint(11000, 1000), MK_LBUTTON);
         Mouse(WM_MOUSEMOVE, CPoint(8000, 8500), MK_LBUTTON);
         Mouse(WM_MOUSEMOVE, CPoint(7500, 9000), MK_LBUTTON);
       }},
      {"numbers hidden", [this] { window_->OnShowNumbers(2150); }},
      {"zoomed in and scrolled",
       [this] {
         window_->OnZoomIn(2162);
         window_->OnZoomIn(2162);
         Settle();
         SendMessageW(View(), WM_HSCROLL, SB_LINERIGHT, 0);
         SendMessageW(View(), WM_VSCROLL, SB_PAGEDOWN, 0);
       }},
      {"uncovered by a window above it",
       [this] {
         Click(CPoint(9000, 7000));
         Settle();
         RECT r;
         GetWindowRect(View(), &r);
         const HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_BLACKRECT,
                                            r.left + 40, r.top + 40, 300, 200, nullptr, nullptr,
                                            GetModuleHandleW(nullptr), nullptr);
         Settle();
         DestroyWindow(cover);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenCourse();
    ASSERT_EQ(OfType(CDogPath::kTypeId).size(), 1u);
    c.change();
    ExpectSameAsFullRedraw();
    Mouse(WM_LBUTTONUP, CPoint(7500, 9000), 0);
    SetSettingInt(L"ZoomStyle", 0);
    jumps_.clear();
    Discard();
  }
}

// The view copies the rings and labels it has drawn before instead of
// drawing them again: what it shows must not change.
TEST_F(Repaint, CopiedPicturesShowWhatDrawingShows) {
  OpenCourse();
  for (int32_t i = 0; i < 6; ++i) Place(kNumberTool, CPoint(2000 + 1500 * i, 9000));
  Settle();
  // Another zoom forgets whatever was kept, so the paint after it draws all.
  window_->OnZoomIn(2162);
  Settle();
  window_->OnZoomOut(2164);
  Settle();
  const std::vector<uint32_t> drawn = Capture(View());
  for (int32_t pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(testing::Message() << "repaint " << pass);
    window_->InvalidateAll();
    Settle();
    const std::vector<uint32_t> shown = Capture(View());
    ASSERT_EQ(shown.size(), drawn.size());
    size_t differing = 0;
    for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != drawn[i];
    EXPECT_EQ(differing, 0u);
  }
  Discard();
}

}  // namespace
