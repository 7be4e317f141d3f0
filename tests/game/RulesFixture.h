#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeCardTable.h"
#include "GameFixture.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/SystemData.h"
#include "platform/runtime/Runtime.h"

// The rules of a level played without any view: the real deal, draws, taps, purchases and undo
// of CardManage, with a table that only records what it is asked to show.
using Layout = std::vector<CardPosition>;

// `n` positions that do not overlap.
inline Layout apart(int n) {
  Layout out;
  for (int i = 0; i < n; ++i) out.push_back({(i % 5) * 90, (i / 5) * 120, 0});
  return out;
}

// `n` positions, each overlapping the one before.
inline Layout stacked(int n) {
  Layout out;
  for (int i = 0; i < n; ++i) out.push_back({100 + 20 * i, 100, 0});
  return out;
}

class RulesFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    table = std::make_shared<FakeCardTable>();
    GameData::instance().onNewGame();
    rules().setTable(table, table);
  }

  static CardManage& rules() { return CardManage::instance(); }
  static SystemData& state() { return SystemData::instance(); }

  // The layout clip: frame n (level n) holds frames[n - 1].
  static void loadLayouts(const std::vector<Layout>& frames) {
    std::string text = "symbol LevelDataUI clip\n";
    for (std::size_t f = 0; f < frames.size(); ++f) {
      if (f > 0) text += "frame\n";
      for (const auto& p : frames[f])
        text += "  rect _ x=" + std::to_string(p.x) + " y=" + std::to_string(p.y) +
                " rotation=" + std::to_string(p.rotation) + " w=1 h=1\n";
    }
    text += "end\n";
    auto error = pf::Runtime::get().symbols().loadText(text, "layouts.lib", ".");
    ASSERT_FALSE(error) << error->describe();
  }

  // Starts `level` with the random generator at `seed`, and lets the table show the deal.
  void start(int level, std::uint64_t seed = 1) {
    pf::Runtime::get().random().reseed(seed);
    GameData::instance().level = level;
    rules().startLevel();
    settle();
  }

  // What the table shows in time: the cover test, every freed card's back gone and every
  // bottom-row card landed.
  void settle() {
    rules().onAllHitCard();
    land();
  }
  void land() {
    for (const auto& card : state().cardList)
      if (!card->covered) rules().onShown(card->serial);
    for (const auto& card : state().userCardList) rules().onShown(card->serial);
  }

  // A player draw, landed; the two drawn cards.
  std::vector<std::shared_ptr<CardData>> draw() {
    rules().addBuyMoreCard();
    const auto& row = state().userCardList;
    std::vector<std::shared_ptr<CardData>> drawn(row.end() - 2, row.end());
    land();
    return drawn;
  }
  // A bought joker, landed.
  std::shared_ptr<CardData> joker() {
    rules().onBuyProp1();
    auto card = state().userCardList.back();
    land();
    return card;
  }
  static void pair(const std::shared_ptr<CardData>& a, const std::shared_ptr<CardData>& b) {
    ASSERT_TRUE(rules().onClick(a->serial));
    ASSERT_TRUE(rules().onClick(b->serial));
  }
  static std::shared_ptr<CardData> tableCard(std::size_t i) { return state().tempCardList.at(i); }
  static void setRank(const std::shared_ptr<CardData>& card, int rank) {
    card->id = rank;
    card->name = std::to_string(rank);
  }
  static std::vector<int> serials(const std::vector<std::shared_ptr<CardData>>& cards) {
    std::vector<int> out;
    for (const auto& c : cards) out.push_back(c->serial);
    return out;
  }

  std::shared_ptr<FakeCardTable> table;
};
