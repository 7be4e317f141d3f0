#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/gameData/Purchase.h"
#include "game/layer/ViewBody.h"
#include "platform/assets/MessageCatalogue.h"

// The price prompt on "YesNoUI2": shown at once over a dark background of 0.5. It names what is
// bought and, in red, its gold price. When the player is short of gold and no advert has yet
// replaced a price since the level started, it says so at once and offers an advert instead.
//
// It only asks and shows: the purchase itself (Purchase) checks and takes the gold or the
// advert, counts it, carries it out and writes the store. OK buys with gold and closes the
// prompt once bought (a prompt short of gold stays open); when an advert is offered, OK asks for
// one and the prompt stays open until it has been watched. NO runs onNoFun (or sends "no_info")
// and removes the prompt. A prompt that has gone never acts: the advert is handed an action
// guarded by a weak reference to the prompt.
class YesNoInfo : public ViewBody {
 public:
  static constexpr const char* symbolName = "YesNoUI2";
  static constexpr int TYPE_1 = 1;
  static constexpr double kBackgroundAlpha = 0.5;
  static inline const std::string costText = pf::N_("消耗金币%s");
  static inline const std::string advertText = pf::N_("金币不足：可用一次金币小憩代替");

  explicit YesNoInfo(const std::string& text = "");

  std::optional<Purchase> purchase;
  std::function<void()> onNoFun;
  int type = 0;
  std::string info;
  int cash = 0;
  int gold = 0;
  int isNoGold = 0;

  // Builds the prompt text for a gold price (`cash` is kept; the game never prices in it).
  void addCashGoldInfo(int cash, int gold);

  void onOK();
  void onNO();
  void onBackKey() override { onNO(); }
  // The advert asked for on behalf of this prompt was watched to its end: the purchase is made
  // in place of the price, and the prompt closes.
  void onAdvertWatched();
  // onAdvertWatched() for as long as this prompt is open; nothing after.
  std::function<void()> advertWatchedAction();

 private:
  void removeSelf();
  void requestAdvert();
};
