#pragma once

#include <memory>
#include <vector>

#include "game/layer/CardIcon.h"
#include "game/layer/CardPlaces.h"

// The face-down cards of the table that only show an animation and never take part in the
// rules: the five cards of a purchase flying to the draw button (table layer), the award cards
// of the next four-pair combo and the cards of the level-end count (top layer).
class CardEffects {
 public:
  CardEffects(std::shared_ptr<ViewBody> tableLayer, std::shared_ptr<ViewBody> topLayer, const CardPlaces& places);

  // Five cards from x -100 to the draw button, in 0.2 to 1.0 s.
  void addBoughtCards();
  // Where the award cards wait, whole, in the top bar beside their label ("连击奖励"): at a
  // third of their size, side by side.
  static constexpr double kAwardX = 316, kAwardY = 6, kAwardStep = 26, kAwardScale = 0.4;

  // Replaces the award cards on show by `count` new ones dropping into the top bar.
  void addAwardCardList(int count);
  // The award cards fly to the draw button, growing to their size, in 1, 1.5 and 2 s.
  void getAwardCard();
  // One left-over draw flies from the draw button to the combo clip.
  void addCountCard();

 private:
  std::shared_ptr<CardIcon> addFlyingBack(const std::shared_ptr<ViewBody>& layer, pf::Point at);
  // Flies the card and removes it on arrival.
  static void flyAway(const std::shared_ptr<CardIcon>& card, double seconds, pf::TweenSpec fly);

  std::shared_ptr<ViewBody> tableLayer_;
  std::shared_ptr<ViewBody> topLayer_;
  const CardPlaces& places_;
  std::vector<std::weak_ptr<CardIcon>> awardCards_;
};
