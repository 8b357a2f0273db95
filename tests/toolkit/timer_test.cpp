#include "toolkit/timer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Dispatches messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(1);
  }
  return true;
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

struct CTickCounter {
  int ticks = 0;
  CTimer* stopAfter = nullptr;
  int limit = 0;
  void OnTick(CTimer* timer) {
    ++ticks;
    if (timer == stopAfter && ticks == limit) timer->Stop();
  }
};
}  // namespace

TEST(Timer, TheTimerWindowIsHiddenAndOfItsOwnClass) {
  const HWND window = GetTimerWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetTimerWindow(), window);
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  EXPECT_STREQ(name, L"CTimer");
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST(Timer, AOneShotTimerFiresOnce) {
  CTickCounter counter;
  CTimer timer(10, false);
  timer.SetListener(MakeMemberListener(&counter, &CTickCounter::OnTick));
  timer.Start();
  EXPECT_TRUE(PumpUntil([&] { return counter.ticks > 0; }, 2000));
  PumpFor(150);
  EXPECT_EQ(counter.ticks, 1);
}

TEST(Timer, ARepeatingTimerFiresUntilStopped) {
  CTickCounter counter;
  CTimer timer(10, true);
  counter.stopAfter = &timer;
  counter.limit = 3;
  timer.SetListener(MakeMemberListener(&counter, &CTickCounter::OnTick));
  timer.Start();
  EXPECT_TRUE(PumpUntil([&] { return counter.ticks >= 3; }, 3000));
  PumpFor(150);
  EXPECT_EQ(counter.ticks, 3);
}

TEST(Timer, ADestroyedTimerNeverFiresAgain) {
  CTickCounter counter;
  {
    CTimer timer(10, true);
    timer.SetListener(MakeMemberListener(&counter, &CTickCounter::OnTick));
    timer.Start();
    EXPECT_TRUE(PumpUntil([&] { return counter.ticks > 0; }, 2000));
  }
  const int seen = counter.ticks;
  PumpFor(150);
  EXPECT_EQ(counter.ticks, seen);
}

TEST(Timer, ATimerWithoutListenerTicksHarmlessly) {
  CTimer timer(5, false);
  timer.Start();
  PumpFor(100);
  SUCCEED();
}

namespace {
// A listener that restarts its own one-shot timer a few times.
struct CRestarter {
  int ticks = 0;
  void OnTick(CTimer* timer) {
    if (++ticks < 3) timer->Start();
  }
};
}  // namespace

TEST(Timer, AListenerMayRestartItsOneShotTimer) {
  CRestarter restarter;
  CTimer timer(10, false);
  timer.SetListener(MakeMemberListener(&restarter, &CRestarter::OnTick));
  timer.Start();
  EXPECT_TRUE(PumpUntil([&] { return restarter.ticks >= 3; }, 3000));
  PumpFor(150);
  EXPECT_EQ(restarter.ticks, 3);
}
