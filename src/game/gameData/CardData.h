#pragma once

#include <string>

// One card. Every card placed on the table or in the bottom row is a card of its own.
class CardData {
 public:
  // What a card is: in the deck, a table card, or a bottom-row card; a bottom-row card placed
  // without an undo record of its own (the opening draw, a joker) is told apart from one the
  // player drew.
  enum class Type { deck = 0, table = 1, placed = 2, drawn = 3 };
  // Where an undo sends a bottom-row card.
  enum class XyType { none = 0, drawButton = 1, jokerButton = 2 };

  int id = 0;        // rank 1..13, 14 for the joker
  std::string name;  // picture name: "1".."13", "14" for the joker
  int keyID = 0;     // serial from the player record's counter
  int x = 0;
  int y = 0;
  int rotation = 0;
  Type type = Type::deck;
  XyType xyType = XyType::none;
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
  bool onTable() const { return type == Type::table; }
};
