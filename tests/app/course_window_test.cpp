// The course window edited through real messages into its view: placing,
// selecting, moving, turning, reshaping, deleting and closing.
#include "app/course_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/course_template.h"
#include "core/settings.h"
#include "core/ui_text.h"
#include "dialogs/select_dlg.h"
#include "model/dog_path.h"
#include "model/editable_jump.h"
#include "model/obs_num.h"
#include "model/spec_list.h"
#include "tests/app/course_window_fixture.h"
#include "tests/app/recording_command.h"
#include "tests/support/temp_folder.h"

using namespace course_window_test;

namespace {

// The tool constants are command numbers: Arm writes them into the palette and GetTypeName turns
// them into the name of the undo step. kAFrameType is the type id a placed shape carries, which is
// what OfType compares, so the two kinds of number must not be swapped. The 2000 that the tests
// expect from GetCurrentTool is its value once no tool is armed.
constexpr int32_t kAFrameTool = 2444;
constexpr int32_t kAFrameType = 10;
constexpr int32_t kJumpTool = 2476;
constexpr int32_t kTunnelTool = 2512;
constexpr int32_t kDogPathTool = 2458;
constexpr int32_t kNumberTool = 2486;

// The expected position goes through Predicted and is not the point asked for, because a click
// carries whole pixels. The logical point is rounded to a pixel on the way in and converted back,
// so the shape may land a few units from (4000, 3000).
TEST_F(CourseWindowTest, AToolAndAClickPlaceOneShapeWhereTheViewSays) {
  CCourseWindow& window = Open();
  const std::wstring untitled = Course().GetName();
  EXPECT_EQ(window.GetTitle(), untitled);
  const CPoint at(4000, 3000);
  Arm(kAFrameTool);
  EXPECT_EQ(GetCurrentTool(), kAFrameTool);
  Click(at);
  ASSERT_EQ(Course().shapes.size(), 1u);
  CShape* frame = *Course().shapes.begin();
  EXPECT_EQ(frame->type->typeId, kAFrameType);
  const CPoint predicted = Predicted(at);
  EXPECT_EQ(frame->placement.x, predicted.x);
  EXPECT_EQ(frame->placement.y, predicted.y);
  // The star must reach both the title the window object keeps and the caption of the real window,
  // which is read separately with GetWindowTextW.
  EXPECT_EQ(window.GetTitle(), untitled + L" *");
  wchar_t shown[128] = {};
  GetWindowTextW(handle_, shown, 128);
  EXPECT_EQ(std::wstring(shown), untitled + L" *");
  // A tool armed without sticky or Ctrl is used up by one placing.
  EXPECT_EQ(GetCurrentTool(), 2000);
  EXPECT_EQ(Course().GetUndoDescription(), Course().specList->GetTypeName(kAFrameTool));
}

// Ctrl held during the clicks has the effect of a sticky tool, but it ends when the key comes up.
// Three Ctrl clicks at x 2000, 5000 and 8000 must leave three frames and the tool still armed.
TEST_F(CourseWindowTest, CtrlKeepsTheToolArmedUntilItIsReleased) {
  Open();
  Arm(kAFrameTool);
  for (int i = 0; i < 3; ++i) Click(CPoint(2000 + 3000 * i, 3000), MK_CONTROL);
  EXPECT_EQ(OfType(kAFrameType).size(), 3u);
  EXPECT_EQ(GetCurrentTool(), kAFrameTool);
  SetModifiers(true, false);
  // Key sets the modifiers from its own arguments before it posts, so the window sees this Ctrl
  // press and release with neither modifier held, which is the state that disarms the tool.
  Key(VK_CONTROL);  // released: neither Ctrl nor Shift is held any more
  EXPECT_EQ(GetCurrentTool(), 2000);

  // A sticky palette keeps it even without Ctrl.
  Arm(kAFrameTool, true);
  // This click carries no MK_CONTROL, so the sticky flag alone keeps the tool. It brings the total
  // to four frames, the three from above and this one.
  Click(CPoint(4000, 6000));
  Key(VK_CONTROL);
  EXPECT_EQ(GetCurrentTool(), kAFrameTool);
  EXPECT_EQ(OfType(kAFrameType).size(), 4u);
}

// A plain arrow moves by 120 units on an imperial course and by 40 on a metric one; Ctrl or Shift
// makes it the fine step of 10, and Ctrl on a metric course gives 4. Each case opens its own
// course because the unit is fixed in Open.
TEST_F(CourseWindowTest, ArrowKeysNudgeTheSelection) {
  const struct {
    bool metric;
    bool ctrl;
    bool shift;
    int32_t step;
  } cases[] = {{false, false, false, 120}, {false, true, false, 10}, {false, false, true, 10},
               {true, false, false, 40},   {true, true, false, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metric << c.ctrl << c.shift);
    Open(1, c.metric);
    CShape* frame = Place(kAFrameTool, CPoint(5000, 4000));
    Click(CPoint(frame->placement.x, frame->placement.y));
    ASSERT_TRUE(frame->selected);
    // This has to be a copy, since the keys change the frame's placement in place.
    const CPlacement before = frame->placement;
    Key(VK_RIGHT, c.ctrl, c.shift);
    EXPECT_EQ(frame->placement.x, before.x + c.step);
    Key(VK_UP, c.ctrl, c.shift);
    // Up lowers y, as y grows downwards on the course. With Left and Down the four keys close a
    // square, so the frame must end exactly where it began, with no rounding left over.
    EXPECT_EQ(frame->placement.y, before.y - c.step);
    Key(VK_LEFT, c.ctrl, c.shift);
    Key(VK_DOWN, c.ctrl, c.shift);
    EXPECT_TRUE(frame->placement == before);
    // An armed placing tool keeps the keys from moving anything.
    Arm(kAFrameTool);
    // The frame is still selected here, so the armed tool is the one thing that can stop the key
    // from moving it.
    Key(VK_RIGHT);
    EXPECT_EQ(frame->placement.x, before.x);
    ClearCurrentTool();
    // Open overwrites window_ and handle_, so the window of this case must be destroyed before the
    // next case opens another; TearDown would find just the last one.
    Discard();
  }
}

// Square brackets turn by 15 degrees and braces by 1, the closing ones forwards and the opening
// ones back. Turns that follow each other are gathered in one pending step instead of one step for
// each key.
TEST_F(CourseWindowTest, BracketsTurnTheSelectionAsOnePendingStep) {
  Open();
  CShape* frame = Place(kAFrameTool, CPoint(5000, 4000));
  Click(CPoint(frame->placement.x, frame->placement.y));
  const int32_t angle = frame->placement.angle.degrees;
  for (int i = 0; i < 4; ++i) Char(L']');
  // Four turns of 15 give 60. The remainder keeps the expected angle below 360 whatever angle the
  // frame was placed with.
  EXPECT_EQ(frame->placement.angle.degrees, (angle + 60) % 360);
  Char(L'[');
  Char(L'}');
  Char(L'}');
  Char(L'{');
  // From 60, one turn of 15 back gives 45, two single degrees forwards give 47 and one back gives
  // 46.
  EXPECT_EQ(frame->placement.angle.degrees, (angle + 46) % 360);
  EXPECT_EQ(Course().GetUndoDescription(), GetUiText(2018));
  // One undo has to take back all eight keys. If each had made its own step, the angle would be
  // off by one degree here and the next undo would still name a turn.
  window_->OnUndo(2097);
  EXPECT_EQ(frame = Newest(), frame);
  EXPECT_EQ(Newest()->placement.angle.degrees, angle);
  // The step before it is the placing.
  EXPECT_EQ(Course().GetUndoDescription(), Course().specList->GetTypeName(kAFrameTool));
}

// The frame is gripped at its own position and follows the pointer in whole pixels.
TEST_F(CourseWindowTest, ADragMovesTheShapeUnderThePointer) {
  Open();
  CShape* frame = Place(kAFrameTool, CPoint(4000, 4000));
  const CPlacement before = frame->placement;
  const CPoint from(before.x, before.y), to(before.x + 2400, before.y + 1200);
  Drag(from, to);
  // The distance is the difference of two points already rounded to pixels, so it can differ
  // slightly from the 2400 and 1200 asked for. Comparing with the raw figures would fail at most
  // zoom levels.
  const CPoint moved = Predicted(to) - Predicted(from);
  EXPECT_EQ(frame->placement.x, before.x + moved.x);
  EXPECT_EQ(frame->placement.y, before.y + moved.y);
  EXPECT_TRUE(frame->selected);
  EXPECT_EQ(Course().GetUndoDescription(), GetUiText(2017));
  // The view captures the mouse for the length of a drag, and the release must give it back, or
  // later mouse messages would still go to the view.
  EXPECT_EQ(GetCapture(), nullptr);
}

// A tunnel is drawn with a stroke and stays selected afterwards, so its handles are ready for use.
// Dragging one must change the shape's outline and neither move the whole tunnel as a step nor
// place a second one.
TEST_F(CourseWindowTest, AHandleDragReshapesATunnel) {
  Open();
  Arm(kTunnelTool);
  Stroke({CPoint(3000, 3000), CPoint(6000, 3000), CPoint(9000, 3600)});
  ASSERT_EQ(Course().shapes.size(), 1u);
  CShape* tunnel = *Course().shapes.begin();
  ASSERT_TRUE(tunnel->selected);
  ASSERT_EQ(tunnel->GetHandleMode(), kReshape);
  ASSERT_GT(tunnel->GetHandleCount(), 1);
  const CRect before = tunnel->bounds;
  // The last handle, where the view shows it.
  const CPoint local = tunnel->GetHandle(tunnel->GetHandleCount() - 1);
  // GetHandle answers in the tunnel's own coordinates. Turning that point by the tunnel's angle
  // and adding its placement gives the course point, which Drag then converts to pixels.
  const CPoint handle =
      CPoint(tunnel->placement.x, tunnel->placement.y) + tunnel->placement.angle.Rotate(local.x, local.y, 1);
  Drag(handle, handle + CPoint(0, 2400));
  EXPECT_EQ(Course().shapes.size(), 1u);
  // The handle goes down by 2400, but the test asks for no more than 1500 of growth, since the
  // outline need not follow the handle by the full distance.
  EXPECT_GT(tunnel->bounds.bottom, before.bottom + 1500);
  EXPECT_EQ(Course().GetUndoDescription(), GetUiText(2019));
}

// The band must start on empty ground, because a press on a shape would drag that shape instead.
// The first band reaches down to y 5500 and so takes in the two frames at y 3000 but not the one
// at y 8000.
TEST_F(CourseWindowTest, ARubberBandSelectsWhatItEncloses) {
  Open();
  CShape* a = Place(kAFrameTool, CPoint(3000, 3000));
  CShape* b = Place(kAFrameTool, CPoint(9000, 3000));
  CShape* c = Place(kAFrameTool, CPoint(3000, 8000));
  Click(CPoint(12000, 9500));  // empty space clears the selection
  EXPECT_FALSE(a->selected || b->selected || c->selected);
  Drag(CPoint(500, 500), CPoint(11500, 5500));
  EXPECT_TRUE(a->selected);
  EXPECT_TRUE(b->selected);
  EXPECT_FALSE(c->selected);
  // With Ctrl a band toggles what it covers and keeps the rest.
  Drag(CPoint(500, 500), CPoint(5500, 9500), MK_CONTROL);
  // The second band spans x 500 to 5500 and y 500 to 9500. It covers the first frame, which was
  // selected and goes off, and the third, which was not and comes on; the second at x 9000 lies
  // outside and keeps its state.
  EXPECT_FALSE(a->selected);
  EXPECT_TRUE(b->selected);
  EXPECT_TRUE(c->selected);
}

// A plain click replaces the selection, while Ctrl and Shift both toggle the shape under the
// pointer and leave the others alone. The Shift click lands on a selected frame, so it takes that
// one out and keeps the second.
TEST_F(CourseWindowTest, ClicksSelectAndCtrlClicksToggle) {
  Open();
  CShape* a = Place(kAFrameTool, CPoint(3000, 3000));
  CShape* b = Place(kAFrameTool, CPoint(9000, 3000));
  Click(CPoint(3000, 3000));
  EXPECT_TRUE(a->selected);
  EXPECT_FALSE(b->selected);
  Click(CPoint(9000, 3000), MK_CONTROL);
  EXPECT_TRUE(a->selected && b->selected);
  Click(CPoint(3000, 3000), MK_SHIFT);
  EXPECT_FALSE(a->selected);
  EXPECT_TRUE(b->selected);
}

// Delete and Backspace both remove the selection. The same command object is updated before and
// after, so the update has to switch it off again and not merely on.
TEST_F(CourseWindowTest, DeleteRemovesAndUndoRestores) {
  Open();
  Place(kAFrameTool, CPoint(3000, 3000));
  Place(kAFrameTool, CPoint(9000, 3000));
  Click(CPoint(3000, 3000));
  CStateCommand state(2113);
  window_->UpdateHasSelection(&state);
  EXPECT_TRUE(state.IsEnabled());
  Key(VK_DELETE);
  EXPECT_EQ(Course().shapes.size(), 1u);
  EXPECT_EQ(Course().GetUndoDescription(), GetUiText(2113));
  window_->UpdateHasSelection(&state);
  EXPECT_FALSE(state.IsEnabled());
  window_->OnUndo(2097);
  EXPECT_EQ(Course().shapes.size(), 2u);
  Click(CPoint(9000, 3000));
  Key(VK_BACK);
  EXPECT_EQ(Course().shapes.size(), 1u);
  // The count alone would not tell which frame went. The one left must be the frame at x 3000 that
  // the undo brought back, as the second was selected for Backspace.
  EXPECT_EQ((*Course().shapes.begin())->placement.x, Predicted(CPoint(3000, 3000)).x);
}

// A drag may end outside the course without losing the shape at once; the next click removes it.
// Here the move is still pending, so move and deletion become one step, and a single undo puts the
// frame back at its first position instead of outside the edge.
TEST_F(CourseWindowTest, AShapeDraggedOffTheCourseGoesWithTheNextClickAndComesBackWithUndo) {
  Open();
  CShape* frame = Place(kAFrameTool, CPoint(4000, 4000));
  Place(kAFrameTool, CPoint(9000, 4000));
  // The two placings are cleared from the change count, and the title is brought up to date, so
  // that the star checked below can come just from the drag and the deletion.
  Course().ResetChangeCount(false);
  window_->UpdateTitle();
  const CPlacement home = frame->placement;
  const CRect extent = Course().GetCourseExtent(true, false);
  // Beyond the right edge, still inside the view's margin.
  Drag(CPoint(home.x, home.y), CPoint(extent.right + 400, home.y));
  // The frame still exists after the release, 400 units beyond the right edge.
  ASSERT_EQ(Course().shapes.size(), 2u);
  Click(CPoint(6000, 9000));
  EXPECT_EQ(Course().shapes.size(), 1u);
  EXPECT_TRUE(Course().IsModified());
  EXPECT_EQ(window_->GetTitle().substr(window_->GetTitle().size() - 2), L" *");
  window_->OnUndo(2097);
  ASSERT_EQ(Course().shapes.size(), 2u);
  bool home_again = false;
  // The search goes through all shapes, so it depends neither on their order after the undo nor on
  // the old pointer.
  for (CShape* shape : Course().shapes) home_again = home_again || shape->placement == home;
  EXPECT_TRUE(home_again);
  window_->OnRedo(2100);
  EXPECT_EQ(Course().shapes.size(), 1u);
}

// The counterpart of the test before: once the move has been committed by another command,
// removing the shape can no longer be joined to it and needs a step with its own name.
TEST_F(CourseWindowTest, AShapeLeftOutsideByAnEarlierStepIsDeletedAsAStepOfItsOwn) {
  Open();
  CShape* frame = Place(kAFrameTool, CPoint(4000, 4000));
  const CRect extent = Course().GetCourseExtent(true, false);
  Drag(CPoint(frame->placement.x, frame->placement.y), CPoint(extent.right + 400, 4000));
  // Another command commits the move first: the shape outside is history.
  window_->OnShowNumbers(2150);
  // Read after the toggle, this is the value that undoing the deletion must leave alone. Had the
  // deletion been merged into the toggle's step, the undo would flip it back.
  const bool numbers = Course().ShowNumbers;
  Click(CPoint(6000, 9000));
  EXPECT_TRUE(Course().shapes.empty());
  EXPECT_EQ(Course().GetUndoDescription(), GetUiText(2113));
  // Undoing the deletion leaves the step before it in force.
  window_->OnUndo(2097);
  EXPECT_EQ(Course().ShowNumbers, numbers);
  EXPECT_TRUE(Course().CanRedo());
  EXPECT_EQ(Course().GetRedoDescription(), GetUiText(2113));
}

// Each row ties a menu command to the function that runs it, the one that updates the menu item
// and the course property behind both, so one loop can check that the three agree.
TEST_F(CourseWindowTest, ViewTogglesAreStepsThatUndoRestores) {
  const struct {
    CLS::Id id;
    void (CCourseWindow::*toggle)(CLS::Id);
    void (CCourseWindow::*update)(CCommand*);
    bool CCourse::*property;
  } cases[] = {
      {2142, &CCourseWindow::OnShowPaths, &CCourseWindow::UpdateShowPaths, &CCourse::ShowPaths},
      {2150, &CCourseWindow::OnShowNumbers, &CCourseWindow::UpdateShowNumbers, &CCourse::ShowNumbers},
      {2152, &CCourseWindow::OnShowHidableTexts, &CCourseWindow::UpdateShowHidableTexts,
       &CCourse::ShowHidableTexts},
      {2144, &CCourseWindow::OnShowBorders, &CCourseWindow::UpdateShowBorders, &CCourse::ShowBorders},
      {2146, &CCourseWindow::OnShowUkcFooter, &CCourseWindow::UpdateUkcFooter, &CCourse::ShowUKCFooter},
      {2158, &CCourseWindow::OnMetric, &CCourseWindow::UpdateMetric, &CCourse::Metric},
  };
  // Rule set 5 is the one under which the UKC footer item is shown.
  Open(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const bool before = Course().*c.property;
    CStateCommand command(c.id);
    (window_->*c.update)(&command);
    EXPECT_EQ(command.IsChecked(), before);
    EXPECT_TRUE(command.IsEnabled());
    (window_->*c.toggle)(c.id);
    EXPECT_EQ(Course().*c.property, !before);
    (window_->*c.update)(&command);
    EXPECT_EQ(command.IsChecked(), !before);
    // The step is named after the menu item without the ampersand that marks its access key.
    // std::remove only moves the kept characters forward and returns the new end, so erase has to
    // cut off the rest.
    std::wstring name = GetUiText(c.id);
    name.erase(std::remove(name.begin(), name.end(), L'&'), name.end());
    EXPECT_EQ(Course().GetUndoDescription(), name);
    (window_->*c.toggle)(c.id);
    // The property has been toggled twice and is back at its first value, so a single undo would
    // leave it reversed and the second restores it. This shows that each toggle made its own step.
    window_->OnUndo(2097);
    window_->OnUndo(2097);
    EXPECT_EQ(Course().*c.property, before);
  }
  // Borders change what the view shows.
  Course().SetTopBorder(1200);
  Course().SetShowBorders(true);
  // The borders are set directly on the course, which records nothing by itself. Making them a
  // step gives the undo below a state with borders to return to, and the extent must be worked out
  // again before it is read.
  window_->RecordCommand(L"borders");
  window_->UpdateContentExtent();
  const CRect shown = window_->GetContentExtent();
  window_->OnShowBorders(2144);
  EXPECT_NE(window_->GetContentExtent(), shown);
  window_->OnUndo(2097);
  EXPECT_EQ(window_->GetContentExtent(), shown);
}

// Each flip is its own inverse, so two must give the same course text. The frame is turned by 15
// degrees first, so that its angle has to be mirrored and restored as well as its position.
TEST_F(CourseWindowTest, FlippingTwiceGivesTheCourseBack) {
  Open();
  Place(kAFrameTool, CPoint(3000, 3000));
  Char(L']');
  Place(kJumpTool, CPoint(8000, 6000));
  Click(CPoint(12000, 9500));
  const std::string before = Text();
  for (CLS::Id id : {2130, 2132}) {
    SCOPED_TRACE(id);
    window_->OnFlip(id);
    // Without this check a flip that did nothing would pass the comparison after the second one.
    EXPECT_NE(Text(), before);
    EXPECT_EQ(Course().GetUndoDescription(), [&] {
      std::wstring name = GetUiText(id);
      name.erase(std::remove(name.begin(), name.end(), L'&'), name.end());
      return name;
    }());
    window_->OnFlip(id);
    EXPECT_EQ(Text(), before);
  }
}

// Numbers placed one after another take the labels 1, 2 and 3. Reversing swaps the labels while
// the positions stay, so the top number at y 2400 becomes 3.
TEST_F(CourseWindowTest, ReverseDirectionRenumbersTheCourse) {
  Open();
  for (int i = 0; i < 3; ++i) {
    Place(kJumpTool, CPoint(6000, 2400 + 2400 * i));
    Place(kNumberTool, CPoint(7600, 2400 + 2400 * i));
  }
  // The labels from the top down.
  auto labels = [&] {
    // The pairs sort by y first, which gives the order down the course whatever order the shapes
    // are stored in. The course is read again at each call, so the result is never left over from
    // before a change.
    std::vector<std::pair<int32_t, std::wstring>> found;
    for (CShape* shape : OfType(CObsNum::kTypeId))
      found.emplace_back(shape->placement.y, static_cast<CObsNum*>(shape)->label);
    std::sort(found.begin(), found.end());
    std::wstring joined;
    for (const auto& entry : found) joined += entry.second + L" ";
    return joined;
  };
  ASSERT_EQ(labels(), L"1 2 3 ");
  window_->OnReverseDirection(2134);
  EXPECT_EQ(labels(), L"3 2 1 ");
  window_->OnUndo(2097);
  EXPECT_EQ(labels(), L"1 2 3 ");
}

// Confirming the dialog replaces the selection with what is ticked, and with nothing ticked that
// is an empty one. Everything is selected first so that there is a selection to lose.
TEST_F(CourseWindowTest, SelectByKindWithNothingTickedSelectsNothing) {
  Open();
  Place(kAFrameTool, CPoint(3000, 3000));
  window_->OnSelectAll(2115);
  ASSERT_TRUE(Course().HasSelection());
  // The driver has to be in place before the command runs, because it answers the dialog while the
  // command is waiting for it.
  CDialogDriver driver([](HWND dialog) { dialog_test::PressOK(dialog); });
  window_->OnSelectByCategory(2117);
  EXPECT_FALSE(Course().HasSelection());
  CStateCommand deleteCommand(2113);
  window_->UpdateHasSelection(&deleteCommand);
  EXPECT_FALSE(deleteCommand.IsEnabled());
}

// With nothing selected the item shows its plain text and is disabled; with a selection the name
// of the kind is put into the text. Placing leaves the frame selected, so no click is needed in
// between.
TEST_F(CourseWindowTest, PropertiesNamesTheSelectedKindAndItsStep) {
  Open();
  CStateCommand command(2119);
  window_->UpdateProperties(&command);
  EXPECT_EQ(command.GetText(), GetUiText(2119));
  EXPECT_FALSE(command.IsEnabled());
  CShape* frame = Place(kAFrameTool, CPoint(4000, 4000));
  window_->UpdateProperties(&command);
  const std::wstring caption = FormatUiText1(2121, Course().GetSelectedTypeName());
  EXPECT_EQ(command.GetText(), caption);
  EXPECT_TRUE(command.IsEnabled());
  std::wstring dialogCaption;
  {
    CBoxAnswers answers({IDOK});
    window_->OnProperties(2119);
    ASSERT_EQ(CBoxAnswers::Titles().size(), 1u);
    // The title is copied out while the answers are in place, since the recorded lists are shared
    // by all CBoxAnswers objects and the next one clears them.
    dialogCaption = CBoxAnswers::Titles()[0];
  }
  (void)frame;
  std::wstring step = caption;
  step.erase(std::remove(step.begin(), step.end(), L'&'), step.end());
  // The step drops the three dots that end the menu text. The length test keeps a text made of
  // nothing but dots from becoming an empty name.
  if (step.size() >= 4 && step.compare(step.size() - 3, 3, L"...") == 0) step.resize(step.size() - 3);
  EXPECT_EQ(Course().GetUndoDescription(), step);
  EXPECT_FALSE(dialogCaption.empty());
}

// The copy must be a separate, untitled and unmodified course, while the one it came from keeps
// its text and title. A file name loses its ending in the new title, so plan.vuv appears as plan;
// a course without a name lends the one GetName gives it.
TEST_F(CourseWindowTest, SetUpViewOpensACopyInANewWindow) {
  const struct {
    std::wstring name;
    std::wstring path;
    std::wstring shownName;
  } cases[] = {{L"plan.vuv", L"C:\\courses\\plan.vuv", L"plan"}, {L"", L"", L""}};
  for (const auto& c : cases) {
    auto* course = new CCourse(c.name, c.path);
    Prepare(*course, 1);
    course->ResetChangeCount(true);
    Show(course);
    Place(kAFrameTool, CPoint(4000, 4000));
    Place(kJumpTool, CPoint(8000, 4000));
    const std::string before = Text();
    const std::wstring title = window_->GetTitle();
    // The title is worked out before the command, while window_ and the active window are still
    // the same.
    const std::wstring expected = FormatUiText1(2005, c.shownName.empty() ? Course().GetName() : c.shownName);
    CCourseWindow* original = window_;
    {
      CDialogDriver driver([](HWND dialog) { dialog_test::PressOK(dialog); });
      window_->OnSetUp(2051);
    }
    CCourseWindow* copy = CCourseWindow::GetActive();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->GetTitle(), expected);
    EXPECT_FALSE(copy->GetCourse().IsModified());
    EXPECT_TRUE(copy->GetCourse().GetFilePath().empty());
    EXPECT_FALSE(copy->GetCourse().shapes.empty());
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(original->GetTitle(), title);
    // Discard knows just the window in window_, which is still the first one, so the copy has to
    // be destroyed by its own handle.
    SendMessageW(CDocWindow::MdiClient, WM_MDIDESTROY, WPARAM(copy->GetHandle()), 0);
    PumpMessages();
    Discard();
  }
}

// The two UKC items are hidden under the other rule sets but not disabled, and the footer's check
// mark follows the course even while the item is hidden.
TEST_F(CourseWindowTest, UkcItemsShowOnlyUnderTheUkcRules) {
  for (int32_t specList = 0; specList < kSpecListCount; ++specList) {
    SCOPED_TRACE(specList);
    Open(specList);
    CStateCommand ukcClass(2128), footer(2146);
    window_->UpdateUkcOnly(&ukcClass);
    window_->UpdateUkcFooter(&footer);
    EXPECT_EQ(ukcClass.IsVisible(), specList == 5);
    EXPECT_EQ(footer.IsVisible(), specList == 5);
    EXPECT_TRUE(ukcClass.IsEnabled());
    EXPECT_EQ(footer.IsChecked(), Course().ShowUKCFooter);
    Discard();
  }
}

// Setting the palette does not change the course by itself; the listener call after it does, as
// when the user picks a rule set. Reporting the set already in use must record nothing and leave
// the course unmodified.
TEST_F(CourseWindowTest, ChangingTheRuleSetInThePaletteIsOneStep) {
  Open(5);
  CShapeToolbar& palette = GetShapeToolbar();
  const int32_t steps = Course().undoHistory.position;
  palette.SetSpecList(&GetSpecList(5));
  MakeForwardingListener(&CCourseWindow::OnSpecListChanged).Invoke(&palette);
  EXPECT_EQ(Course().undoHistory.position, steps);
  EXPECT_FALSE(Course().IsModified());
  palette.SetSpecList(&GetSpecList(2));
  MakeForwardingListener(&CCourseWindow::OnSpecListChanged).Invoke(&palette);
  EXPECT_EQ(Course().specList->GetId(), 2);
  EXPECT_EQ(Course().GetUndoDescription(), GetSpecList(2).GetName());
  CStateCommand ukcClass(2128);
  window_->UpdateUkcOnly(&ukcClass);
  EXPECT_FALSE(ukcClass.IsVisible());
  // Undo gives the palette the course's rule set again.
  window_->OnUndo(2097);
  EXPECT_EQ(Course().specList->GetId(), 5);
  // The undo has to work in both directions: if the palette kept set 2, it would offer tools for
  // rules the course no longer follows.
  EXPECT_EQ(palette.GetCurrentSpecList(), Course().specList);
}

// With no history the items show their plain texts and are disabled. After a placing and a move,
// undo names the move; once that is undone, undo names the placing and redo names the move.
TEST_F(CourseWindowTest, UndoAndRedoCaptionsNameTheStep) {
  Open();
  CStateCommand undo(2097), redo(2100);
  window_->UpdateUndo(&undo);
  window_->UpdateRedo(&redo);
  EXPECT_EQ(undo.GetText(), GetUiText(2097));
  EXPECT_FALSE(undo.IsEnabled());
  EXPECT_EQ(redo.GetText(), GetUiText(2100));
  EXPECT_FALSE(redo.IsEnabled());
  CShape* frame = Place(kAFrameTool, CPoint(4000, 4000));
  Drag(CPoint(frame->placement.x, frame->placement.y), CPoint(frame->placement.x + 1200, frame->placement.y));
  window_->UpdateUndo(&undo);
  EXPECT_EQ(undo.GetText(), FormatUiText1(2098, GetUiText(2017)));
  EXPECT_TRUE(undo.IsEnabled());
  window_->OnUndo(2097);
  window_->UpdateUndo(&undo);
  window_->UpdateRedo(&redo);
  EXPECT_EQ(undo.GetText(), FormatUiText1(2098, Course().specList->GetTypeName(kAFrameTool)));
  EXPECT_EQ(redo.GetText(), FormatUiText1(2101, GetUiText(2017)));
  EXPECT_TRUE(redo.IsEnabled());
}

// No closes without saving, Cancel keeps the window open, and Yes on an untitled course leads to
// Save As, whose cancelling must also stop the closing. The file on disk is written beforehand so
// that the end of the test can show that none of the answers touched it.
TEST_F(CourseWindowTest, ClosingAModifiedCourseAsksFirst) {
  CTempFolder folder;
  const std::wstring path = folder.File(L"kept.vuv");
  {
    std::ofstream out(path.c_str(), std::ios::binary);
    out << "saved bytes";
  }
  const struct {
    int answer;
    bool closes;
  } cases[] = {{IDNO, true}, {IDCANCEL, false}, {IDYES, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Untitled for Yes: Save As is asked for, and cancelled here.
    auto* course = new CCourse(c.answer == IDYES ? L"" : L"kept.vuv", c.answer == IDYES ? L"" : path);
    Prepare(*course, 1);
    course->ResetChangeCount(true);
    Show(course);
    const std::wstring name = Course().GetName();
    Place(kAFrameTool, CPoint(4000, 4000));
    bool closed = false;
    {
      // The second answer is for the Save As dialog after Yes; for No and Cancel it is left
      // unused. The answers must be ready before Close, which waits for the box.
      CBoxAnswers answers({c.answer, IDCANCEL});
      closed = window_->Close();
      PumpMessages();
      ASSERT_FALSE(CBoxAnswers::Texts().empty());
      EXPECT_EQ(CBoxAnswers::Texts()[0], FormatUiText1(2578, name));
    }
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(IsOpen(), !c.closes);
    if (!c.closes) Discard();
    // A window that closed is already destroyed, so the handle is cleared to keep Discard from
    // acting on it.
    handle_ = nullptr;
  }
  std::ifstream in(path.c_str(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "saved bytes");

  // An unmodified course closes without a question.
  Open();
  // With no answers given, an unexpected box would be cancelled and its text recorded, so the test
  // would fail on the empty list below and not hang.
  CBoxAnswers answers({});
  EXPECT_TRUE(window_->Close());
  PumpMessages();
  EXPECT_TRUE(CBoxAnswers::Texts().empty());
  EXPECT_FALSE(IsOpen());
}

// Close has to settle whatever the mouse is doing before it asks its question, so that the course
// is whole if the user then cancels. The test interrupts a placing, then a drag, and last destroys
// the window during a drag without asking.
TEST_F(CourseWindowTest, ClosingInTheMiddleOfPlacingFinishesTheShapeFirst) {
  Open();
  Arm(kTunnelTool);
  Mouse(WM_MOUSEMOVE, CPoint(3000, 3000), 0);
  Mouse(WM_LBUTTONDOWN, CPoint(3000, 3000), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, CPoint(6000, 3000), MK_LBUTTON);
  // The press and move without a release leave the tunnel as newShape, not yet one of the course's
  // shapes. Close must move it there and record its step.
  ASSERT_NE(Course().newShape, nullptr);
  {
    CBoxAnswers answers({IDCANCEL});
    EXPECT_FALSE(window_->Close());
    PumpMessages();
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(Course().newShape, nullptr);
  ASSERT_EQ(Course().shapes.size(), 1u);
  EXPECT_EQ(Course().GetUndoDescription(), Course().specList->GetTypeName(kTunnelTool));
  // The release that follows finds nothing under way.
  Mouse(WM_LBUTTONUP, CPoint(6000, 3000), 0);
  EXPECT_EQ(Course().shapes.size(), 1u);

  // Closed in the middle of a drag: the shape stays where the drag had it.
  CShape* tunnel = *Course().shapes.begin();
  // The tunnel is deselected first, so that the press takes hold of its body and not of a reshape
  // handle.
  Click(CPoint(12000, 9500));
  const CPoint middle(tunnel->placement.x, tunnel->placement.y);
  Mouse(WM_MOUSEMOVE, middle, 0);
  Mouse(WM_LBUTTONDOWN, middle, MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, middle + CPoint(0, 600), MK_LBUTTON);
  ASSERT_TRUE(tunnel->selected);
  // This makes sure the drag is really under way; otherwise the comparison after Close would hold
  // without proving anything.
  ASSERT_NE(tunnel->placement.y, middle.y);
  const CPlacement dragged = tunnel->placement;
  {
    CBoxAnswers answers({IDCANCEL});
    EXPECT_FALSE(window_->Close());
    PumpMessages();
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(tunnel->placement == dragged);
  // Destroyed in the middle of a drag: the capture goes with it.
  Mouse(WM_LBUTTONDOWN, middle + CPoint(0, 600), MK_LBUTTON);
  Mouse(WM_MOUSEMOVE, middle + CPoint(600, 900), MK_LBUTTON);
  // Discard sends the destroy message while the button is still down, so no release arrives to
  // give up the capture.
  Discard();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCurrentTool(), 2000);
}

// A dog path drawn across jumps attaches a node to each one it passes, and such a node must stay
// on the jump's opening when the jump is moved. The stroke runs down x 6000 from y 600 to 9000 and
// so crosses the jumps at y 2400, 4800 and 7200.
TEST_F(CourseWindowTest, NumbersAndADogPathDrawnWithTheMouseFollowAJump) {
  Open();
  // Three jumps down the middle, crossed from top to bottom.
  std::vector<CEditableJump*> jumps;
  for (int i = 0; i < 3; ++i) {
    jumps.push_back(dynamic_cast<CEditableJump*>(Place(kJumpTool, CPoint(6000, 2400 + 2400 * i))));
    ASSERT_NE(jumps.back(), nullptr);
  }
  for (int i = 0; i < 3; ++i) Place(kNumberTool, CPoint(7600, 2400 + 2400 * i));
  Arm(kDogPathTool);
  Stroke({CPoint(6000, 600), CPoint(6000, 2400), CPoint(6000, 4800), CPoint(6000, 7200), CPoint(6000, 9000)});
  const std::vector<CShape*> paths = OfType(CDogPath::kTypeId);
  ASSERT_EQ(paths.size(), 1u);
  auto* path = static_cast<CDogPath*>(paths[0]);
  // A node between jumps has no portal, so the pointer is tested before its owner is compared.
  auto attachedTo = [&](CEditableJump* jump) {
    for (const CDogPathNode& node : path->GetNodes())
      if (node.portal && node.portal->owner == jump) return true;
    return false;
  };
  for (CEditableJump* jump : jumps) EXPECT_TRUE(attachedTo(jump));
  // Drag the middle jump aside: the path's node there follows its opening.
  Click(CPoint(12000, 9500));
  // Beside the path, which lies on top.
  Drag(CPoint(6200, 4800), CPoint(5000, 4800));
  // The drag goes 1200 to the left, from 6000 to about 4800; the limit of 5100 leaves room for
  // rounding to pixels.
  EXPECT_LT(jumps[1]->placement.x, 5100);
  path = static_cast<CDogPath*>(OfType(CDogPath::kTypeId).at(0));
  bool followed = false;
  for (const CDogPathNode& node : path->GetNodes()) {
    if (!node.portal || node.portal->owner != jumps[1]) continue;
    // Nodes are kept relative to the path, so the point is made absolute before it is measured
    // against the portal. Two units are allowed for rounding.
    const CPoint p = node.GetAbsolute(path->placement);
    EXPECT_LE(node.portal->DistanceTo(p.x, p.y), 2);
    followed = true;
  }
  // If no node belonged to the middle jump, the loop would check nothing, so the test also
  // requires that at least one was found.
  EXPECT_TRUE(followed);
  if (const char* folder = std::getenv("ZANDREL_COURSE_SHOTS")) {
    InvalidateRect(handle_, nullptr, TRUE);
    UpdateWindow(handle_);
    PumpMessages();
    dialog_test::SavePicture(handle_, std::string(folder) + "/course_window.bmp");
    // The whole screen, for a look with the outside tools.
    if (std::getenv("ZANDREL_COURSE_SHOTS_PAUSE")) Sleep(4000);
  }
}

}  // namespace

namespace {

// The window is asked directly for its cursor, with no mouse messages. The tunnel is placed last
// and is the selected shape, so its handles count, while the frame serves as the unselected body.
TEST_F(CourseWindowTest, TheCursorSaysWhatAPressWouldDo) {
  Open();
  CShape* frame = Place(kAFrameTool, CPoint(3000, 3000));
  Arm(kTunnelTool);
  Stroke({CPoint(6000, 6000), CPoint(9000, 6000)});
  CShape* tunnel = Newest();
  ASSERT_TRUE(tunnel->selected);
  const CPoint local = tunnel->GetHandle(0);
  const CPoint handle =
      CPoint(tunnel->placement.x, tunnel->placement.y) + tunnel->placement.angle.Rotate(local.x, local.y, 1);
  auto at = [&](CPoint logical, bool ctrl) {
    // The event is filled by hand with both the pixel and the course position of the same point,
    // as they must agree for the lookup.
    CPanelMouseEvent event;
    const CPoint device = Device(logical);
    event.deviceX = device.x;
    event.deviceY = device.y;
    event.logicalX = logical.x;
    event.logicalY = logical.y;
    event.ctrl = ctrl;
    return window_->GetCursor(event);
  };
  const CRect extent = window_->GetContentExtent();
  const struct {
    const char* what;
    CPoint point;
    bool ctrl;
    const CCursor* cursor;
  } cases[] = {
      {"outside the view's course", CPoint(extent.right + 5000, 0), false, &GetArrowCursor()},
      {"empty course", CPoint(12000, 9500), false, &GetArrowCursor()},
      {"a movable body", CPoint(frame->placement.x, frame->placement.y), false, &GetSizeAllCursor()},
      {"a reshape handle", handle, false, &GetPointingHandCursor()},
      {"a reshape handle with Ctrl", handle, true, GetRotateCursor()},
      {"an unselected body with Ctrl", CPoint(frame->placement.x, frame->placement.y), true, &GetSizeAllCursor()},
  };
  // Cursors are compared by address, so the window must return the shared objects. Ctrl turns the
  // answer to the rotate cursor over a handle of the selected tunnel, but not over the unselected
  // frame.
  for (const auto& c : cases) EXPECT_EQ(at(c.point, c.ctrl), c.cursor) << c.what;
  Arm(kAFrameTool);
  // This is the same empty point that gave the arrow above; the armed tool makes the difference.
  EXPECT_EQ(at(CPoint(12000, 9500), false), &GetCrossCursor());
  ClearCurrentTool();

  // The rotate cursor is drawn once, 32 x 32 with its hot spot in the ring.
  ASSERT_NE(GetRotateCursor()->GetHandle(), nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(GetRotateCursor()->GetHandle(), &info));
  EXPECT_EQ(info.xHotspot, 15u);
  EXPECT_EQ(info.yHotspot, 15u);
  // GetIconInfo creates these bitmaps for the caller, who has to delete them. The colour one is
  // null for a black and white cursor.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

// The sequence is q and then z. The q typed in the wrong order still counts as the start of a new
// attempt, so the single z after it is enough to open the dialog.
TEST_F(CourseWindowTest, TheTwoLetterSequenceOpensTheFeaturesDialog) {
  Open();
  CBoxAnswers answers({IDCANCEL});
  Char(L'z');
  Char(L'q');  // the wrong order opens nothing
  EXPECT_EQ(CBoxAnswers::Titles().size(), 0u);
  Char(L'z');
  EXPECT_EQ(CBoxAnswers::Titles().size(), 1u);
  EXPECT_FALSE(Course().IsModified());
}

// Leaving the window does what the next click would have done for the frame dragged off the
// course, and it also drops a sticky tool, which no placing would. The move was still pending, so
// one undo brings the frame back to its first position.
TEST_F(CourseWindowTest, LeavingTheWindowDeletesWhatWasDraggedOffAndDisarmsTheTool) {
  Open();
  CShape* frame = Place(kAFrameTool, CPoint(4000, 4000));
  const CPlacement home = frame->placement;
  const CRect extent = Course().GetCourseExtent(true, false);
  Drag(CPoint(home.x, home.y), CPoint(extent.right + 400, home.y));
  Arm(kAFrameTool, true);
  window_->OnDeactivate();
  EXPECT_TRUE(Course().shapes.empty());
  EXPECT_EQ(GetCurrentTool(), 2000);
  EXPECT_FALSE(GetShapeToolbar().IsEnabled());
  window_->OnUndo(2097);
  ASSERT_EQ(Course().shapes.size(), 1u);
  EXPECT_TRUE((*Course().shapes.begin())->placement == home);
  window_->OnActivate();
  EXPECT_TRUE(GetShapeToolbar().IsEnabled());
  // The palette is shared by the course windows, so activating one must also give it that course's
  // rule set.
  EXPECT_EQ(GetShapeToolbar().GetCurrentSpecList(), Course().specList);
}

}  // namespace

namespace {

// Turns a menu text into the name its step is recorded under, so that a text such as "&Size..."
// would give "Size". The ampersands go first, and the dots are cut just when at least one other
// character remains.
std::wstring StepName(CLS::Id id) {
  std::wstring name = GetUiText(id);
  name.erase(std::remove(name.begin(), name.end(), L'&'), name.end());
  if (name.size() >= 4 && name.compare(name.size() - 3, 3, L"...") == 0) name.resize(name.size() - 3);
  return name;
}

// The dialogs are confirmed without changing a value, so the step comes from OK itself and not
// from a difference. Set 5 is used because the UKC class belongs to it, and the placed frame stays
// selected for the colour command.
TEST_F(CourseWindowTest, DialogCommandsRecordAStepOnlyWhenConfirmed) {
  const struct {
    CLS::Id id;
    void (CCourseWindow::*command)(CLS::Id);
  } cases[] = {
      {2122, &CCourseWindow::OnSelectionColor}, {2124, &CCourseWindow::OnCourseSize},
      {2126, &CCourseWindow::OnBorderSize},     {2128, &CCourseWindow::OnUkcClass},
      {2154, &CCourseWindow::OnBackground},     {2148, &CCourseWindow::OnObsCoords},
  };
  Open(5);
  Place(kAFrameTool, CPoint(4000, 4000));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const int32_t position = Course().undoHistory.position;
    {
      CDialogDriver driver([](HWND dialog) { dialog_test::PressCancel(dialog); });
      (window_->*c.command)(c.id);
    }
    EXPECT_EQ(Course().undoHistory.position, position);
    {
      CDialogDriver driver([](HWND dialog) { dialog_test::PressOK(dialog); });
      (window_->*c.command)(c.id);
    }
    // Comparing with the position before both runs also shows that the cancelled run left nothing
    // behind.
    EXPECT_EQ(Course().undoHistory.position, position + 1);
    EXPECT_EQ(Course().GetUndoDescription(), StepName(c.id));
  }
}

// Saving as the template stores the course text and then cuts the course off from its file, so
// that a later save cannot overwrite plan.vuv with it. The shapes stay in the window, and the
// course counts as unmodified under its new name.
TEST_F(CourseWindowTest, SavingAsTheTemplateLeavesAnUntitledCourse) {
  auto* course = new CCourse(L"plan.vuv", L"C:\\courses\\plan.vuv");
  Prepare(*course, 1);
  course->ResetChangeCount(true);
  Show(course);
  Place(kAFrameTool, CPoint(4000, 4000));
  const std::string text = Text();
  window_->OnSaveAsTemplate(2065);
  EXPECT_EQ(CTemplateStore::Get().GetTemplate(), text);
  EXPECT_TRUE(CTemplateStore::Get().GetUseTemplate());
  EXPECT_TRUE(Course().GetFilePath().empty());
  EXPECT_NE(Course().GetName(), L"plan.vuv");
  EXPECT_FALSE(Course().IsModified());
  EXPECT_EQ(window_->GetTitle(), Course().GetName());
  EXPECT_EQ(Course().shapes.size(), 1u);
}

}  // namespace
