/*
 * Tracks the rising prices and the draw payouts of one level; init() swaps in a fresh instance
 * with the starting prices.
 */
#include "game/gameData/LevelManage.h"

#include <cmath>
#include <limits>

#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"

namespace {
GameSingleton<LevelManage>& slot() {
  static GameSingleton<LevelManage> s;
  return s;
}
}

LevelManage& LevelManage::instance() { return slot().get(); }
std::shared_ptr<LevelManage> LevelManage::instancePtr() { return slot().shared(); }
LevelManage& LevelManage::init() { return slot().renew(); }

int LevelManage::raise(int price) {
  // A price of 200 goes to 300, 450, 675 and then 1012, cut from 1012.5.
  double next = std::trunc(price * 1.5);
  if (next >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(next);
}

void LevelManage::addAwardGold() {
  GameData& data = gameData();
  const auto& level = data.myNextLevelDataParameter;
  // Pays while starLevelNum is 0, or when no level is selected. The sound below is asked for even
  // when nothing is paid.
  if (!level || level->starLevelNum == 0) {
    awardGold += awardGoldPerDraw;
    data.addGold(awardGoldPerDraw);
  }
  GameOutlets::sound("addNextLevelCard1");
}
