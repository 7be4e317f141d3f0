#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gameData/CardTable.h"
#include "game/layer/CardIcon.h"
#include "game/layer/ViewBody.h"

// The card table of the level in play, on the clip "CardLayerUI": it deals the level, tells
// covered cards from free ones, pairs the cards the player taps, keeps the bottom row of drawn
// cards (two piles, at x 200 and 300 on the draw button's y), runs the draw button and the two
// props with their buy prompts, shows the award cards of a four-pair combo, ends the level when
// the table is empty and shows the level's counters.
//
// Above the clip lie three layers: the table cards (layer1), the bottom row (layer2) and the
// award and count cards (layer3). Every timer the table starts is kept until it fires, and
// cleanup cancels those still pending, so nothing of a table that left the screen runs later.
class CardLayer : public ViewBody, public CardTable {
 public:
  static constexpr const char* symbolName = "CardLayerUI";
  static constexpr double slotX0 = 200;      // the first pile; jokers join it
  static constexpr double slotStep = 100;    // the second pile lies 100 to the right
  static constexpr double dealOffsetY = 50;  // table cards lie 50 below their layout position
  static constexpr double drawStartX = 80;   // drawn cards start here on the draw button's y
  static constexpr int dealHitDelay = 300;
  static constexpr int pairHitDelay = 1000;
  static constexpr int awardRechooseDelay = 2000;
  static constexpr int countStepMs = 100;
  static constexpr int windowDelayPerDraw = 200;
  static constexpr int windowDelayBase = 1000;

  CardLayer();
  void init() override;

  std::shared_ptr<ViewBody> layer1;
  std::shared_ptr<ViewBody> layer2;
  std::shared_ptr<ViewBody> layer3;

  // Starts the level in play.
  void onInit();
  // Refreshes the counters; also the reaction to "UI_STATE_CHANGE".
  void onInfo();
  void onEvnet(const std::string& type) override;

  // CardTable
  void getAwardCard() override;
  void addAllHitCard(int ms = dealHitDelay) override;
  void addBackUserCard(const std::shared_ptr<CardData>& card) override;
  void removeUserCard(const CardViewPtr& view) override;

  // Buttons.
  void onMoreCard();
  void onProp1();
  void onProp2();
  void onExit();

  // The purchases the buy prompts carry out.
  void onBuyMoreCard();
  void onBuyProp1();
  void onBuyProp2();

  // Runs the cover test now.
  void onAllHitCard();
  // The level end: once per level.
  void addNextLevel();
  void addAwardCard();

  // The positions the table works with, in its own space.
  pf::Point drawButtonXY() const { return drawXY_; }
  pf::Point jokerButtonXY() const { return jokerXY_; }
  pf::Point comboXY() const { return comboXY_; }

  // The card views of the table and of the bottom row, bottom to top.
  std::vector<std::shared_ptr<CardIcon>> tableCards() const;
  std::vector<std::shared_ptr<CardIcon>> bottomCards() const;
  std::shared_ptr<CardIcon> cardByKey(int key) const;
  // The play state for the script driver's `state`.
  nlohmann::json playState() const;
  // Timers started and not yet fired.
  std::size_t pendingTimers() const { return timers_.size(); }
  bool ended() const { return ended_; }

  // Plays one of the table's sounds ("selectCard", "lianJi", "boLi") from the sound table.
  static void sound(const std::string& name);

  void cleanup() override;

 private:
  friend class CardIcon;
  void deal();
  std::shared_ptr<CardIcon> addCardIcon(const std::shared_ptr<CardData>& card);
  std::shared_ptr<CardIcon> addUserCard(const std::shared_ptr<CardData>& card);
  void addUserCardList(int kind);
  void addBuyMoreCard();
  void addPropCard();
  void addAwardCardList();
  void addMoreCardToScore();
  // A face-down card that only shows an animation, in `layer`.
  std::shared_ptr<CardIcon> addFlyingBack(const std::shared_ptr<ViewBody>& layer, pf::Point at);
  void fadeSelection();
  // What the table asks of the window layer of its screen.
  void askToBuy(const std::string& title, int price, std::function<void()> purchase);
  void showMessage(const std::string& text);
  void openResult();
  void openSettings();
  // A timer of the table, kept until it fires or cleanup cancels it.
  void after(int ms, std::function<void()> fn);
  std::shared_ptr<CardLayer> self();

  pf::Point drawXY_{40, 810};
  pf::Point jokerXY_{404, 780};
  pf::Point comboXY_{66, 58};
  std::vector<pf::TimerId> timers_;
  bool starSpun_[3] = {false, false, false};
  bool ended_ = false;
};
