#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/CardTable.h"
#include "game/layer/CardCounters.h"
#include "game/layer/CardEffects.h"
#include "game/layer/CardIconList.h"
#include "game/layer/CardPlaces.h"
#include "game/layer/CardPrompts.h"
#include "game/layer/ViewBody.h"

// The card table of the level in play, on the clip "CardLayerUI". It shows what the rules
// (CardManage) decide and hands them the player's taps: its buttons draw (onMoreCard), buy a
// joker (onProp1), undo (onProp2) and open the settings (onExit). It keeps the rules' timings
// (the cover tests, the award's re-choice, the level-end count and the result window).
//
// Above the clip lie three layers: the table cards (layer1), the bottom row (layer2) and the
// award and count cards (layer3). Its timers (setTimeout) and the tweens of its counters go with
// its cleanup, so nothing of a table that left the screen runs later.
class CardLayer : public ViewBody, public CardTable {
 public:
  static constexpr const char* symbolName = "CardLayerUI";
  static constexpr int awardRechooseDelay = 2000;
  static constexpr int countStepMs = 100;
  static constexpr int windowDelayPerDraw = 200;
  static constexpr int windowDelayBase = 1000;

  CardLayer();
  void init() override;

  std::shared_ptr<ViewBody> layer1;
  std::shared_ptr<ViewBody> layer2;
  std::shared_ptr<ViewBody> layer3;

  // Starts the level in play, or with `resume` goes on with the level in progress the store kept
  // (a fresh one when none waits).
  void onInit(bool resume = false);
  void onEvnet(const std::string& type) override;
  // Shows the counters: on every UI_STATE_CHANGE, which the rules send after every move.
  void onInfo();

  // Buttons.
  void onMoreCard();
  void onProp1();
  void onProp2();
  void onExit();

  // CardTable
  void addAllHitCard(int ms) override;
  void addAwardCardList() override;
  void getAwardCard() override;
  void addBoughtCards() override;
  void onTableCleared() override;
  void addNextLevel(int draws) override;

  // The view of the card with `serial` on the table or in the bottom row, or null.
  std::shared_ptr<CardIcon> cardIcon(int serial) const { return icons_->get(serial); }
  // The play state for the script driver's `state`.
  nlohmann::json playState() const;
  // The level is over: its last table card has been paired.
  bool ended() const;

 private:
  void addMoreCardToScore();
  std::shared_ptr<CardLayer> self();

  CardPlaces places_;
  std::shared_ptr<CardIconList> icons_;
  std::unique_ptr<CardEffects> effects_;
  CardCounters counters_{*this};
  CardPrompts prompts_;
};
