#pragma once

#include <memory>
#include <vector>

#include "framework/display/View.h"
#include "game/gameData/CardData.h"
#include "game/gameData/ManageCore.h"
#include "game/gameData/RecordData.h"

// A layout position of a table card; fractions of the layout are cut toward zero.
struct CardPosition {
  int x = 0;
  int y = 0;
  int rotation = 0;
  bool operator==(const CardPosition&) const = default;
};

// The state of the level in play. A fresh instance replaces the old one at every level start.
class SystemData : public ManageCore {
 public:
  static constexpr int moreCardNumMax = 100;

  int moreCardNum = 10;  // draws left
  int ljNum = 0;         // combo: pairs since the last draw or bonus
  int comboRun = 0;      // pairs since the last draw, bonuses or not: what the statistics call a combo
  int ljNumMax = 0;      // pairs made in this level
  int awardCardNum = 0;  // bonus draws the next four-pair combo pays
  bool awardPaid = false;  // the award was paid; the next one is chosen 2000 ms later
  int expNum = 0;        // parts of the experience bar earned: pairs and counted left-over draws
  int myCardIcon = 0;    // the serial of the selected card, 0 for none
  // The table cards, bottom to top: a card that leaves is taken out at once, a card put back by
  // an undo goes on top.
  std::vector<std::shared_ptr<CardData>> cardList;
  // The bottom-row cards, bottom to top; the two piles share the list.
  std::vector<std::shared_ptr<CardData>> userCardList;
  std::vector<CardPosition> cardXYList;
  std::vector<std::shared_ptr<CardData>> tempCardList;  // the table cards in deal order
  std::vector<std::shared_ptr<RecordData>> recordListData;  // the undo stack, newest last
  // The last table card has been paired: the level is over and the table takes no more input.
  bool cleared = false;
  // The left-over draws still to count once the cover test found the table empty; the level's
  // result is recorded when the last one is counted.
  int countLeft = 0;
  // The current window and its text field, kept for the window base.
  std::weak_ptr<View> myWin;
  std::weak_ptr<pf::TextField> winTxt1;

  static SystemData& instance();
  static std::shared_ptr<SystemData> instancePtr();
  // Replaces the instance by a fresh one.
  static SystemData& init();

  // Progress back to 0 of 100; the player record arms the level end.
  void onLevelInit();
  // Adds draws, never above 100.
  void addMoreCardNum(int n);

  // The card with `serial` on the table or in the bottom row; null when it is in neither.
  std::shared_ptr<CardData> card(int serial) const;
  // Whether a tap may take the card: a table card that is free and shows its face, or the
  // landed top card of a bottom-row pile, while the level is not over.
  bool isFree(int serial) const;
  // The table cards that are free and show their faces, bottom to top.
  std::vector<std::shared_ptr<CardData>> faceUpCards() const;
  // Puts a card on top of the table (a table card, covered until a cover test frees it) or of the
  // bottom row (until it lands); a card placed for the first time takes the next serial.
  void place(const std::shared_ptr<CardData>& card);
  // Takes the card out of the table or the bottom row; null when it is in neither.
  std::shared_ptr<CardData> takeOut(int serial);
};
