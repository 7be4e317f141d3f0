#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/FrameworkReset.h"
#include "game/Autoplayer.h"
#include "game/gameData/GameReset.h"

namespace {

// Every level of the game played to its result window with a fixed seed, through the real
// table; the stars each level earned are printed. (About 5 s, 25 s under the sanitizers.)
TEST(Autoplay, EveryLevelEndsInItsResultWindow) {
  FrameworkReset::resetAll();
  GameReset::resetAll();
  pf::Runtime::reset();
  ASSERT_EQ(autoplay::loadGameLibraries(), "");
  WorldManage::init();
  pf::Runtime::get().stage().addChild(WorldManage::state().myWorld);
  GameData::instance().onNewGame();

  autoplay::Screen screen;
  std::string stars;
  int starSum = 0, played = 0;
  for (int id = 1; id <= 100; ++id) {
    auto result = autoplay::playLevel(screen, id, 1000 + id);
    EXPECT_TRUE(result.ended) << "level " << id << " did not end after " << result.moves << " moves";
    stars += std::to_string(result.stars);
    starSum += std::max(0, result.stars);
    ++played;
  }
  screen.close();
  std::printf("autoplay: %d levels, %d stars; stars per level: %s\n", played, starSum, stars.c_str());
  FrameworkReset::resetAll();
  GameReset::resetAll();
  pf::Runtime::reset();
}

}  // namespace
