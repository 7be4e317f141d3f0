#pragma once

#include <map>
#include <memory>

#include "game/gameData/CardViews.h"
#include "game/layer/CardIcon.h"
#include "game/layer/CardPlaces.h"

// The card views of the level in play, by serial: table cards in the table layer, drawn cards
// and jokers in the bottom row above it. Each view is made when the rules place its card and
// leaves (flying away, then removed) when the rules take the card out; a card put back by an
// undo gets a new view on top of its layer.
class CardIconList : public CardViews {
 public:
  static constexpr double drawStartX = 80;  // drawn cards start here on the draw button's y

  CardIconList(std::shared_ptr<ViewBody> tableLayer, std::shared_ptr<ViewBody> rowLayer, const CardPlaces& places);

  // The view of the card with `serial` that is not leaving; null when there is none.
  std::shared_ptr<CardIcon> get(int serial) const;

  // CardViews
  int bottomRowY() const override;
  void addCardIcon(const CardData& card) override;
  void addUserCard(const CardData& card) override;
  void addRowCard(const CardData& card) override;
  void addPropCard(const CardData& card) override;
  void onCardDataChange(const CardData& card) override;
  void setHighlight(int serial, CardHighlight highlight) override;
  void addRemove(int serial, int firstX) override;
  void removeUserCard(int serial) override;
  void addHit(int serial, bool covered) override;

 private:
  std::shared_ptr<CardIcon> add(const CardData& card, const std::shared_ptr<ViewBody>& layer, pf::Point at,
                                bool withBack);
  // The view of `serial`, taken out of the list as it starts to leave.
  std::shared_ptr<CardIcon> takeLeaving(int serial);

  std::shared_ptr<ViewBody> tableLayer_;
  std::shared_ptr<ViewBody> rowLayer_;
  const CardPlaces& places_;
  std::map<int, std::weak_ptr<CardIcon>> views_;
};
