#pragma once

#include "game/layer/ViewBody.h"

// The counters of the card table on its clip: the draws left (txt2), the combo clip (ljMc),
// the experience bar (expMc.maskMc), the player's gold (goldMc.txt3) and the three stars.
class CardCounters {
 public:
  explicit CardCounters(ViewBody& table) : table_(table) {}

  // Shows the state of the level in play.
  void onInfo();

 private:
  ViewBody& table_;
  double barScale_ = -1;  // where the experience bar was last sent
  bool starSpun_[3] = {false, false, false};
};
