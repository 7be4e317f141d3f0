#pragma once

#include <vector>

#include "game/gameData/ManageCore.h"
#include "platform/time/Connection.h"

// What the device's keys do in the game. The back key (and the menu key, which acts alike)
// answers the topmost thing on screen as its own close or cancel button would: an advert closes,
// the topmost window closes (the consent and identity windows, which may not be dismissed,
// ignore it), and with no window open the screen goes back (GameLayer::onBackKey: a pause on
// the table, home from level select, out of the game only from home). The help key opens the
// help window (one at a time).
class GameKeyManage : public ManageCore {
 public:
  GameKeyManage();
  ~GameKeyManage() override;

  void onBack();
  void onHelp();
  void cleanup() override;

 private:
  std::vector<pf::Connection> appListeners_;
};
