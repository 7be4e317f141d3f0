#pragma once

#include "game/layer/Win1.h"

// The achievements window: every achievement in a scrolling list, each row with its progress,
// its reward and a collect button while there is gold to collect. The list is built when the
// window opens and is not refreshed while it stays open, apart from a row just collected.
class CJWin : public Win1 {
 public:
  static constexpr const char* symbolName = "CJWinUI";
  static constexpr int cjMax = 40;

  CJWin();

  // Shows the level select anew, which also removes this window.
  void onExitGame();
};
