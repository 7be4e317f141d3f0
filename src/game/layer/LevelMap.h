#pragma once

#include <memory>
#include <vector>

#include "game/gameData/BigLevelDataParameter.h"
#include "game/layer/ViewBody.h"

class SelectLevel;
class LevelIcon;
class LevelLock;

// One map of the level select on "LevelMapUI" (frame n for map n): its stars as s/60 and either
// its 20 level icons, 5 rows of 4, or its lock.
class LevelMap : public ViewBody {
 public:
  static constexpr const char* symbolName = "LevelMapUI";
  static constexpr int columns = 4;
  static constexpr double iconX = 36, iconStepX = 105;
  static constexpr double iconY = 220, iconStepY = 95;

  LevelMap(std::shared_ptr<BigLevelDataParameter> map, std::weak_ptr<SelectLevel> owner);
  void init() override;

  std::shared_ptr<BigLevelDataParameter> bigLevelData;
  std::vector<std::shared_ptr<LevelIcon>> icons;
  std::shared_ptr<LevelLock> myLock;

  // Replaces the lock by the level icons.
  void onUserUnlock();

 private:
  void addIcons();
  std::weak_ptr<SelectLevel> owner_;
};
