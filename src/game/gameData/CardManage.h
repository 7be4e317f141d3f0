#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameData/CardData.h"
#include "game/gameData/CardTable.h"
#include "game/gameData/ManageCore.h"
#include "game/gameData/RecordData.h"
#include "game/gameData/SystemData.h"

// The deck and the rules of the level in play: the cycling deck of 54, level 1's deck, lives,
// the guaranteed match, combos, experience and stars, and undo. The table that shows the level
// registers itself with setTable(); without one the rules still run and ask nothing of it.
class CardManage : public ManageCore {
 public:
  static constexpr const char* layoutClip = "LevelDataUI";
  static constexpr int lifeFromLevel = 6;
  static constexpr int maxLives = 10;
  static constexpr int comboForAward = 4;

  std::vector<std::shared_ptr<CardData>> list;        // the deck, in cycle order
  std::vector<std::shared_ptr<CardData>> levelArray;  // level 1's deck: 1, 1, 2, 2, 3, 3, 4, 4
  std::array<std::string, 4> type{};                  // suit suffixes, all empty
  int userOpenCardNum = 0;
  int userOpenCardNumMax = 0;

  static CardManage& instance();
  static std::shared_ptr<CardManage> instancePtr();

  void setTable(std::weak_ptr<CardTable> table) { table_ = std::move(table); }

  // Builds and shuffles the deck for the level in play, and level 1's deck.
  void init();
  // The layout positions of the level in play: the children of its frame of the layout clip.
  // An unknown clip or level gives no positions.
  std::vector<CardPosition> getLevelDataArray() const;
  // The next card for a table position: level 1's deck in order on level 1 (the deck once that
  // is used up), the deck cycle on every other level.
  std::shared_ptr<CardData> getLevelCardData();
  // The front card of the deck, moved to the back, as a new card.
  std::shared_ptr<CardData> getCard();
  // After the deal: caps the lives in deal order and starts the guaranteed-match counter.
  void onCardDataInit();
  // After every draw of two: on the third to seventh draw the first drawn card takes the rank
  // of a face-up table card, which is returned for the draw's undo record. A draw made again
  // after its undo gives the rank it gave before while a face-up card of it is on the table.
  std::optional<OpenCardMatch> addOpenCard(const CardViewPtr& first, const CardViewPtr& second);
  // Bookkeeping after a pair.
  void addRightClick();
  // One pair's worth of progress: expMax ÷ positions × 0.7.
  void addExp();
  int getStarLevel() const;
  // Fills in the state before the move and pushes the record.
  void addRecordData(const std::shared_ptr<RecordData>& record);
  // Undoes the newest record; nothing with an empty stack. An undone draw leaves its match for
  // the draw that repeats it.
  void addBackData();
  // A new joker with the next serial.
  std::shared_ptr<CardData> getProp1();

 private:
  std::shared_ptr<CardTable> table() const { return table_.lock(); }
  void drawOpenThreshold();

  std::weak_ptr<CardTable> table_;
  std::size_t levelArrayNext_ = 0;
  // The matches of undone draws, the newest undo last: the next draw is the one undone last,
  // since only draws move the deck and the counter and their undo puts both back.
  std::vector<std::optional<OpenCardMatch>> redoMatches_;
};
