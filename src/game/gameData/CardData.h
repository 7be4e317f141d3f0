#pragma once

#include <string>

#include "game/gameData/ParameterBody.h"

// One card. Every card placed on the table or in the bottom row is a card of its own.
class CardData : public ParameterBody {
 public:
  // id: rank 1..13, 14 for the joker.
  std::string name;  // picture name: "1".."13", "14" for the joker
  int keyID = 0;     // serial from the player record's counter
  int x = 0;
  int y = 0;
  int rotation = 0;
  // 0 in the deck; 1 table card; 2 bottom-row card placed without an undo record of its own
  // (the opening draw, a joker); 3 bottom-row card drawn by the player.
  int type = 0;
  // Where an undo sends a bottom-row card: 1 the draw button, 2 the joker button.
  int xyType = 0;
  int hp = 0;  // 1: the card must be paired twice

  // The card's own serial in the level in play, from the player record's counter when it is
  // first placed; it keeps it when an undo puts it back. Taps and undo records name a card by it.
  int serial = 0;
  // A table card is covered when a card placed after it overlaps it (the last cover test's
  // verdict; a card is dealt covered). It shows its back then.
  bool covered = true;
  // The table has finished showing the card's last change: a freed card's back has faded out,
  // a bottom-row card has landed. Until then the card takes no taps.
  bool shown = false;

  static constexpr int jokerId = 14;
  bool isJoker() const { return id == jokerId; }

 protected:
  void bindFields(FieldBinder& b) override;
};
