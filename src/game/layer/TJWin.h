#pragma once

#include <string>

#include "game/layer/WinCore.h"

// The statistics window on "TJWinUI", opened by the home screen's "排行榜": the player's own
// play, from the counters the game keeps. Per map the levels cleared (of 20) and those with
// three stars; then the stars held (of 300), pairs taken, the longest run of pairs without a
// draw, adverts watched, gold earned and spent and the time played since the last new game.
// It slides in and out like every list window and follows the figures while it is open.
class TJWin : public WinCore {
 public:
  static constexpr const char* symbolName = "TJWinUI";

  TJWin();
  void onEvnet(const std::string& type) override;

  // The figures into their fields.
  void onInfo();
  // A time played as the player reads it: "45秒", "12分05秒", "3小时07分".
  static std::string timeText(int seconds);
};
