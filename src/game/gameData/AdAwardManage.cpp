/*
 * Runs the rewarded advert from request to payment, driven by two events: the timer tick raises
 * time, and the completion event calls onAward(). Both ways in, onAD() after a yes and onGiftAD(),
 * meet in onYes(), which applies the wait. A pending action and its owner stay in the shared
 * fields until a completion takes them.
 */
#include "game/gameData/AdAwardManage.h"

#include "framework/math/NumberTool.h"
#include "framework/mobile/AdDispatchEvent.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "platform/assets/MessageCatalogue.h"

namespace {
GameSingleton<AdAwardManage>& slot() {
  static GameSingleton<AdAwardManage> s;
  return s;
}
}  // namespace

AdAwardManage& AdAwardManage::instance() { return slot().get(); }
std::shared_ptr<AdAwardManage> AdAwardManage::instancePtr() { return slot().shared(); }

AdAwardManage::AdAwardManage() {
  addEventListener(AD_VIDEO_COMPLETED);
  addEventListener(TIME_EVENT);
}

void AdAwardManage::onEvnet(const std::string& type) {
  if (type == TIME_EVENT) {
    ++time;
  } else if (type == AD_VIDEO_COMPLETED) {
    onAward();
  }
}

void AdAwardManage::onAD() {
  const std::string text = pf::tr("来次金币小憩，免费得%s金币？", NumberTool::getGoldString(gold));
  // The manager outlives every window, but it is dropped by a reset of the game.
  std::weak_ptr<AdAwardManage> self = instancePtr();
  auto onOK = [self] {
    if (auto me = self.lock()) me->onYes();
  };
  GameOutlets::ask(text, onOK);
}

void AdAwardManage::onGiftAD(std::function<void()> action, std::weak_ptr<void> owner) {
  // Only one action is held: a later prompt replaces one that is still pending.
  backFun = std::move(action);
  backOwner_ = std::move(owner);
  onYes();
}

void AdAwardManage::onYes() {
  // With timeMax 40 and time 25 the player is told 15 seconds; at 40 the request goes through.
  if (time < timeMax) {
    GameOutlets::notice(pf::tr("再过%d秒才能再来一次金币小憩", timeMax - time));
    return;
  }
  time = 0;
  AdDispatchEvent::showVideo();
}

void AdAwardManage::onAward() {
  gameData().addTJNumList(1);
  if (backFun) {
    // Moved out and cleared before the call, so the action runs once and may itself call
    // onGiftAD() without its new pending action being wiped afterwards.
    std::function<void()> action = std::move(backFun);
    backFun = nullptr;
    const bool ownerAlive = !backOwner_.expired();
    backOwner_.reset();
    if (ownerAlive) {
      action();
      return;
    }
  }
  gameData().addGold(gold);
  // Paid gold is written at once, so that no abrupt end of the run can take it back.
  gameData().onFlush();
  GameOutlets::notice(pf::tr("恭喜你获得了金币%s个", NumberTool::getGoldString(gold)));
  sendEvent(UI_STATE_CHANGE);
}
