#include <gtest/gtest.h>

#include <limits>

#include "TableFixture.h"
#include "framework/core/EventCore.h"

// A table at rest must let the window's loop sleep: nothing may run every frame.
namespace {

class IdleTableTest : public TableFixture {};

TEST_F(IdleTableTest, ATableAtRestAsksForNoFramesWhenItsCountersRefresh) {
  auto& rt = pf::Runtime::get();
  startLevel(100);
  advance(5000);  // the deal has landed
  ASSERT_EQ(rt.tweens().size(), 0u);
  EXPECT_NE(rt.nextWorkAt(), -std::numeric_limits<double>::infinity());
  // The counters refresh with every change of the gold, once a second at rest.
  EventCore::instance().sendEvent(EventCore::UI_STATE_CHANGE);
  EXPECT_EQ(rt.tweens().size(), 0u);
  EXPECT_NE(rt.nextWorkAt(), -std::numeric_limits<double>::infinity());
}

}  // namespace
