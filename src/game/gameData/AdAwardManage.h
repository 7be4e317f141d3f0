#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/gameData/ManageCore.h"

// The rewarded-advert gold: whether an advert may be requested now, the request, and the pay
// when the native side reports an advert watched to its end. Between two requests at least
// timeMax ticks of the one-second timer must pass, counted from the request (not from the end
// of the advert). One instance, made on first use; it then lives as long as the game.
//
// A purchase prompt that offers an advert instead of its price hands over its completion step
// with onGiftAD(action, owner). That action is kept until an advert completes, even past a
// refused request or a prompt closed without an advert; but it acts only while `owner` is
// alive, so a closed prompt is never touched. A completed advert whose pending action has lost
// its owner pays the free gold instead, as from the free-gold button.
//
// The desktop has no advert network: its advert is the game's own gold break (GoldBreakWin),
// and the texts here speak of that. The break asks before the player leaves it early, so an
// advert closed early pays nothing and says nothing more.
class AdAwardManage : public ManageCore {
 public:
  static constexpr const char* AD_VIDEO_COMPLETED = "ad_video_completed";

  AdAwardManage();

  static AdAwardManage& instance();
  static std::shared_ptr<AdAwardManage> instancePtr();

  int time = 60;     // ticks since the last request; starts above timeMax, so the first is accepted
  int timeMax = 40;  // ticks between two requests
  int gold = 2000;   // the free gold of an advert watched from the free-gold button
  std::function<void()> backFun;  // the pending action of a prompt

  // The free-gold offer: a yes/no question in the current screen's window layer.
  void onAD();
  // An advert instead of a price: `action` (run only while `owner` lives) becomes the pending
  // action, then the advert is requested.
  void onGiftAD(std::function<void()> action, std::weak_ptr<void> owner);
  // Requests the advert, unless the wait is not over (then says how long it still is).
  void onYes();
  void onAward();

  bool hasPendingAction() const { return static_cast<bool>(backFun); }
  // Whether an advert watched to its end now pays the free gold (else it carries out a
  // prompt's purchase in place of its price).
  bool paysGold() const { return !backFun || backOwner_.expired(); }

  void onEvnet(const std::string& type) override;

 private:
  std::weak_ptr<void> backOwner_;
};
