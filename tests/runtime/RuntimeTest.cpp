/*
 * Steps the runtime by hand, without a window, and checks what a frame does and in which order,
 * how milliseconds become frames, and what quitting, resetting and starting leave behind.
 * `Runtime` is one shared instance reached through `get()`, so the fixture resets it around each
 * test, and a test that resets it midway fetches a new reference afterwards. Callbacks write into
 * local variables of the test, which the checks then read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/AppEvents.h"
#include "platform/display/FilledRect.h"
#include "platform/native/ExtensionContext.h"
#include "platform/native/ExtensionHost.h"
#include "platform/runtime/Runtime.h"

namespace {

using pf::Runtime;

class RuntimeTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps tests independent of their order. Callbacks capture a test's
  // locals by reference, so no frame may run on the same runtime once the test body has returned.
  void SetUp() override { Runtime::reset(); }
  void TearDown() override { Runtime::reset(); }
};

// Reports one status event whenever it is called.
class ProbeContext : public pf::ExtensionContext {
 public:
  explicit ProbeContext(pf::ExtensionHost& host) : ExtensionContext(host) {}
  // Echoes the function name as the status code and ignores the arguments, which is how
  // `call("late", {})` shows up as `native:late`.
  void call(const std::string& function, const std::vector<pf::NativeArg>&) override { report(function); }
};

TEST_F(RuntimeTest, WorkOfOneFrameRunsInTheDocumentedOrder) {
  Runtime& rt = Runtime::get();
  std::vector<std::string> order;
  auto target = std::make_shared<pf::FilledRect>(10, 10, 0);
  rt.stage().addChild(target);

  // Everything below is set up so that it falls due in the same (first) frame, and each
  // registers in the opposite order to the one it must run in.
  pf::Connection atEnd = rt.frameEnd().post([&] { order.push_back("end"); });
  pf::Connection askedByTween;
  pf::TweenSpec spec;
  spec.x = 100;
  spec.onComplete = [&] {
    order.push_back("tween");
    // Posted while the frame is still running, yet due in that same frame, behind the entry posted
    // earlier.
    askedByTween = rt.frameEnd().post([&] { order.push_back("end:tween"); });
  };
  // 0.01 s is shorter than a frame of 16.67 ms, so the tween completes in the first one; the 5 ms
  // timer below is due then too.
  rt.tweens().to(target, 0.01, spec);
  rt.frames().add([&] { order.push_back("frame"); });
  ProbeContext probe(rt.extensions());
  probe.onStatus([&](const pf::NativeStatus& s) { order.push_back("native:" + s.code); });
  // The report is queued, not delivered on the spot: it arrives after the timer, although it was
  // made before the frame began.
  probe.call("status", {});
  rt.timers().after(5, [&] {
    order.push_back("timer");
    probe.call("late", {});  // reported during the frame: delivered in this frame's step 3
  });
  rt.app().on(pf::AppEvent::Back, [&] { order.push_back("app"); });
  rt.app().post(pf::AppEvent::Back);

  rt.runFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"app", "timer", "native:status", "native:late", "frame", "tween", "end",
                                             "end:tween"}));
  EXPECT_DOUBLE_EQ(target->x, 100);
}

TEST_F(RuntimeTest, AdvanceRunsWholeFramesAndKeepsTheRemainder) {
  struct Case {
    std::vector<double> steps;
    std::uint64_t frames;
  };
  // A frame is 16.67 ms. Three steps of 10 give one frame and keep 13.33 ms; 16.6 alone falls
  // short, and 0.1 more completes it. Long steps are not capped, and zero or negative ones run
  // nothing.
  const Case cases[] = {
      {{1000}, 60},
      {{10, 10, 10}, 1},
      {{1000.0 / 60}, 1},
      {{16.6}, 0},
      {{16.6, 0.1}, 1},
      {{500, 500, 500, 500}, 120},
      {{0, -5}, 0},
  };
  for (const auto& c : cases) {
    // A fresh runtime per case, so that no remainder carries over into the next.
    Runtime::reset();
    Runtime& rt = Runtime::get();
    int ran = 0;
    rt.frames().add([&] { ++ran; });
    for (double ms : c.steps) rt.advance(ms);
    EXPECT_EQ(rt.clock().frame(), c.frames) << "after " << ::testing::PrintToString(c.steps);
    EXPECT_EQ(ran, static_cast<int>(c.frames));
  }
  // Whole seconds land exactly on the clock after many small steps.
  Runtime::reset();
  Runtime& rt = Runtime::get();
  // 300 steps of 10 ms are 3000 ms, or 180 frames; rounding errors must neither lose a frame nor
  // move the clock off the whole second.
  for (int i = 0; i < 300; ++i) rt.advance(10);
  EXPECT_EQ(rt.clock().frame(), 180u);
  EXPECT_DOUBLE_EQ(rt.clock().now(), 3000);
}

TEST_F(RuntimeTest, TimersAndTweensFollowTheManualClock) {
  Runtime& rt = Runtime::get();
  auto target = std::make_shared<pf::FilledRect>(10, 10, 0);
  rt.stage().addChild(target);
  pf::TweenSpec spec;
  spec.x = 100;
  spec.ease = pf::Ease::Linear;
  // Tween durations are in seconds, timer intervals in milliseconds: this one is halfway after
  // `advance(500)`.
  rt.tweens().to(target, 1.0, spec);
  std::vector<double> fired;
  rt.timers().every(250, [&] { fired.push_back(rt.clock().now()); });
  rt.advance(500);
  EXPECT_NEAR(target->x, 50, 1e-6);
  rt.advance(500);
  EXPECT_DOUBLE_EQ(target->x, 100);
  ASSERT_EQ(fired.size(), 4u);
  EXPECT_GE(fired[0], 250);
  // 250 ms is exactly 15 frames, so the fourth firing falls on 1000 without drift.
  EXPECT_DOUBLE_EQ(fired[3], 1000);
}

TEST_F(RuntimeTest, QuittingStopsAnAdvanceAndResetStartsAfresh) {
  Runtime& rt = Runtime::get();
  // Frame 6 ends at 100 ms; the other 54 frames of the 1000 ms advance must not run.
  rt.timers().after(100, [&] { rt.quit(3); });
  rt.advance(1000);
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_EQ(rt.exitCode(), 3);
  EXPECT_EQ(rt.clock().frame(), 6u);  // the first frame at or after 100 ms

  // A copy, since it is compared after the reset has replaced the runtime.
  auto dataDir = rt.paths().dataDir;
  Runtime::reset();
  Runtime& fresh = Runtime::get();
  EXPECT_FALSE(fresh.quitRequested());
  EXPECT_EQ(fresh.clock().frame(), 0u);
  EXPECT_EQ(fresh.stage().numChildren(), 0);
  EXPECT_EQ(fresh.paths().dataDir, dataDir);  // a save survives a reset, as a restart
  EXPECT_TRUE(std::filesystem::is_directory(dataDir));
  EXPECT_TRUE(std::filesystem::is_directory(fresh.paths().appDir / "assets"));
}

TEST_F(RuntimeTest, StartMakesTheRuntimeWithTheGivenSeedAndFolders) {
  Runtime& rt = Runtime::start(pf::Clock::Mode::Manual, true, 42, pf::Paths{"/app", "/data"});
  // `start` installs the instance that `get()` returns from then on, rather than a separate one.
  EXPECT_EQ(&rt, &Runtime::get());
  EXPECT_EQ(rt.random().seed(), 42u);
  EXPECT_EQ(rt.paths().dataDir, "/data");
  EXPECT_TRUE(rt.headless());
  EXPECT_FALSE(rt.hasWindow());
  EXPECT_FALSE(rt.openWindow("no window when headless"));
}

}  // namespace
