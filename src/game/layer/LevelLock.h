#pragma once

#include <memory>

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/SXConfig.h"
#include "game/layer/ViewBody.h"

class LevelMap;

// The lock of a locked map on "LevelLockUI": the player's stars over all maps against the
// map's threshold, and, once the previous map is complete, the unlock for 500 gold.
class LevelLock : public ViewBody {
 public:
  static constexpr const char* symbolName = "LevelLockUI";
  static constexpr int price = SXConfig::mapUnlockPrice;

  LevelLock(std::shared_ptr<BigLevelDataParameter> map, std::weak_ptr<LevelMap> owner);

  std::shared_ptr<BigLevelDataParameter> bigLevelData;

  void onUserUnLock();

 private:
  std::weak_ptr<LevelMap> owner_;
};
