#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameData/CardData.h"

// The guaranteed match of one draw: the rank its first card took and the threshold drawn after
// it, so that the same draw made again after an undo can give the same card.
struct OpenCardMatch {
  int id = 0;
  std::string name;
  int nextMax = 0;
};

// One undo record: a pair, a player draw or a joker purchase. Cards are named by their serials.
class RecordData {
 public:
  // A pair: the two cards as they were just before it (their life included).
  std::vector<CardData> arr;
  // A draw or a joker: the serials of the bottom-row cards the move placed.
  std::vector<int> remvoeArray;
  int ljNum = 0;
  int comboRun = 0;
  int moreCardNum = 0;
  std::vector<std::shared_ptr<CardData>> cardList;  // the deck order before the move
  double exp = 0;
  int expNum = 0;  // the parts of the experience bar earned before the move
  // A player draw: the guaranteed-match counter and threshold before it, so that an undone draw
  // drawn again gives the same two cards; -1 for moves that leave them alone.
  int userOpenCardNum = -1;
  int userOpenCardNumMax = -1;
  // A player draw that made the guaranteed match: what it gave.
  std::optional<OpenCardMatch> openMatch;

  // The record of a pair, taken before either card changes.
  static std::shared_ptr<RecordData> pair(const CardData& first, const CardData& second);
  // The record of a move that placed bottom-row cards.
  static std::shared_ptr<RecordData> placed(std::vector<int> serials);
};
