/*
 * Shows the advert's progress in one break window at a time. The window is held weakly, so
 * secondsLeft() and close() do nothing once it is gone.
 */
#include "game/layer/GoldBreakLook.h"

#include "game/gameData/AdAwardManage.h"
#include "game/layer/GoldBreakWin.h"
#include "game/layer/WindowsLayer.h"

void GoldBreakLook::open(int seconds, std::function<void()> leave) {
  // Ends a break still open before win_ is pointed at the new one.
  close();
  const AdAwardManage& adverts = AdAwardManage::instance();
  auto win = View::create<GoldBreakWin>(seconds, adverts.paysGold(), adverts.gold, std::move(leave));
  WindowsLayer::windowsRoot()->addChild(win);
  win_ = win;
}

void GoldBreakLook::secondsLeft(int seconds) {
  if (auto win = window()) win->showSecondsLeft(seconds);
}

void GoldBreakLook::close() {
  if (auto win = window()) win->finish();
  win_.reset();
}
