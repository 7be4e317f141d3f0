#pragma once

#include "game/layer/WinCore.h"

// The level-complete window on "NextLevelUI". The rules recorded and saved the level's result
// when it ended; the window shows its stars (starMc frame stars + 1) and the gold its left-over
// draws paid (scoreTxt). onNext ("继续") offers the next level to play for its price, as home's
// Continue does; backMenu ("返回选关") leads to level select at once.
class NextLevel : public WinCore {
 public:
  static constexpr const char* symbolName = "NextLevelUI";

  NextLevel();

  void onNext();
  void backMenu();
  // The back key leads to level select at once, like "返回选关".
  void onBackKey() override { backMenu(); }

  // The stars shown.
  int stars() const { return stars_; }

 private:
  // The coin and the amount stand together in the middle of the window, however long it is.
  void centreGold();
  int stars_ = 0;
};
