/*
 * Changes a callback list from inside its own callbacks and reads the outcome from a log or
 * counter after each run(): a removal takes effect at once, an addition only from the next run.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/time/FrameCallbacks.h"

namespace {

TEST(FrameCallbacksTest, RemovingItselfOrANeighbourWhileRunning) {
  pf::FrameCallbacks f;
  std::string log;
  pf::FrameCallbackId a = 0, c = 0;
  a = f.add([&] { log += "a"; f.remove(a); });
  f.add([&] { log += "b"; f.remove(c); });
  c = f.add([&] { log += "c"; });
  f.add([&] { log += "d"; });
  f.run();
  f.run();
  // The first run gives "abd", since b removes c before its turn; the second gives "bd".
  EXPECT_EQ(log, "abdbd");
  EXPECT_EQ(f.size(), 2u);
}

TEST(FrameCallbacksTest, AddedWhileRunningStartsNextFrame) {
  pf::FrameCallbacks f;
  std::string log;
  f.add([&] {
    log += "a";
    if (log.size() == 1) f.add([&] { log += "n"; });
  });
  f.run();
  EXPECT_EQ(log, "a");
  f.run();
  EXPECT_EQ(log, "aan");
}

TEST(FrameCallbacksTest, CallbackSurvivesRemovalOfEverythingMidCall) {
  pf::FrameCallbacks f;
  int calls = 0;
  pf::FrameCallbackId a = 0, b = 0;
  std::string captured = "kept alive";
  // The string is captured by value, so it lives inside the callable that remove(a) drops while it
  // is still running.
  a = f.add([&, captured] {
    f.remove(a);
    f.remove(b);
    calls += captured.size() > 0;  // the lambda's own state is still valid after removal
  });
  b = f.add([&] { ++calls; });
  f.run();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.size(), 0u);
}

}  // namespace
