#pragma once

#include <memory>
#include <string>

#include "game/gameData/ManageCore.h"

// Pays one gold and one second of play time on every tick of the one-second timer, and keeps
// the stars-held counter.
class GameDataManage : public ManageCore {
 public:
  static GameDataManage& instance();
  static std::shared_ptr<GameDataManage> instancePtr();

  // Starts listening to the tick; a second call changes nothing.
  void init();
  void onEvnet(const std::string& type) override;
  // Counter 3 takes the stars held over all maps.
  void onNextLevel();
};
