#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/gameData/GameDataCore.h"
#include "game/gameData/NextLevelDataParameter.h"

// One map of 20 levels: its frontier, its star threshold and whether it was opened with gold.
class BigLevelDataParameter : public GameDataCore {
 public:
  static constexpr int levelsPerMap = 20;
  // Stars over all maps needed to open each map.
  static constexpr std::array<int, 5> unlockStars = {0, 30, 65, 120, 200};

  int bigLevel = 0;
  std::vector<std::shared_ptr<NextLevelDataParameter>> levelList;
  int lastLevel = 0;  // levels completed in order, 0..20
  bool isGoldLock = false;
  int startUnLockLevel = 0;
  int starLevel = 0;
  int starLevelMax = 60;

  // A fresh map record for map `index` with its 20 levels.
  static std::shared_ptr<BigLevelDataParameter> getData(int index);
  // The map record at `index` of the player record's levelData; null when there is none.
  static std::shared_ptr<BigLevelDataParameter> getBigLevelData(int index);
  // The map before the shown one (levelData at bigLevel − 2); null on the first map.
  static std::shared_ptr<BigLevelDataParameter> getParentLevel();
  // The sum of getAllStar() over all maps of the player record.
  static int getAllLevelStar();
  // The level a player continues with: the next level (getLastLevel) of the furthest open map
  // of the player record; null when the record holds no maps.
  static std::shared_ptr<NextLevelDataParameter> getContinueLevel();

  // The level record with level number n (1..20); null outside.
  std::shared_ptr<NextLevelDataParameter> getLevelData(int n) const;
  // The level to play next: number lastLevel + 1, or the last level once all are done.
  std::shared_ptr<NextLevelDataParameter> getLastLevel() const;
  bool isLevelComplete() const { return lastLevel >= levelsPerMap; }
  void onNextlevel();
  bool isUnlock() const;
  // Whether the map before this one is complete: the gold opening is offered only then.
  bool isPreviousComplete() const;
  int getAllStar();
  std::string getStarNumString();
  std::string getUnlockLevelStarNumString() const;

  // Numbers the map and its levels by their place: map `index`, levels 1..20 in order. A record
  // the game saved holds these numbers already; a damaged one gets them back.
  void setPlace(int index);

  void loadData(const nlohmann::json& saved) override;
  nlohmann::json toJson() const override;

 protected:
  void bindFields(FieldBinder& b) override;
};
