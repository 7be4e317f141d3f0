#pragma once

#include <memory>

#include "game/gameData/GameDataCore.h"

class BigLevelDataParameter;

// One level of a map: its best stars and how often it was finished with three.
class NextLevelDataParameter : public GameDataCore {
 public:
  int bigLevel = 0;  // map index 0..4
  int level = 1;     // level number 1..20 within the map
  static constexpr int maxStars = 3;

  int starLevel = 0;     // best stars ever, 0..3
  int starLevelNum = 0;  // completions at which the best stars were 3
  int score = 0;
  int time = 0;

  static std::shared_ptr<NextLevelDataParameter> getData(int bigLevel, int level);

  // bigLevel × 20 + level: 1..100.
  int getLevelID() const { return bigLevel * 20 + level; }
  // Open when it is at most one past its map's frontier. A level whose map record is missing
  // from the player record is closed.
  bool isUnlock() const;
  // Finishing the frontier level moves the frontier on; replaying an older one does not.
  void onResult();
  // Keeps the best stars; counts every completion once the best is 3.
  void setStartLevel(int stars);

 protected:
  void bindFields(FieldBinder& b) override;

 private:
  std::shared_ptr<BigLevelDataParameter> map() const;
};
