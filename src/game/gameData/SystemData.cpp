#include "game/gameData/SystemData.h"

#include <algorithm>

#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"

namespace {
GameSingleton<SystemData>& slot() {
  static GameSingleton<SystemData> s;
  return s;
}
}

SystemData& SystemData::instance() { return slot().get(); }
std::shared_ptr<SystemData> SystemData::instancePtr() { return slot().shared(); }
SystemData& SystemData::init() { return slot().renew(); }

void SystemData::onLevelInit() {
  GameData& data = gameData();
  data.exp = 0;
  data.expMax = 100;
  data.onLevelInit();
}

void SystemData::addMoreCardNum(int n) {
  long long sum = static_cast<long long>(moreCardNum) + n;
  moreCardNum = static_cast<int>(std::min<long long>(sum, moreCardNumMax));
}
