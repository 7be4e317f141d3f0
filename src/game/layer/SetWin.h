#pragma once

#include <string>

#include "game/layer/WinCore2.h"
#include "platform/assets/MessageCatalogue.h"

// The settings window of a level on "SetWinUI": the sound switch on `sod`, back to the level
// (onExit: the window slides out and the level goes on underneath, unchanged), the help window
// (onHelp, above this one), the level dealt again for its price (onRestart, through the same
// price prompt as a level's start) and out to level select (onExitGame: once the player has
// confirmed that the level and its entry price are lost; no result is recorded for it).
class SetWin : public WinCore2 {
 public:
  static constexpr const char* symbolName = "SetWinUI";
  // The title of the restart's price prompt, as its button says.
  static inline const std::string restartText = pf::N_("重新开始本关");
  // The question before the player leaves a level, and what leaving costs.
  static inline const std::string leaveText = pf::N_("确定退出本关吗？");
  static inline const std::string leaveCostText = pf::N_("本关进度将丢失，入场金币不退还。");
  // Both, as the question shows them.
  static std::string leaveQuestion();

  SetWin();
  void onRestart();
  void onExitGame();

 private:
  void handOverSoundSwitch();
};
