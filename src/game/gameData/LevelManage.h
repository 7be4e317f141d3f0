#pragma once

#include <memory>

#include "game/gameData/ManageCore.h"

// The prices of the level in play and the gold its left-over draws paid. A fresh instance
// replaces the old one at every level start, so the prices start over.
class LevelManage : public ManageCore {
 public:
  static constexpr int awardGoldPerDraw = 50;

  int morePrice = 1000;  // five more draws
  int kingPrice = 800;   // a joker
  int backPrice = 200;   // an undo
  int awardGold = 0;
  int goldSpent = 0;  // gold the table's purchases took in this level

  static LevelManage& instance();
  static std::shared_ptr<LevelManage> instancePtr();
  static LevelManage& init();

  // A price after one more purchase: × 1.5, cut to a whole number.
  static int raise(int price);
  void onBuyMore() { morePrice = raise(morePrice); }
  void onBuyKing() { kingPrice = raise(kingPrice); }
  void onBuyBack() { backPrice = raise(backPrice); }

  // One left-over draw: 50 gold until the level has been finished with three stars.
  void addAwardGold();
};
