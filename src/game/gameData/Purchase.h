#pragma once

#include <functional>
#include <memory>

class BigLevelDataParameter;
class NextLevelDataParameter;

// One purchase of the game: its gold price and what it does. Buying is one operation of the game
// data, always in this order: the gold (or an advert watched in its place) is checked and taken,
// counted, the purchase is carried out, and the store is written; what the screen shows of it
// comes last (then()). The prompts that offer a purchase only ask and show (YesNoInfo).
//
// A purchase that cannot be carried out now (a table purchase once the level is over, an undo
// with nothing to undo, a map whose previous map is not complete) is refused before anything is
// taken.
class Purchase {
 public:
  explicit Purchase(int price, std::function<void()> effect = {}, std::function<bool()> available = {});

  // The game's purchases: five draws, a joker and an undo at the current prices of the level in
  // play; a level at the level price, which makes it the level to play; a map opened with gold.
  static Purchase moreCards();
  static Purchase joker();
  static Purchase undo();
  static Purchase level(std::shared_ptr<NextLevelDataParameter> level);
  static Purchase mapUnlock(std::shared_ptr<BigLevelDataParameter> map);

  int price() const { return price_; }
  // What the screen does once the purchase is made and saved (start the level, show the map).
  Purchase& then(std::function<void()> show);
  // Whether the purchase can be carried out now.
  bool available() const { return !available_ || available_(); }

  // Whether an advert may stand in for the price: the player is short of it and no advert has
  // replaced a price since the level started.
  bool offersAdvert() const;
  // Buys with gold. False, with nothing taken or done, when the purchase is not available or the
  // gold is short (the shortage message is shown then).
  bool buy() const;
  // Buys with an advert watched to its end in place of the price, which uses the level's advert
  // allowance. False, with nothing done, when the purchase is not available or the allowance is
  // used already.
  bool buyWithAdvert() const;

 private:
  void carryOut() const;
  int price_;
  std::function<void()> effect_;
  std::function<bool()> available_;
  std::function<void()> show_;
  // Table purchases count the gold they take as spent in the level.
  bool inLevel_ = false;
};
