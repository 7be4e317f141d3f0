#pragma once

#include <memory>

class CardData;

// A card as the table shows it. The rules read and change its card and then ask the view to
// show the change.
class CardView {
 public:
  virtual ~CardView() = default;
  virtual std::shared_ptr<CardData> card() const = 0;
  // The card shows its back: it counts as covered and takes no taps.
  virtual bool hasBack() const = 0;
  // The card's rank, picture or life changed: show it.
  virtual void onCardDataChange() = 0;
  // Switches the selection highlight off at once.
  virtual void unselect() = 0;
};

using CardViewPtr = std::shared_ptr<CardView>;

// What the rules of a level ask of the table that shows it.
class CardTable {
 public:
  virtual ~CardTable() = default;
  // Pays the bonus draws of a four-pair combo.
  virtual void getAwardCard() = 0;
  // Runs the cover test after `ms` milliseconds.
  virtual void addAllHitCard(int ms) = 0;
  // Puts a card back: kind 1 on the table at its position, kinds 2 and 3 in the bottom row.
  virtual void addBackUserCard(const std::shared_ptr<CardData>& card) = 0;
  // Sends a bottom-row card back to its button and removes it.
  virtual void removeUserCard(const CardViewPtr& view) = 0;
};
