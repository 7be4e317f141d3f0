/*
 * Makes a view for each card the rules place, remembers it by serial, and passes later changes,
 * highlights, cover verdicts and removals on to it. The layers own the views as children, while
 * the map holds only weak references. Adding goes through one private helper, with or without a
 * flight; removing takes the serial out of the map first and then starts the flight away.
 */
#include "game/layer/CardIconList.h"

#include "framework/effect/TweenManage.h"
#include "game/gameData/CardCover.h"
#include "platform/runtime/Runtime.h"

CardIconList::CardIconList(std::shared_ptr<ViewBody> tableLayer, std::shared_ptr<ViewBody> rowLayer,
                           const CardPlaces& places)
    : tableLayer_(std::move(tableLayer)), rowLayer_(std::move(rowLayer)), places_(places) {}

std::shared_ptr<CardIcon> CardIconList::get(int serial) const {
  auto it = views_.find(serial);
  return it == views_.end() ? nullptr : it->second.lock();
}

// Erasing before the flight starts makes later calls for this serial find nothing, and lets an
// undo register a new view under the same serial while the old one is still flying.
std::shared_ptr<CardIcon> CardIconList::takeLeaving(int serial) {
  auto view = get(serial);
  views_.erase(serial);
  return view;
}

int CardIconList::bottomRowY() const { return static_cast<int>(places_.draw.y); }

std::shared_ptr<CardIcon> CardIconList::add(const CardData& card, const std::shared_ptr<ViewBody>& layer,
                                            pf::Point at, bool withBack) {
  auto view = View::create<CardIcon>();
  if (withBack) view->addBG();
  view->addCard(card);
  view->setX(at.x);
  view->setY(at.y);
  layer->addChild(view);
  views_[card.serial] = view;
  return view;
}

void CardIconList::addCardIcon(const CardData& card) { add(card, tableLayer_, CardCover::position(card), true); }

void CardIconList::addUserCard(const CardData& card) {
  auto view = add(card, rowLayer_, {drawStartX, places_.draw.y}, false);
  pf::TweenSpec slide;
  slide.x = card.x;
  slide.y = card.y;
  slide.ease = pf::Ease::BackIn;
  view->addFlyIn(1, slide);
}

void CardIconList::addRowCard(const CardData& card) { add(card, rowLayer_, {static_cast<double>(card.x), static_cast<double>(card.y)}, false); }

void CardIconList::addPropCard(const CardData& card) {
  const pf::Point from = places_.joker;
  auto view = add(card, rowLayer_, from, false);
  view->setScaleX(0.6);
  view->setScaleY(0.6);
  int r = pf::Runtime::get().random().between(100, 299);
  pf::TweenSpec fly;
  fly.x = card.x;
  fly.y = card.y;
  fly.scaleX = 1;
  fly.scaleY = 1;
  // The curve bends straight above the start: from (404, 780) with r = 200 it passes through (404,
  // 580).
  fly.through = {pf::Point{from.x, from.y - r}};
  fly.ease = pf::Ease::BackInOut;
  // The view is handed this callback, so a strong capture could keep the view alive through its
  // own flight.
  std::weak_ptr<CardIcon> landing = view;
  view->addFlyIn(1, fly, [landing] {
    if (auto card = landing.lock()) card->addLandingPop();
  });
}

void CardIconList::onCardDataChange(const CardData& card) {
  if (auto view = get(card.serial)) view->addCard(card);
}

void CardIconList::setHighlight(int serial, CardHighlight highlight) {
  auto view = get(serial);
  if (!view) return;
  switch (highlight) {
    case CardHighlight::On:
      view->addEffect();
      break;
    case CardHighlight::Off:
      view->onBackColorInit1();
      break;
    case CardHighlight::FadeOut:
      view->tweenManage().backColorInit1(view->myClip, 0.5);
      break;
  }
}

void CardIconList::addRemove(int serial, int firstX) {
  if (auto view = takeLeaving(serial)) view->addRemove(firstX);
}

// Mirrors the way the card came. With r = 40, a card at (200, 810) bends through (250, 770) to the
// joker button, shrinking to 0.6, the scale addPropCard starts from; other cards bend through
// (150, 770) to the draw button at full size.
void CardIconList::removeUserCard(int serial) {
  auto view = takeLeaving(serial);
  if (!view) return;
  int r = pf::Runtime::get().random().between(20, 69);
  pf::Point at{view->x(), view->y()};
  if (view->myData->xyType == CardData::XyType::jokerButton) {
    view->addRevemoBack({at.x + 50, at.y - r}, places_.joker, 0.6);
  } else {
    view->addRevemoBack({at.x - 50, at.y - r}, places_.draw, 1);
  }
}

void CardIconList::addHit(int serial, bool covered) {
  if (auto view = get(serial)) view->addHit(covered);
}
