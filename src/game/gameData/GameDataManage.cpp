/*
 * Turns each timer event into one gold and one second of play time, once init() has subscribed.
 * Both sums stop at the integer limit.
 */
#include "game/gameData/GameDataManage.h"

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"

namespace {
GameSingleton<GameDataManage>& slot() {
  static GameSingleton<GameDataManage> s;
  return s;
}
}

GameDataManage& GameDataManage::instance() { return slot().get(); }
std::shared_ptr<GameDataManage> GameDataManage::instancePtr() { return slot().shared(); }

void GameDataManage::init() { addEventListener(TIME_EVENT); }

void GameDataManage::onEvnet(const std::string& type) {
  if (type != TIME_EVENT) return;
  GameData& data = gameData();
  data.addGold(1);
  data.time = GameData::addSaturated(data.time, 1);
}

void GameDataManage::onNextLevel() {
  GameData& data = gameData();
  // Overwrites through setEntry() because setTJNumList() would refuse a lower star total.
  data.setEntry(data.tjNumList, 3, BigLevelDataParameter::getAllLevelStar());
}
