/*
 * Checks how a window placement is stored as JSON and how it is fitted to the screens present.
 * Reading is strict and yields nothing on a bad field; fitting adjusts size and position to a
 * usable area.
 */
#include <gtest/gtest.h>

#include "platform/runtime/WindowPlacement.h"

namespace {

using nlohmann::json;
using pf::WindowPlacement;

TEST(WindowPlacementTest, ReadsBackWhatItWroteAndNothingElse) {
  const WindowPlacement p{-1200, 40, 480, 900, true};
  EXPECT_EQ(WindowPlacement::fromJson(p.toJson()), p);

  const json good = p.toJson();
  auto with = [&](const char* key, json value) {
    json j = good;
    j[key] = std::move(value);
    return j;
  };
  json missing = good;
  missing.erase("height");
  // Each entry spoils one thing: the container type, a missing field, a field's type, a size that
  // is not positive, or an x beyond 32 bits. A negative x is valid, as `p` shows.
  const json bad[] = {
      json::array(),           json("x"),              missing,
      with("x", "12"),         with("y", 3.5),         with("width", true),
      with("width", 0),        with("height", -20),    with("x", 5000000000LL),
      with("fullscreen", 1),
  };
  for (const json& j : bad) EXPECT_EQ(WindowPlacement::fromJson(j), std::nullopt) << j.dump();
}

TEST(WindowPlacementTest, StaysOnItsScreenOrComesBackToTheMainOne) {
  // A main screen with a panel along its top, and a second screen to its right.
  const std::vector<WindowPlacement::Area> both = {{0, 27, 1920, 1053}, {1920, 0, 1280, 1024}};
  const std::vector<WindowPlacement::Area> mainOnly = {both[0]};
  struct Case {
    const char* what;
    std::vector<WindowPlacement::Area> screens;
    WindowPlacement saved, expected;
  };
  // With its screen gone, a window is centred on the main one: x = (1920 - 500) / 2 = 710, y = 27
  // + (1053 - 1000) / 2 = 53, rounded down. One sticking out is pushed back: 1920 - 480 = 1440 and
  // 1080 - 960 = 120.
  const Case cases[] = {
      {"on the main screen", both, {100, 60, 480, 960, false}, {100, 60, 480, 960, false}},
      {"on the second screen, fullscreen", both, {2000, 10, 500, 1000, true}, {2000, 10, 500, 1000, true}},
      {"its screen is gone", mainOnly, {2000, 10, 500, 1000, true}, {710, 53, 500, 1000, true}},
      {"sticking out at the bottom right", both, {1600, 500, 480, 960, false}, {1440, 120, 480, 960, false}},
      {"above the panel", both, {100, 0, 480, 960, false}, {100, 27, 480, 960, false}},
      {"taller than its screen", both, {2100, 0, 600, 1400, false}, {2100, 0, 600, 1024, false}},
      {"below the smallest size", both, {100, 100, 100, 200, false}, {100, 100, 240, 480, false}},
      {"no screen reported", {}, {9000, 9000, 480, 960, false}, {9000, 9000, 480, 960, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.saved.fittedTo(c.screens, 240, 480), c.expected) << c.what;
}

}  // namespace
