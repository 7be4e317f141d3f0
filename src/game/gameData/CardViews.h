#pragma once

class CardData;

// How a card's selection highlight changes.
enum class CardHighlight { On, Off, FadeOut };

// What the rules of a level ask of the views of its cards. The rules have already decided and
// changed their state when they call; the views only show the change. Cards are named by their
// serials.
class CardViews {
 public:
  virtual ~CardViews() = default;

  // The bottom row's y: the draw button's.
  virtual int bottomRowY() const = 0;
  // A table card placed (dealt, or put back by an undo): shown with its back at its position.
  virtual void addCardIcon(const CardData& card) = 0;
  // A bottom-row card placed (drawn, or put back by an undo): it slides in from the draw pile
  // and reports its landing (CardManage::onShown).
  virtual void addUserCard(const CardData& card) = 0;
  // A bottom-row card of a resumed level: shown in its slot at once, taking taps.
  virtual void addRowCard(const CardData& card) = 0;
  // A bought joker: it flies in from the joker button and reports its landing.
  virtual void addPropCard(const CardData& card) = 0;
  // The card's rank, picture or life changed.
  virtual void onCardDataChange(const CardData& card) = 0;
  virtual void setHighlight(int serial, CardHighlight highlight) = 0;
  // The card left in a pair whose first card lies at `firstX`: it flies off the screen.
  virtual void addRemove(int serial, int firstX) = 0;
  // An undo took a bottom-row card away: it flies back to its button.
  virtual void removeUserCard(int serial) = 0;
  // The cover test's verdict on a table card: covered shows the back fully; free fades a back
  // out and reports when it is gone (CardManage::onShown).
  virtual void addHit(int serial, bool covered) = 0;
};
