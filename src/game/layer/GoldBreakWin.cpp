/*
 * Runs the window of a timed break whose clock lies outside it: the caller feeds in the remaining
 * seconds and ends it with finish(), while the bar and the coin move by their own tweens. Leaving
 * early goes through a yes/no window, and leave_ is called from its yes alone.
 */
#include "game/layer/GoldBreakWin.h"

#include "framework/math/NumberTool.h"
#include "game/layer/WindowsLayer.h"
#include "game/layer/YesNoWin.h"
#include "platform/display/TextField.h"

GoldBreakWin::GoldBreakWin(int seconds, bool paysGold, int gold, std::function<void()> leave)
    : WinCore2(symbolName), leave_(std::move(leave)) {
  const std::string amount = NumberTool::getGoldString(gold);
  if (auto reward = getTxt("rewardTxt"))
    reward->setText(paysGold ? pf::tr("+%s金币", amount) : pf::tr("看完免费获得"));
  giveUpText_ = paysGold ? pf::tr("现在离开，就拿不到这%s金币了。确定离开吗？", amount)
                         : pf::tr("现在离开，就不能免费获得了。确定离开吗？");
  addHandler("onLeave", [this] { onLeave(); });
  addMouseEvent();
  showSecondsLeft(seconds);
  // The bar fills evenly over the whole break.
  if (auto fill = getChild("barMc.maskMc")) {
    pf::TweenSpec grow;
    grow.scaleX = 1;
    grow.ease = pf::Ease::Linear;
    addChildTween(fill, seconds, grow);
  }
  // The coin's resting height is kept before the first move, since every later target is computed
  // from it.
  if (auto coin = getChild("coinMc")) coinY_ = coin->y;
  bob(true);
}

void GoldBreakWin::showSecondsLeft(int seconds) {
  if (auto field = getTxt("timeTxt")) field->setText(pf::tr("还剩%d秒", seconds));
}

// Each move starts the opposite one when it completes, so the coin swings until the window is
// cleaned up.
void GoldBreakWin::bob(bool up) {
  auto coin = getChild("coinMc");
  if (!coin || cleanedUp()) return;
  pf::TweenSpec move;
  move.y = up ? coinY_ - kBobHeight : coinY_;
  move.ease = pf::Ease::QuadInOut;
  move.onComplete = guard([this, up] { bob(!up); });
  addChildTween(coin, kBobSeconds, move);
}

std::shared_ptr<YesNoWin> GoldBreakWin::question() const {
  auto ask = question_.lock();
  // A question already answered or removed counts as none, so the player can be asked again.
  return ask && !ask->cleanedUp() ? ask : nullptr;
}

void GoldBreakWin::onLeave() {
  if (cleanedUp() || closing() || question()) return;
  auto ask = View::create<YesNoWin>(giveUpText_, guard([this] {
    if (leave_) leave_();
  }));
  // The answers say what they do.
  if (auto yes = ask->getBtnTxt("onOK")) yes->setText(pf::tr("离开"));
  if (auto no = ask->getBtnTxt("onNO")) no->setText(pf::tr("留下"));
  WindowsLayer::windowsRoot()->addChild(ask);
  question_ = ask;
}

void GoldBreakWin::finish() {
  if (cleanedUp() || closing()) return;
  if (auto ask = question()) ask->removeAllChild(true);
  // Dropped so that no late answer can call the owner back after the break has ended.
  leave_ = nullptr;
  onExit();
}
