#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/time/CallbackList.h"

namespace {

TEST(CallbackListTest, RemovingItselfOrANeighbourWhileRunning) {
  pf::CallbackList<> f;
  std::string log;
  pf::CallbackId a = 0, c = 0;
  a = f.add([&] { log += "a"; f.remove(a); });
  f.add([&] { log += "b"; f.remove(c); });
  c = f.add([&] { log += "c"; });
  f.add([&] { log += "d"; });
  f.run();
  f.run();
  EXPECT_EQ(log, "abdbd");
  EXPECT_EQ(f.size(), 2u);
}

TEST(CallbackListTest, AddedWhileRunningIsFirstCalledByTheNextRun) {
  pf::CallbackList<> f;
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

TEST(CallbackListTest, CallbackSurvivesRemovalOfEverythingMidCall) {
  pf::CallbackList<> f;
  int calls = 0;
  pf::CallbackId a = 0, b = 0;
  std::string captured = "kept alive";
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

// A function may destroy the list it runs in (a button whose tap removes its own view): the
// run ends there, and connections to the list do nothing afterwards.
TEST(CallbackListTest, AFunctionThatDestroysItsListEndsTheRun) {
  auto list = std::make_unique<pf::CallbackList<int&>>();
  int calls = 0;
  pf::Connection held = list->connect([&](int& n) { ++n; });
  list->add([&](int& n) {
    ++n;
    list.reset();
  });
  list->add([](int& n) { n += 100; });
  list->run(calls);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(held.connected());
  held.disconnect();
}

// Lists that run several times for one batch (each notification of a pump) call only what
// was listed before the batch began.
TEST(CallbackListTest, RunUpToCallsOnlyWhatWasListedByThen) {
  pf::CallbackList<char> f;
  std::string log;
  f.add([&](char c) {
    log += c;
    if (c == '1') f.add([&](char d) { log += std::string("late") + d; });
  });
  const pf::CallbackId before = pf::lastCallbackId();
  f.runUpTo(before, '1');
  f.runUpTo(before, '2');
  EXPECT_EQ(log, "12");
  f.run('3');
  EXPECT_EQ(log, "123late3");
}

// Replacing what a connection holds cancels the call it held before; the one moved in stays,
// and the connection moved from holds nothing.
TEST(CallbackListTest, AConnectionAssignedAnotherCancelsTheCallItHeld) {
  pf::CallbackList<> f;
  std::string log;
  pf::Connection held = f.connect([&] { log += "old"; });
  pf::Connection next = f.connect([&] { log += "new"; });
  const pf::CallbackId id = next.id();
  held = std::move(next);
  EXPECT_EQ(held.id(), id);
  EXPECT_FALSE(next.connected());
  f.run();
  EXPECT_EQ(log, "new");
  held = pf::Connection();
  f.run();
  EXPECT_EQ(log, "new");
  EXPECT_EQ(f.size(), 0u);
}

}  // namespace
