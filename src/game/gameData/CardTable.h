#pragma once

// What the rules of a level ask of the table that shows it, beside the views of its cards
// (CardViews): the timings, the animation-only cards and the level end. The counters follow the
// state through the bus: the rules send UI_STATE_CHANGE once a move has changed it.
class CardTable {
 public:
  virtual ~CardTable() = default;

  // Asks for the cover test (CardManage::onAllHitCard) in `ms` milliseconds.
  virtual void addAllHitCard(int ms) = 0;
  // A new award was chosen (SystemData::awardCardNum cards): shows its cards.
  virtual void addAwardCardList() = 0;
  // A four-pair combo paid the award: its cards fly to the draw button, and a new award is
  // chosen (CardManage::addAwardCard) 2000 ms later.
  virtual void getAwardCard() = 0;
  // Five draws were bought: five cards fly to the draw button.
  virtual void addBoughtCards() = 0;
  // The last table card was paired: the table and its buttons take no more input, and an open
  // purchase prompt closes without acting.
  virtual void onTableCleared() = 0;
  // The cover test found the table empty: `draws` left-over draws are to be counted
  // (CardManage::addMoreCardToScore, which records the result with the last one), then the
  // level-complete window opens.
  virtual void addNextLevel(int draws) = 0;
};
