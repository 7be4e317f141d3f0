/*
 * Animates face-down cards that carry no card data and take no taps. addFlyingBack() creates each
 * one at its start point and a tween moves it from there. Cards sent through flyAway() remove
 * themselves on arrival, while award cards stay where they land, remembered by weak pointers so
 * that a later call can move or replace them.
 */
#include "game/layer/CardEffects.h"

#include <algorithm>

CardEffects::CardEffects(std::shared_ptr<ViewBody> tableLayer, std::shared_ptr<ViewBody> topLayer,
                         const CardPlaces& places)
    : tableLayer_(std::move(tableLayer)), topLayer_(std::move(topLayer)), places_(places) {}

std::shared_ptr<CardIcon> CardEffects::addFlyingBack(const std::shared_ptr<ViewBody>& layer, pf::Point at) {
  auto card = View::create<CardIcon>();
  card->addBG();
  card->setMouseEnabled(false);
  card->setX(at.x);
  card->setY(at.y);
  layer->addChild(card);
  return card;
}

void CardEffects::flyAway(const std::shared_ptr<CardIcon>& card, double seconds, pf::TweenSpec fly) {
  // The callback belongs to the card's own tween, so a strong pointer here could keep alive a card
  // its layer has already dropped.
  std::weak_ptr<View> weak = card;
  card->addTweenTo(seconds, std::move(fly), [weak] {
    if (auto view = std::static_pointer_cast<CardIcon>(weak.lock())) view->removeSelf();
  });
}

void CardEffects::addBoughtCards() {
  for (int i = 0; i < 5; ++i) {
    auto card = addFlyingBack(tableLayer_, {-100, places_.draw.y});
    pf::TweenSpec fly;
    fly.x = places_.draw.x;
    fly.y = places_.draw.y;
    fly.ease = pf::Ease::BackOut;
    // All five start together and differ only in duration, 0.2, 0.4 and so on to 1.0 s, so they
    // arrive one after another.
    flyAway(card, 0.2 * (i + 1), fly);
  }
}

void CardEffects::addAwardCardList(int count) {
  // Only the award cards go: a level-end count card in flight in the same layer stays.
  for (const auto& old : awardCards_)
    if (auto view = old.lock()) topLayer_->removeView(view.get());
  awardCards_.clear();
  for (int i = 0; i < count; ++i) {
    // Start and target share the same x, so each card drops straight down: 316, 342 and 368 for a
    // count of 3.
    auto card = addFlyingBack(topLayer_, {kAwardX + kAwardStep * i, -200});
    card->setScaleX(kAwardScale);
    card->setScaleY(kAwardScale);
    pf::TweenSpec fly;
    fly.x = kAwardX + kAwardStep * i;
    fly.y = kAwardY;
    fly.ease = pf::Ease::BackOut;
    card->addTweenTo(0.5 * (i + 1), fly);
    awardCards_.push_back(card);
  }
}

void CardEffects::getAwardCard() {
  const double seconds[] = {1, 1.5, 2};
  for (std::size_t i = 0; i < awardCards_.size(); ++i) {
    auto card = awardCards_[i].lock();
    // A card already gone is skipped but still uses up its index, so the others keep their
    // durations; from the third on it is 2 s.
    if (!card) continue;
    pf::TweenSpec fly;
    fly.x = places_.draw.x;
    fly.y = places_.draw.y;
    fly.scaleX = 1;
    fly.scaleY = 1;
    fly.ease = pf::Ease::BackOut;
    card->addTweenTo(seconds[std::min<std::size_t>(i, 2)], fly);
  }
}

void CardEffects::addCountCard() {
  auto card = addFlyingBack(topLayer_, places_.draw);
  pf::TweenSpec fly;
  fly.x = places_.combo.x;
  fly.y = places_.combo.y;
  fly.through = {pf::Point{places_.draw.x + 200, places_.draw.y - 300}};
  fly.ease = pf::Ease::BackInOut;
  flyAway(card, 1, fly);
}
