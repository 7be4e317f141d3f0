#pragma once

#include "game/layer/WinCore2.h"

// The settings window of a level on "SetWinUI": the sound switch on `sod`, back to the level
// (onExit: the window slides out and the level goes on underneath, unchanged), the help window
// (onHelp, above this one) and out to level select (onExitGame: at once, with no result
// recorded for the level).
class SetWin : public WinCore2 {
 public:
  static constexpr const char* symbolName = "SetWinUI";

  SetWin();
  void onExitGame();

 private:
  void handOverSoundSwitch();
};
