#include "game/gameData/NextLevelDataParameter.h"

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"

std::shared_ptr<NextLevelDataParameter> NextLevelDataParameter::getData(int bigLevel, int level) {
  auto record = std::make_shared<NextLevelDataParameter>();
  record->bigLevel = bigLevel;
  record->level = level;
  return record;
}

std::shared_ptr<BigLevelDataParameter> NextLevelDataParameter::map() const {
  return BigLevelDataParameter::getBigLevelData(bigLevel);
}

bool NextLevelDataParameter::isUnlock() const {
  auto m = map();
  return m && level <= m->lastLevel + 1;
}

void NextLevelDataParameter::onResult() {
  auto m = map();
  if (m && level > m->lastLevel) m->onNextlevel();
}

void NextLevelDataParameter::setStartLevel(int stars) {
  if (stars >= starLevel) starLevel = stars;
  if (starLevel == 3) ++starLevelNum;
}

void NextLevelDataParameter::bindFields(FieldBinder& b) {
  GameDataCore::bindFields(b);
  b.field("bigLevel", bigLevel);
  b.field("level", level);
  b.field("starLevel", starLevel);
  b.field("starLevelNum", starLevelNum);
  b.field("score", score);
  b.field("time", time);
}
