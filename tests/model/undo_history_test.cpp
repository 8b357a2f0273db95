/*
 * Drives undo and redo at two levels: a bare CUndoHistory fed with strings, then a CCourse whose
 * serialized form is what its history stores. A history keeps the current state in full plus a
 * list of steps, and position says how many of those steps lie behind it. Reset sets the base
 * state, and Push adds a state under the name of the edit that led to it. In the course, moves and
 * turns stay pending until another kind of edit, BeginEdit or Undo closes them into a step, while
 * changeCount tracks the distance from the saved state.
 */
#include "model/undo_history.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/compression.h"
#include "core/ui_text.h"
#include "model/course.h"
#include "tests/model/edit_fixture.h"

class CShapeDlg {};

namespace {

using namespace edit_test;

// States that share most of their bytes, as course states do, and that
// do not compress well on their own.
std::string State(int i) {
  std::string state;
  // The seed does not depend on i, so the first 2000 bytes match in all states and the tail alone
  // tells them apart.
  uint32_t seed = 12345;
  for (int k = 0; k < 2000; ++k) {
    seed = seed * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat in short cycles, which
    // would compress.
    state += static_cast<char>(seed >> 24);
  }
  return state + "state " + std::to_string(i);
}

TEST(UndoHistory, UndoAndRedoWalkThePushedStatesAndNames) {
  CUndoHistory history;
  history.maxDepth = 10;
  history.Reset(State(0));
  const std::vector<std::wstring> names = {L"one", L"two", L"three"};
  // names[i - 1] labels the step from State(i - 1) to State(i).
  for (int i = 1; i <= 3; ++i) history.Push(State(i), names[i - 1]);
  EXPECT_EQ(history.GetRedoName(), L"");

  for (int i = 3; i >= 1; --i) {
    // The name passes from the undo side to the redo side: at i = 3, "three" is the undo name
    // before the call and the redo name after it, with State(2) restored.
    EXPECT_EQ(history.GetUndoName(), names[i - 1]);
    std::string state;
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(state, State(i - 1));
    EXPECT_EQ(history.current, State(i - 1));
    EXPECT_EQ(history.GetRedoName(), names[i - 1]);
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.GetUndoName(), L"");

  for (int i = 1; i <= 3; ++i) {
    std::string state;
    ASSERT_TRUE(history.Redo(state));
    EXPECT_EQ(state, State(i));
  }
  EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, APushDropsTheRedoSteps) {
  CUndoHistory history;
  history.maxDepth = 10;
  history.Reset(State(0));
  for (int i = 1; i <= 3; ++i) history.Push(State(i), L"step");
  std::string state;
  // Two undos lead from State(3) to State(1) and leave two steps to redo. The push replaces both
  // by one, so 3 - 2 + 1 = 2 steps remain and the next undo gives State(1), not State(2).
  history.Undo(state);
  history.Undo(state);
  history.Push(State(9), L"new");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.steps.size(), 2u);
  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(state, State(1));
}

TEST(UndoHistory, DepthLimitsTheStepsKept) {
  struct Case {
    int32_t maxDepth;
    int pushes;
    int undos;      // how many undos succeed
    int reachable;  // the state they end at
  };
  // The oldest steps go first: 5001 pushes at depth 5000 lose the step back to State(0), so the
  // undos end at State(1). Depth 0 keeps no step, yet current must still follow the pushes.
  const Case cases[] = {
      {5000, 5001, 5000, 1},
      {1, 3, 1, 2},
      {0, 3, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxDepth);
    CUndoHistory history;
    history.maxDepth = c.maxDepth;
    history.Reset(State(0));
    for (int i = 1; i <= c.pushes; ++i) history.Push(State(i), L"step");
    EXPECT_EQ(history.current, State(c.pushes));
    int undos = 0;
    // Starts as the current state because at depth 0 the loop below makes no undo.
    std::string state = history.current;
    while (history.CanUndo() && history.Undo(state)) ++undos;
    EXPECT_EQ(undos, c.undos);
    EXPECT_EQ(state, State(c.reachable));
  }
}

TEST(UndoHistory, StepsAreCompressedAgainstTheirNeighbour) {
  CUndoHistory history;
  history.maxDepth = 10;
  const std::string older = State(0);
  const std::string newer = State(1);
  history.Reset(older);
  history.Push(newer, L"step");
  // The step holds the older state with the newer one as its dictionary, since the newer one is at
  // hand as current when the undo comes.
  const std::string& data = history.steps[0].data;
  ASSERT_GT(data.size(), 9u);
  // After the 3-byte length: CMF, FLG with the preset-dictionary bit, then
  // the dictionary's Adler-32, big-endian.
  EXPECT_NE(static_cast<uint8_t>(data[4]) & 0x20, 0);
  // zlib identifies a preset dictionary by its Adler-32, so a match shows that the newer state was
  // used. The inner call returns the checksum's starting value.
  const uLong expected =
      adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(newer.data()), newer.size());
  uLong stored = 0;
  for (int i = 5; i < 9; ++i) stored = (stored << 8) | static_cast<uint8_t>(data[i]);
  EXPECT_EQ(stored, expected);

  std::string whole;
  ASSERT_TRUE(CompressString(older, whole, false, std::string()));
  EXPECT_LT(data.size() * 20, whole.size());
}

TEST(UndoHistory, AStepThatCannotBeRestoredChangesNothing) {
  CUndoHistory history;
  history.maxDepth = 10;
  history.Reset(State(0));
  history.Push(State(1), L"step");
  history.Push(State(2), L"step");
  std::string state;
  // Leaves position at 1, with one step to undo and one to redo, so that both directions meet
  // damaged data.
  history.Undo(state);
  for (CUndoStep& step : history.steps) step.data[step.data.size() / 2] ^= 0x55;
  // Copied after the damage, so that a failed call that rewrote a step would show.
  const std::vector<std::string> before = {history.steps[0].data, history.steps[1].data};

  state = "untouched";
  EXPECT_FALSE(history.Undo(state));
  EXPECT_FALSE(history.Redo(state));
  EXPECT_EQ(state, "untouched");
  EXPECT_EQ(history.position, 1);
  EXPECT_EQ(history.current, State(1));
  EXPECT_EQ(history.steps[0].data, before[0]);
  EXPECT_EQ(history.steps[1].data, before[1]);
}

// Bytes that do not compress, so that a step that found no match in its
// neighbour would be about as long as the state.
std::string Noise(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// One edit of a state, placed by the kind: zlib's window is 32 KB, so edits
// far into large states, states on either side of the window and edits
// spanning more than it are what a step must survive.
std::string Edited(const std::string& state, int kind, uint32_t seed) {
  std::string edited = state;
  const size_t middle = state.size() / 2;
  switch (kind) {
    case 0:  // unchanged
      break;
    case 1:  // the first byte
      // XOR with a non-zero value is sure to change the byte, whatever it was. The empty state has
      // no byte to change and stays as it is.
      if (!edited.empty()) edited[0] ^= 0x5A;
      break;
    case 2:  // a byte in the middle
      if (!edited.empty()) edited[middle] ^= 0x5A;
      break;
    case 3:  // the last byte
      if (!edited.empty()) edited.back() ^= 0x5A;
      break;
    case 4:  // bytes inserted
      edited.insert(middle, Noise(10, seed));
      break;
    case 5:  // bytes removed
      // The count is cut to what is left: a one-byte state loses its byte, and for an empty one
      // erase at 0 is still valid.
      edited.erase(middle, std::min<size_t>(10, state.size() - middle));
      break;
    case 6:  // two far apart, so that all between them differs
      // Above 20 bytes the two places differ, as 10 and 11 at size 21. At size 20 both would be
      // byte 10 and the second XOR would cancel the first.
      if (edited.size() > 20) {
        edited[10] ^= 0x5A;
        edited[edited.size() - 10] ^= 0x5A;
      }
      break;
    default:  // all of it
      // The three extra bytes change the length too, and give even an empty state something to
      // become.
      edited = Noise(state.size() + 3, seed);
      break;
  }
  return edited;
}

TEST(UndoHistory, StatesComeBackByteForByteAtEverySize) {
  // The sizes lie on both sides of the 32768-byte window, with the empty and one-byte states as
  // the smallest cases.
  const size_t sizes[] = {0, 1, 100, 32767, 32768, 32769, 32790, 65536, 150000};
  for (const size_t size : sizes) {
    for (int kind = 0; kind <= 7; ++kind) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", edit " << kind);
      const std::string s0 = Noise(size, uint32_t(size) + 1);
      const std::string s1 = Edited(s0, kind, 7);
      // A second edit of the same reach elsewhere, so that the steps differ.
      const int second = kind >= 6 ? kind : kind % 5 + 1;
      // For kinds 0 to 4 the second edit is the next kind, and 5 goes back to 1, so it is never
      // the unchanged one. Kinds 6 and 7 repeat themselves.
      const std::string s2 = Edited(s1, second, 8);
      CUndoHistory history;
      history.maxDepth = 10;
      history.Reset(s0);
      history.Push(s1, L"one");
      history.Push(s2, L"two");
      std::string state;
      ASSERT_TRUE(history.Undo(state));
      // Compared inside EXPECT_TRUE so that a failure does not print up to 150000 bytes of noise.
      EXPECT_TRUE(state == s1);
      ASSERT_TRUE(history.Undo(state));
      EXPECT_TRUE(state == s0);
      ASSERT_TRUE(history.Redo(state));
      EXPECT_TRUE(state == s1);
      ASSERT_TRUE(history.Redo(state));
      EXPECT_TRUE(state == s2);
      EXPECT_TRUE(history.current == s2);
      // A small edit costs a small step however large the state.
      if (kind >= 1 && kind <= 5) {
        // Puts the position between the two steps, so the size limit covers one step that leads
        // back and one that leads forward.
        ASSERT_TRUE(history.Undo(state));
        for (const CUndoStep& step : history.steps) EXPECT_LT(step.data.size(), 64u);
      }
    }
  }
}

TEST(UndoHistory, AStepWhoseLengthsWereDamagedIsRefused) {
  const std::string older = Noise(50000, 3);
  std::string newer = older;
  newer[25000] ^= 0x5A;
  // Each of the six bytes after the compressed container, made larger and
  // smaller, must not give back some other state.
  for (size_t at = 1; at <= 6; ++at) {
    for (const int delta : {1, -1}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " from the end, by " << delta);
      CUndoHistory history;
      history.maxDepth = 10;
      history.Reset(older);
      history.Push(newer, L"step");
      std::string& data = history.steps[0].data;
      // The sum is cut back to one byte, so 0xFF made larger becomes 0 and 0 made smaller becomes
      // 0xFF: the byte differs in either case.
      data[data.size() - at] = char(data[data.size() - at] + delta);
      const std::string damaged = data;
      std::string state = "untouched";
      EXPECT_FALSE(history.Undo(state));
      EXPECT_EQ(state, "untouched");
      EXPECT_EQ(history.position, 1);
      EXPECT_TRUE(history.current == newer);
      EXPECT_EQ(history.steps[0].data, damaged);
    }
  }
}

TEST(UndoHistory, EqualNamesShareOneEntry) {
  CUndoStep a(std::wstring(L"Move"));
  // Built from two pieces, so the match must come from the text and not from a shared string
  // object.
  CUndoStep b(std::wstring(L"Mo") + L"ve");
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(b.GetName(), L"Move");
}

class CourseUndo : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    course = new CCourse(L"Test", L"");
    course->undoHistory.maxDepth = 5000;
    // Must follow the depth setting and precede the edits: it makes the empty course the base of
    // the history and sets the change count to 0.
    course->ResetChangeCount(true);
  }
  void TearDown() override {
    // The course goes before the base fixture is torn down, the reverse of the order in SetUp.
    delete course;
    EditTest::TearDown();
  }

  // Adds a shape without recording a step; a test that wants one calls PushUndoStep afterwards.
  CEditShape* Add(int32_t x, int32_t y) {
    return AddShape(*course, {x, y, 0, 100, kMoveAndRotate, 3, 0, false});
  }

  CCourse* course = nullptr;
};

TEST_F(CourseUndo, UndoAndRedoRestoreIdenticalBytes) {
  std::vector<std::string> states = {course->Serialize(false)};
  Add(1000, 1000);
  course->PushUndoStep(L"add");
  states.push_back(course->Serialize(false));
  course->SelectAll();
  course->MoveSelection(300, -200);
  // The move is still pending here, and this call closes it into a step of its own. Without it the
  // move and the new width would not be separate steps.
  course->BeginEdit(kNoPendingEdit);
  states.push_back(course->Serialize(false));
  course->CourseWidth = 9000;
  course->PushUndoStep(L"size");
  states.push_back(course->Serialize(false));

  for (int i = 2; i >= 0; --i) {
    course->Undo();
    EXPECT_EQ(course->Serialize(false), states[i]) << i;
  }
  EXPECT_FALSE(course->CanUndo());
  for (int i = 1; i <= 3; ++i) {
    course->Redo();
    EXPECT_EQ(course->Serialize(false), states[i]) << i;
  }
  EXPECT_EQ(course->CourseWidth, 9000);
  EXPECT_EQ(course->GetUndoDescription(), L"size");
}

TEST_F(CourseUndo, ContinuousEditsCollectIntoNamedSteps) {
  Add(1000, 1000)->selected = true;
  Add(3000, 1000)->selected = true;
  // Ten moves of 10 form one pending edit. The rotation is of another kind, so it closes the move
  // step and starts its own, which BeginEdit then closes.
  for (int i = 0; i < 10; ++i) course->MoveSelection(10, 0);
  CAngle step;
  step.Set(5);
  course->RotateSelection(step);
  course->BeginEdit(kNoPendingEdit);
  ASSERT_EQ(course->undoHistory.steps.size(), 2u);
  EXPECT_EQ(course->undoHistory.steps[0].GetName(), GetUiText(2017));
  EXPECT_EQ(course->undoHistory.steps[1].GetName(), GetUiText(2018));

  course->Undo();
  EXPECT_EQ(course->GetRedoDescription(), GetUiText(2018));
  for (CShape* shape : course->shapes) EXPECT_EQ(shape->placement.angle.degrees, 0);
  // Undoing the turn keeps the whole move: 1000 + 10 * 10 = 1100.
  EXPECT_EQ((*course->shapes.begin())->placement.x, 1100);
}

TEST_F(CourseUndo, APendingDragIsTheStepToUndo) {
  Add(1000, 1000)->selected = true;
  // Rebases with the shape in place, so that the undo below returns to the shape at 1000 and not
  // to an empty course.
  course->ResetChangeCount(true);
  course->MoveSelection(50, 0);
  EXPECT_TRUE(course->CanUndo());
  EXPECT_FALSE(course->CanRedo());
  EXPECT_EQ(course->GetUndoDescription(), GetUiText(2017));
  EXPECT_TRUE(course->IsModified());

  // The drag has to be closed into a step first and then undone, which is why it can be redone
  // afterwards.
  course->Undo();
  EXPECT_EQ((*course->shapes.begin())->placement.x, 1000);
  EXPECT_FALSE(course->CanUndo());
  EXPECT_TRUE(course->CanRedo());

  // With no room for steps, a pending drag must not be offered for undo either.
  course->undoHistory.maxDepth = 0;
  course->MoveSelection(50, 0);
  EXPECT_FALSE(course->CanUndo());
}

TEST_F(CourseUndo, ADragAfterAnUndoTakesTheRedoAway) {
  Add(1000, 1000)->selected = true;
  course->ResetChangeCount(true);
  course->MoveSelection(50, 0);
  course->BeginEdit(kNoPendingEdit);
  course->Undo();
  ASSERT_TRUE(course->CanRedo());

  course->SelectAll();
  course->MoveSelection(0, 70);
  EXPECT_FALSE(course->CanRedo());
  // Redo now would throw the drag away for the state it replaced.
  course->Redo();
  const CPlacement& at = (*course->shapes.begin())->placement;
  // Only the second drag counts: y is 1000 + 70, and x lacks the 50 that the undone drag had
  // added.
  EXPECT_EQ(CPoint(at.x, at.y), CPoint(1000, 1070));
  course->BeginEdit(kNoPendingEdit);
  EXPECT_FALSE(course->CanRedo());
  EXPECT_TRUE(course->CanUndo());
}

TEST_F(CourseUndo, ModifiedFlagFollowsTheSavedState) {
  // Each sequence starts two steps past the saved state. 'u' undo, 'r' redo,
  // 'e' a new edit, 's' save.
  struct Case {
    const char* sequence;
    bool modified;
    int32_t count;
  };
  // Undo takes 1 from the count and redo or an edit adds 1, so "suurr" runs 0, -1, -2, -1, 0. In
  // "sueu" the edit at -1 drops the redo steps that led to the saved state. The count then jumps
  // to 1 << 30, from where undoing cannot bring it to 0, and the last undo leaves one less.
  const Case cases[] = {
      {"suurr", false, 0},
      {"sueu", true, (1 << 30) - 1},
      {"seu", false, 0},
      {"su", true, -1},
      {"sur", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    // The course keeps its shapes from the previous case, but the history and the count start
    // afresh.
    course->ResetChangeCount(true);
    Add(100, 100);
    course->PushUndoStep(L"a");
    Add(200, 200);
    course->PushUndoStep(L"b");
    int32_t x = 300;
    for (const char* op = c.sequence; *op != 0; ++op) {
      switch (*op) {
        case 's':
          // Passing false marks the state as saved and keeps the steps, so the undos can go back
          // past the save.
          course->ResetChangeCount(false);
          break;
        case 'u':
          course->Undo();
          break;
        case 'r':
          course->Redo();
          break;
        case 'e':
          Add(x += 100, 300);
          course->PushUndoStep(L"e");
          break;
      }
    }
    EXPECT_EQ(course->IsModified(), c.modified);
    EXPECT_EQ(course->changeCount, c.count);
  }
}

TEST_F(CourseUndo, ResetWithRebaseRestartsTheHistory) {
  Add(100, 100);
  course->PushUndoStep(L"a");
  course->ResetChangeCount(false);
  EXPECT_TRUE(course->CanUndo());
  course->ResetChangeCount(true);
  EXPECT_FALSE(course->CanUndo());
  EXPECT_EQ(course->undoHistory.current, course->Serialize(false));
}

TEST_F(CourseUndo, UndoRestoresPointsAndOverlay) {
  course->ShowObsCoords = true;
  course->coordPoints = {CPoint(10, 20)};
  CCourse other(L"Other", L"");
  AddShape(other, {500, 500, 0, 100, kMoveAndRotate, 3, 0, false});
  course->SetDiffOverlay(other, false, false);
  course->PushUndoStep(L"compare");
  const std::string saved = course->Serialize(false);

  course->coordPoints.push_back(CPoint(30, 40));
  AddShape(other, {900, 900, 0, 100, kMoveAndRotate, 3, 0, false});
  // Replaces the overlay and does not add to it: two shapes result, not three.
  course->SetDiffOverlay(other, false, false);
  course->PushUndoStep(L"more");
  ASSERT_EQ(course->overlayShapes.size(), 2u);

  // The other course still has both shapes, so the single overlay shape must come from the stored
  // state.
  course->Undo();
  EXPECT_EQ(course->coordPoints, std::vector<CPoint>{CPoint(10, 20)});
  ASSERT_EQ(course->overlayShapes.size(), 1u);
  EXPECT_EQ((*course->overlayShapes.begin())->placement.x, 500);
  EXPECT_EQ(course->Serialize(false), saved);
}

TEST_F(CourseUndo, AStepThatCannotBeRestoredLeavesTheCourse) {
  Add(100, 100);
  course->PushUndoStep(L"a");
  Add(200, 200);
  course->PushUndoStep(L"b");
  std::string& data = course->undoHistory.steps.back().data;
  data[data.size() / 2] ^= 0x55;
  const std::string before = course->Serialize(false);

  course->Undo();
  EXPECT_EQ(course->shapes.size(), 2u);
  EXPECT_EQ(course->Serialize(false), before);
  // Count and position must stay with the course when a step fails, or the modified flag would
  // describe a state that was not reached.
  EXPECT_EQ(course->changeCount, 2);
  EXPECT_EQ(course->undoHistory.position, 2);
}

TEST_F(CourseUndo, UndoAndRedoWithoutStepsDoNothing) {
  Add(100, 100);
  course->ResetChangeCount(true);
  course->Undo();
  course->Redo();
  EXPECT_EQ(course->shapes.size(), 1u);
  // A count moved by an empty undo or redo would report an untouched course as modified.
  EXPECT_EQ(course->changeCount, 0);
}

}  // namespace
