#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/layer/WinCore2.h"
#include "platform/assets/MessageCatalogue.h"

class YesNoWin;

// The gold break on "GoldBreakUI": the game's own pause, shown where the desktop has no advert
// network while the stand-in's rewarded advert runs (GoldBreakLook). It says what it pays
// (rewardTxt: the free gold, or a purchase in place of its price), counts its seconds down
// (timeTxt, and barMc filling over the whole break) while a coin bobs over its picture. Leaving
// early (btn.onLeave, the back key) first asks whether to give that up; only a yes leaves. It lies
// in the windows root over a dark background that takes all pointer input.
class GoldBreakWin : public WinCore2 {
 public:
  static constexpr const char* symbolName = "GoldBreakUI";
  static constexpr double kBobSeconds = 0.7;
  static constexpr double kBobHeight = 12;

  // `leave` ends the break early; it runs only on the player's yes.
  GoldBreakWin(int seconds, bool paysGold, int gold, std::function<void()> leave);

  void showSecondsLeft(int seconds);
  // Asks whether to leave and give up what the break pays (one question at a time).
  void onLeave();
  void onBackKey() override { onLeave(); }
  // The break is over: the window slides out, and a question still open goes at once.
  void finish();

  // The question open now, if any.
  std::shared_ptr<YesNoWin> question() const;

 private:
  void bob(bool up);
  std::function<void()> leave_;
  std::string giveUpText_;
  double coinY_ = 0;
  std::weak_ptr<YesNoWin> question_;
};
