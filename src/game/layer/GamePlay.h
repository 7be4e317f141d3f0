#pragma once

#include <memory>

#include "game/layer/ViewBody.h"

class BoxIcon;
class CardLayer;

// The play screen: the level's background picture with the card table above it. Building it
// replaces the play state with a fresh one and resets the per-level advert allowance; the level
// itself starts when the controller calls the table's onInit() (a resumed level brings back its
// own state and allowance).
class GamePlay : public ViewBody {
 public:
  static constexpr double backgroundAlpha = 0.4;
  static constexpr int backgroundCount = 43;

  GamePlay();

  std::shared_ptr<BoxIcon> myBG;
  std::shared_ptr<CardLayer> myCardLayer;

  // The background picture of a level: the level modulo 43, at least 1 (levels 43 and 86
  // show picture 1).
  static int backgroundIndex(int level);
};
