#pragma once

#include <memory>

#include "game/layer/ViewBody.h"

class LevelMap;

// The level select on "SelectLevelUI": one map at a time with the player's gold above it. The
// player pages between the five maps (wrapping round), each page sliding the shown map out and
// the new one in over 0.5 s; pages follow each other without waiting, so several maps may be
// sliding at once, the newest being the current one. The map's picture is drawn in the screen
// controller's background layer.
class SelectLevel : public ViewBody {
 public:
  static constexpr const char* symbolName = "SelectLevelUI";
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kOutRight = 500, kOutLeft = -500;
  static constexpr double kInFromLeft = -700, kInFromRight = 700;

  SelectLevel();
  void init() override;

  std::shared_ptr<LevelMap> myLevelMap;  // the current map view

  // Shows map GameData.bigLevel, sliding in from `startX`.
  void nextLevel(double startX = 0);
  // The player's gold in goldMc.txt3.
  void onInfo();

  void onExit();
  void onFreeGold();
  void onCJ();
  void onLeft();
  void onRight();
  // Next map when the shown one is complete; the start price of its next level when it is open;
  // back towards map 1 while it is locked, stopping at the first open map.
  void onPlay();

  void onEvnet(const std::string& type) override;

 private:
  void slideOut(double toX);
  void showPicture(int map);
};
