#pragma once

#include <memory>
#include <vector>

#include "game/gameData/CardData.h"
#include "game/gameData/CardTable.h"

// A card as a test lays it out: a card and whether it shows its back.
class FakeCardView : public CardView {
 public:
  explicit FakeCardView(std::shared_ptr<CardData> card, bool back = false) : back(back), card_(std::move(card)) {}
  std::shared_ptr<CardData> card() const override { return card_; }
  bool hasBack() const override { return back; }
  void onCardDataChange() override { ++changes; }
  void unselect() override { ++unselects; }

  bool back;
  int changes = 0;
  int unselects = 0;

 private:
  std::shared_ptr<CardData> card_;
};

// Records what the rules ask of the table.
class FakeCardTable : public CardTable {
 public:
  void getAwardCard() override { ++awards; }
  void addAllHitCard(int ms) override { hitTests.push_back(ms); }
  void addBackUserCard(const std::shared_ptr<CardData>& card) override { putBack.push_back(card); }
  void removeUserCard(const CardViewPtr& view) override { removed.push_back(view); }

  int awards = 0;
  std::vector<int> hitTests;
  std::vector<std::shared_ptr<CardData>> putBack;
  std::vector<CardViewPtr> removed;
};
