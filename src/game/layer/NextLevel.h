#pragma once

#include "game/layer/WinCore.h"

// The level-complete window on "NextLevelUI": records the level's result, shows its stars
// (starMc frame stars + 1) and the gold its left-over draws paid (scoreTxt), writes the store,
// and leads to level select: onNext after the slide-out, backMenu at once.
class NextLevel : public WinCore {
 public:
  static constexpr const char* symbolName = "NextLevelUI";

  NextLevel();

  void onNext() { onExit(); }
  void backMenu();
  // The back key leads to level select at once, like "返回选关".
  void onBackKey() override { backMenu(); }
  void onExitOKComplete() override;

  // The stars recorded when the window opened.
  int stars() const { return stars_; }

 private:
  void record();
  static void toLevelSelect();
  static void playWinMusic();
  int stars_ = 0;
};
