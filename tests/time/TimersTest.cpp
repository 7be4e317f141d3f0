#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/time/Timers.h"

namespace {

// Runs the timers frame by frame on a manual clock, as the frame loop does.
struct ManualLoop {
  pf::Clock clock{pf::Clock::Mode::Manual};
  pf::Timers timers;
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.setFrame(clock.frame() + 1);
      timers.fire(clock.now());
    }
  }
};

TEST(ClockTest, ManualFramesLandOnWholeSecondsExactly) {
  pf::Clock c(pf::Clock::Mode::Manual);
  EXPECT_EQ(c.now(), 0.0);
  c.setFrame(60);
  EXPECT_EQ(c.now(), 1000.0);
  c.setFrame(60 * 3600);
  EXPECT_EQ(c.now(), 3600000.0);
  c.setFrame(1);
  EXPECT_DOUBLE_EQ(c.now(), 1000.0 / 60.0);
}

TEST(ClockTest, RealClockStartsNearZeroAndNeverGoesBack) {
  pf::Clock c(pf::Clock::Mode::Real);
  double a = c.now();
  double b = c.now();
  EXPECT_GE(a, 0.0);
  EXPECT_GE(b, a);
}

TEST(TimersTest, FireInDueOrderWithTiesInSettingOrder) {
  pf::Timers t;
  std::string order;
  t.after(30, [&] { order += "c"; });
  t.after(10, [&] { order += "a"; });
  t.after(30, [&] { order += "d"; });
  t.after(20, [&] { order += "b"; });
  t.after(50, [&] { order += "late"; });
  t.fire(40);
  EXPECT_EQ(order, "abcd");
  EXPECT_EQ(t.size(), 1u);
}

TEST(TimersTest, OneSecondTimerFiresOnTheSixtiethFrameEvenWhenSetMidway) {
  ManualLoop loop;
  loop.runFrames(32);  // 32 × 1000 / 60 + 1000 rounds above 92 × 1000 / 60
  int fired = 0;
  loop.timers.after(1000, [&] { ++fired; });
  loop.runFrames(59);
  EXPECT_EQ(fired, 0);
  loop.runFrames(1);
  EXPECT_EQ(fired, 1);
}

TEST(TimersTest, CancelFromInsideACallbackStopsTheOtherAndIsSafeForItself) {
  pf::Timers t;
  std::vector<int> ran;
  pf::TimerId second = 0;
  pf::TimerId first = t.after(10, [&] {
    ran.push_back(1);
    EXPECT_TRUE(t.cancel(second));
  });
  second = t.after(10, [&] { ran.push_back(2); });
  pf::TimerId self = 0;
  self = t.every(5, [&] {
    ran.push_back(3);
    t.cancel(self);
  });
  t.fire(10);
  EXPECT_EQ(ran, (std::vector<int>{3, 1}));
  EXPECT_FALSE(t.cancel(first));  // already fired
  EXPECT_FALSE(t.pending(self));
  t.fire(100);
  EXPECT_EQ(ran.size(), 2u);
}

TEST(TimersTest, TimerSetWhileFiringWaitsForTheNextCall) {
  pf::Timers t;
  std::vector<std::string> ran;
  t.after(10, [&] {
    ran.push_back("outer");
    t.after(-5, [&] { ran.push_back("inner"); });  // already due
  });
  t.fire(20);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
  t.fire(20);
  EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST(TimersTest, RepeatingTimerNeverCatchesUpMissedPeriods) {
  pf::Timers t;
  std::vector<double> at;
  t.every(100, [&] { at.push_back(t.now()); });
  t.fire(100);
  t.fire(350);  // two and a half periods late: one tick, not three
  t.fire(400);  // too soon after the last tick
  t.fire(449);
  t.fire(450);
  EXPECT_EQ(at, (std::vector<double>{100, 350, 450}));
}

TEST(TimersTest, ClearFromACallbackDropsTheRestOfTheFrame) {
  pf::Timers t;
  int ran = 0;
  t.after(1, [&] { ++ran; t.clear(); });
  t.after(2, [&] { ++ran; });
  t.every(1, [&] { ++ran; });
  t.fire(5);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(t.size(), 0u);
}

// Ids are unique in the process: one kept from a list that is gone (an earlier runtime's)
// matches nothing in the next list, and its connection does nothing once its list is gone.
TEST(TimersTest, AHandleFromAListThatIsGoneCancelsNothingInTheNextOne) {
  auto first = std::make_unique<pf::Timers>();
  pf::TimerId oldId = first->after(10, [] {});
  pf::Connection oldHold = first->connectAfter(10, [] {});
  first.reset();
  pf::Timers next;
  int fired = 0;
  for (int i = 0; i < 3; ++i) next.after(10, [&] { ++fired; });
  EXPECT_FALSE(next.cancel(oldId));
  EXPECT_FALSE(oldHold.connected());
  oldHold.disconnect();
  next.fire(10);
  EXPECT_EQ(fired, 3);
}

TEST(TimersTest, AConnectionCancelsItsTimerWhenItGoes) {
  pf::Timers t;
  int fired = 0;
  pf::Connection kept = t.connectEvery(10, [&] { ++fired; });
  { pf::Connection dropped = t.connectAfter(10, [&] { fired += 100; }); }
  pf::Connection moved = t.connectAfter(10, [&] { fired += 10; });
  pf::Connection taker = std::move(moved);
  t.fire(10);
  EXPECT_EQ(fired, 11);
  kept.disconnect();
  t.fire(100);
  EXPECT_EQ(fired, 11);
}

// A callback may hold the last reference to an owner whose own connections cancel further
// timers as it is destroyed; cancelling or clearing must survive that.
TEST(TimersTest, AnOwnerDestroyedWithItsCallbackMayCancelOtherTimers) {
  struct Owner {
    pf::Connection other;
  };
  for (bool clearAll : {false, true}) {
    SCOPED_TRACE(clearAll ? "clear" : "cancel");
    pf::Timers t;
    int fired = 0;
    auto owner = std::make_shared<Owner>();
    owner->other = t.connectAfter(10, [&] { ++fired; });
    pf::TimerId holder = t.after(10, [owner] {});
    owner.reset();
    if (clearAll) {
      t.clear();
    } else {
      EXPECT_TRUE(t.cancel(holder));
    }
    EXPECT_EQ(t.size(), 0u);
    t.fire(10);
    EXPECT_EQ(fired, 0);
  }
}

}  // namespace

TEST(TimersTest, NextDueIsTheEarliestTimerAndFollowsFiringAndCancelling) {
  pf::Timers t;
  EXPECT_EQ(t.nextDue(), std::numeric_limits<double>::infinity());
  t.fire(100);
  pf::TimerId tick = t.every(1000, [] {});
  pf::TimerId soon = t.after(250, [] {});
  EXPECT_EQ(t.nextDue(), 350.0);
  t.cancel(soon);
  EXPECT_EQ(t.nextDue(), 1100.0);
  t.fire(1130);  // a late tick: the next comes a whole period after this one
  EXPECT_EQ(t.nextDue(), 2130.0);
  t.cancel(tick);
  EXPECT_EQ(t.nextDue(), std::numeric_limits<double>::infinity());
}
