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

  static constexpr int jokerId = 14;
  bool isJoker() const { return id == jokerId; }

 protected:
  void bindFields(FieldBinder& b) override;
};
