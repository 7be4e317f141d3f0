#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameData/CardData.h"
#include "game/gameData/CardTable.h"
#include "game/gameData/CardViews.h"
#include "game/gameData/ManageCore.h"
#include "game/gameData/RecordData.h"
#include "game/gameData/SystemData.h"

// The rules of the level in play and their one owner: the cycling deck of 54 and level 1's deck,
// the deal, lives, taps and pairs (rank against rank, a joker with anything), draws and the
// guaranteed match, combos and the award, experience and stars, the three purchases, undo and
// the level end; their state is SystemData, which also tells which cards are free. Cards are
// named by their serials. The table that shows the level registers itself and the views of its
// cards with setTable() and is told of every change (CardTable, CardViews); without them the
// rules run all the same.
class CardManage : public ManageCore {
 public:
  static constexpr int lifeFromLevel = 6;
  static constexpr int maxLives = 10;
  static constexpr int comboForAward = 4;
  static constexpr int slotX0 = 200;     // the bottom row's first pile; jokers join it
  static constexpr int slotStep = 100;   // the second pile lies 100 to the right
  static constexpr int hitDelay = 300;   // the cover test after the deal and after an undo
  static constexpr int pairHitDelay = 1000;

  std::vector<std::shared_ptr<CardData>> list;        // the deck, in cycle order
  std::vector<std::shared_ptr<CardData>> levelArray;  // level 1's deck: 1, 1, 2, 2, 3, 3, 4, 4
  std::array<std::string, 4> type{};                  // suit suffixes, all empty
  int userOpenCardNum = 0;
  int userOpenCardNumMax = 0;

  static CardManage& instance();
  static std::shared_ptr<CardManage> instancePtr();

  void setTable(std::weak_ptr<CardTable> table, std::weak_ptr<CardViews> views) {
    table_ = std::move(table);
    views_ = std::move(views);
  }

  // Starts the level in play: the deck, fresh prices and state, the deal, the opening draw
  // (no undo record, no draw used) and the first award.
  void startLevel();
  // Goes on with the level the store kept (LevelInProgress) as it was; false when none waits.
  // Its cards are placed again (the table ones with their backs, turned by a cover test), its
  // award shown again, and no card is selected.
  bool resumeLevel();
  // Finishes a level whose last pair was made when the program ended: the left-over draws not
  // counted yet are counted at once and the result recorded.
  void finishLevel();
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
  // A new joker with the next deck serial.
  std::shared_ptr<CardData> getProp1();

  // A tap on a card: selects it, deselects it, moves the selection or pairs it with the
  // selected card. False when the card takes no tap (SystemData::isFree).
  //
  // At most one card is selected, and it is a free card: whenever the selected card stops being
  // free (a draw lands on it, an undo takes it, a pair removes it) the selection is cleared and
  // its highlight sent off.
  bool onClick(int serial);
  // The table has shown a card's last change (a back faded out, a card landed).
  void onShown(int serial);
  // Runs the cover test; with no table card left, the level ends (once): its left-over draws are
  // counted (addMoreCardToScore) and then its result is recorded and saved.
  void onAllHitCard();

  // A player draw: two cards into the bottom row, one draw used, the combo back to 0.
  void addBuyMoreCard();
  // What the three purchases of the table do once paid (Purchase, which then writes the store
  // with the level in progress): five draws, a joker, an undo.
  void onBuyMoreCard();
  void onBuyProp1();
  void onBuyProp2();
  // Whether the level takes moves: it is not over.
  bool playing() const;
  // Chooses the next award: 1 to 3 bonus draws.
  void addAwardCard();
  // One left-over draw counted at the level end: progress and, until three stars, gold. The last
  // one counted records the level's result.
  void addMoreCardToScore();

  // Bookkeeping after a pair.
  void addRightClick();
  // One part of progress: 0.7 of the bar over the layout's positions.
  void addExp();
  int getStarLevel() const;
  // Fills in the state before the move and pushes the record.
  void addRecordData(const std::shared_ptr<RecordData>& record);
  // Undoes the newest record; nothing with an empty stack. An undone draw leaves its match for
  // the draw that repeats it.
  void addBackData();

  // The matches of undone draws, kept with the level in progress.
  const std::vector<std::optional<OpenCardMatch>>& redoMatches() const { return redoMatches_; }
  void restoreRedo(std::vector<std::optional<OpenCardMatch>> matches) { redoMatches_ = std::move(matches); }

 private:
  std::shared_ptr<CardTable> table() const { return table_.lock(); }
  std::shared_ptr<CardViews> views() const { return views_.lock(); }
  int rowY() const;
  void deal();
  void addUserCardList(CardData::Type kind);
  // On the third to seventh draw the first drawn card takes the rank of a face-up table card;
  // a draw made again after its undo gives the rank it gave before while such a card is there.
  std::optional<OpenCardMatch> addOpenCard(CardData& first);
  void drawOpenThreshold();
  void addPair(CardData& first, CardData& second);
  void addRemove(CardData& card, int firstX);
  void fadeSelection();
  // Drops a selection that is no longer free, with its highlight.
  void keepSelectionFree();
  // No table card is left: the level is over and the table takes no more input.
  void clearTable();
  // The table is empty and the level over: its left-over draws are counted, then its result.
  void endLevel();
  // Counts every left-over draw still to count at once.
  void countAll();
  // The level's result goes into its level and map records and the statistics, and is saved;
  // the level is no longer in progress.
  void recordResult();
  // The level in progress is written after a move.
  static void saveLevel();

  std::weak_ptr<CardTable> table_;
  std::weak_ptr<CardViews> views_;
  std::size_t levelArrayNext_ = 0;
  // The matches of undone draws, the newest undo last: the next draw is the one undone last,
  // since only draws move the deck and the counter and their undo puts both back.
  std::vector<std::optional<OpenCardMatch>> redoMatches_;
};
