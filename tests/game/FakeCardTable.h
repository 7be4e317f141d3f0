#pragma once

#include <utility>
#include <vector>

#include "game/gameData/CardData.h"
#include "game/gameData/CardTable.h"
#include "game/gameData/CardViews.h"

// Records what the rules ask of the table and of the views of its cards, by serial.
class FakeCardTable : public CardTable, public CardViews {
 public:
  // A fixed height, so positions derived from bottomRowY can be predicted in a test.
  static constexpr int rowY = 810;

  int bottomRowY() const override { return rowY; }
  // The four ways of placing a card share one list, so it shows the overall order but not which
  // way was used.
  void addCardIcon(const CardData& card) override { placed.push_back(card.serial); }
  void addUserCard(const CardData& card) override { placed.push_back(card.serial); }
  void addRowCard(const CardData& card) override { placed.push_back(card.serial); }
  void addPropCard(const CardData& card) override { placed.push_back(card.serial); }
  void onCardDataChange(const CardData& card) override { changed.push_back(card.serial); }
  void setHighlight(int serial, CardHighlight highlight) override { highlights.emplace_back(serial, highlight); }
  // Only the serial is kept; the second argument is not recorded.
  void addRemove(int serial, int) override { left.push_back(serial); }
  void removeUserCard(int serial) override { sentBack.push_back(serial); }
  void addHit(int, bool) override {}
  void addAllHitCard(int ms) override { hitTests.push_back(ms); }
  void addAwardCardList() override {}
  void getAwardCard() override { ++awards; }
  void addBoughtCards() override {}
  void onTableCleared() override { ++cleared; }
  void addNextLevel(int draws) override { levelEnds.push_back(draws); }

  std::vector<int> placed;
  std::vector<int> changed;
  std::vector<std::pair<int, CardHighlight>> highlights;
  std::vector<int> left;
  std::vector<int> sentBack;
  std::vector<int> hitTests;
  std::vector<int> levelEnds;
  int awards = 0;
  int cleared = 0;
};
