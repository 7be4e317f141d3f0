/*
 * Keeps one level's result and decides from its map's lastLevel whether the level is open. The map
 * record is looked up again on each call and may be null, so both users test it first.
 */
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
  // With lastLevel 4, levels 1 to 5 are open and 6 is closed.
  auto m = map();
  return m && level <= m->lastLevel + 1;
}

void NextLevelDataParameter::onResult() {
  auto m = map();
  if (m && level > m->lastLevel) m->onNextlevel();
}

void NextLevelDataParameter::setStartLevel(int stars) {
  if (stars >= starLevel) starLevel = stars;
  // Tested after the best has been raised, so the first three-star finish already counts; a later
  // one-star finish counts too, because the best stays 3. The saturating add keeps the counter
  // from overflowing.
  if (starLevel == maxStars) starLevelNum = addSaturated(starLevelNum, 1);
}

void NextLevelDataParameter::bindFields(FieldBinder& b) {
  GameDataCore::bindFields(b);
  b.field("bigLevel", bigLevel, 0, static_cast<int>(BigLevelDataParameter::unlockStars.size()) - 1);
  b.field("level", level, 1, BigLevelDataParameter::levelsPerMap);
  b.field("starLevel", starLevel, 0, maxStars);
  b.field("starLevelNum", starLevelNum, 0);
  b.field("score", score);
  b.field("time", time);
}
