/*
 * Builds, queries, saves and restores the record of one map. The static lookups read GameData's
 * levelData, where maps count from 0, while levels count from 1 and sit at n - 1 in levelList.
 * Unlocking ties the records together, since it looks at the preceding map and at the stars of the
 * whole player record. Loading runs the base class's step before the levels, because a level made
 * for a gap takes its map number from bigLevel.
 */
#include "game/gameData/BigLevelDataParameter.h"

#include "framework/math/NumberTool.h"
#include "game/gameData/GameData.h"

std::shared_ptr<BigLevelDataParameter> BigLevelDataParameter::getData(int index) {
  auto record = std::make_shared<BigLevelDataParameter>();
  record->bigLevel = index;
  // An index outside the table keeps the threshold at 0, but the record still gets its levels.
  if (index >= 0 && index < static_cast<int>(unlockStars.size())) record->startUnLockLevel = unlockStars[index];
  for (int n = 1; n <= levelsPerMap; ++n) record->levelList.push_back(NextLevelDataParameter::getData(index, n));
  return record;
}

std::shared_ptr<BigLevelDataParameter> BigLevelDataParameter::getBigLevelData(int index) {
  const auto& maps = GameData::instance().levelData;
  if (index < 0 || index >= static_cast<int>(maps.size())) return nullptr;
  return maps[index];
}

std::shared_ptr<BigLevelDataParameter> BigLevelDataParameter::getParentLevel() {
  // GameData's bigLevel counts from 1: the third map is shown as 3 and sits at index 2, so its
  // predecessor is index 1. For the first map the index is -1 and the lookup returns null.
  return getBigLevelData(GameData::instance().bigLevel - 2);
}

int BigLevelDataParameter::getAllLevelStar() {
  int total = 0;
  for (const auto& map : GameData::instance().levelData) {
    if (map) total += map->getAllStar();
  }
  return total;
}

std::shared_ptr<NextLevelDataParameter> BigLevelDataParameter::getContinueLevel() {
  const auto& maps = GameData::instance().levelData;
  // Searched from the back because several maps can be open at once and the furthest one is
  // wanted.
  for (auto it = maps.rbegin(); it != maps.rend(); ++it)
    if (*it && (*it)->isUnlock()) return (*it)->getLastLevel();
  return nullptr;
}

std::shared_ptr<NextLevelDataParameter> BigLevelDataParameter::getLevelData(int n) const {
  if (n < 1 || n > static_cast<int>(levelList.size())) return nullptr;
  return levelList[n - 1];
}

std::shared_ptr<NextLevelDataParameter> BigLevelDataParameter::getLastLevel() const {
  // A lastLevel of 7 gives level 8, and 20 stays at 20; the clamp in the return covers a negative
  // value.
  int n = lastLevel < levelsPerMap ? lastLevel + 1 : levelsPerMap;
  return getLevelData(n < 1 ? 1 : n);
}

void BigLevelDataParameter::onNextlevel() {
  ++lastLevel;
  GameData& data = GameData::instance();
  data.levelTotal = addSaturated(data.levelTotal, 1);
}

bool BigLevelDataParameter::isUnlock() const {
  if (bigLevel == 0 || isGoldLock) return true;
  // With fresh records, map 1 needs all 20 levels of map 0 and 30 stars counted over every map.
  // The predecessor is tested first, which spares the star sum when it fails.
  return isPreviousComplete() && getAllLevelStar() >= startUnLockLevel;
}

bool BigLevelDataParameter::isPreviousComplete() const {
  auto before = getBigLevelData(bigLevel - 1);
  return before && before->isLevelComplete();
}

int BigLevelDataParameter::getAllStar() {
  int sum = 0;
  for (const auto& level : levelList) {
    if (level) sum += level->starLevel;
  }
  // The sum is also stored, so getAllLevelStar(), though it only seems to read, refreshes
  // starLevel in each map it visits.
  starLevel = sum;
  return sum;
}

std::string BigLevelDataParameter::getStarNumString() {
  getAllStar();
  return NumberTool::getProgressString(starLevel, starLevelMax);
}

std::string BigLevelDataParameter::getUnlockLevelStarNumString() const {
  return NumberTool::getProgressString(getAllLevelStar(), startUnLockLevel);
}

void BigLevelDataParameter::setPlace(int index) {
  bigLevel = index;
  for (std::size_t i = 0; i < levelList.size(); ++i) {
    levelList[i]->bigLevel = index;
    levelList[i]->level = static_cast<int>(i) + 1;
  }
}

void BigLevelDataParameter::bindFields(FieldBinder& b) {
  GameDataCore::bindFields(b);
  b.field("bigLevel", bigLevel, 0, static_cast<int>(unlockStars.size()) - 1);
  b.field("lastLevel", lastLevel, 0, levelsPerMap);
  b.field("isGoldLock", isGoldLock);
  b.field("startUnLockLevel", startUnLockLevel, 0);
  b.field("starLevel", starLevel, 0, levelsPerMap * NextLevelDataParameter::maxStars);
  b.field("starLevelMax", starLevelMax, 0);
}

void BigLevelDataParameter::loadData(const nlohmann::json& saved) {
  GameDataCore::loadData(saved);
  loadArrayClassData(levelList, "levelList", saved, levelsPerMap);
  // A level without a saved record is a level never played: it keeps its place in the map, and a
  // damaged record that lost levels (or its whole list) gets them back fresh.
  fillMissing(levelList, static_cast<std::size_t>(levelsPerMap),
              [this](int i) { return NextLevelDataParameter::getData(bigLevel, i + 1); });
}

nlohmann::json BigLevelDataParameter::toJson() const {
  nlohmann::json out = GameDataCore::toJson();
  // The levels are added beside the base class's output, under the key that loadData() reads back.
  out["levelList"] = arrayToJson(levelList);
  return out;
}
