#include <gtest/gtest.h>

#include <string>

#include "platform/time/CallQueue.h"

namespace {

TEST(CallQueueTest, CallsRunOnceInOrderAndOnlyWhileTheirConnectionHolds) {
  pf::CallQueue q;
  std::string log;
  pf::Connection c, next;
  pf::Connection a = q.post([&] {
    log += "a";
    c.disconnect();  // dropped by the call before it
  });
  pf::Connection b = q.post([&] {
    log += "b";
    pf::Connection later = q.post([&] { log += "x"; });  // gone at once: never made
    next = q.post([&] { log += "n"; });  // queued while running: waits for the next run
  });
  c = q.post([&] { log += "c"; });
  { pf::Connection gone = q.post([&] { log += "g"; }); }
  q.run();
  EXPECT_EQ(log, "ab");
  q.run();
  q.run();
  EXPECT_EQ(log, "abn");
  EXPECT_EQ(q.size(), 0u);
}

}  // namespace
