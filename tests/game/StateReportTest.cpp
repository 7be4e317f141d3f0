/*
 * Checks that StateReport builds the game state from registered functions, through collect() and
 * through the runtime's hook, and that a reset empties it.
 */
#include <gtest/gtest.h>

#include "game/gameData/GameReset.h"
#include "game/gameData/StateReport.h"
#include "platform/runtime/Runtime.h"

namespace {

using nlohmann::json;

class StateReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registered parts outlive a single test, so they are cleared both before and after each
    // one.
    GameReset::resetAll();
    pf::Runtime::reset();
  }
  void TearDown() override {
    GameReset::resetAll();
    pf::Runtime::reset();
  }
};

TEST_F(StateReportTest, PartsMakeTheStateAndALaterRegistrationReplacesAnEarlierOne) {
  int gold = 5;
  // Captures by reference and runs on each request, so the report shows 7 and not 5.
  StateReport::add("gold", [&] { return json(gold); });
  StateReport::add("windows", [] { return json::array({"A"}); });
  StateReport::add("windows", [] { return json::array({"B"}); });
  // A discarded value leaves its part out of the state, whereas the null below stays in as a
  // value.
  StateReport::add("play", [] { return json(json::value_t::discarded); });
  StateReport::add("selected", [] { return json(nullptr); });
  gold = 7;
  // The runtime's hook answers with the parts as they are when asked.
  ASSERT_TRUE(pf::Runtime::get().hooks().state);
  json state = pf::Runtime::get().hooks().state();
  EXPECT_EQ(state, (json{{"gold", 7}, {"windows", {"B"}}, {"selected", nullptr}}));

  StateReport::remove("gold");
  EXPECT_FALSE(StateReport::collect().contains("gold"));
}

TEST_F(StateReportTest, AResetForgetsEveryPart) {
  StateReport::add("screen", [] { return json("home"); });
  GameReset::resetAll();
  EXPECT_FALSE(StateReport::has("screen"));
  EXPECT_EQ(StateReport::collect(), json::object());
}

}  // namespace
