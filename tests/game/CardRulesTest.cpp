#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "FakeCardTable.h"
#include "GameFixture.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/SystemData.h"

namespace {

class CardRulesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    table = std::make_shared<FakeCardTable>();
    GameData::instance().onNewGame();
  }

  // A level start as the table makes it: the deck, the prices, a fresh play state, the deal of
  // `positions` table cards (all face-up unless told) and the lives cap.
  void startLevel(int level, int positions, std::uint64_t seed = 1) {
    pf::Runtime::get().random().reseed(seed);
    GameData::instance().level = level;
    CardManage& cards = CardManage::instance();
    cards.setTable(table);
    cards.init();
    LevelManage::init();
    SystemData& state = SystemData::init();
    state.cardXYList.assign(positions, CardPosition{});
    state.onLevelInit();
    for (int i = 0; i < positions; ++i) {
      auto card = cards.getLevelCardData();
      card->type = 1;
      card->x = i * 10;
      state.tempCardList.push_back(card);
    }
    beforeCap.clear();
    for (const auto& card : state.tempCardList) beforeCap.push_back(card->hp);
    cards.onCardDataInit();
    views.clear();
    for (const auto& card : state.tempCardList) views.push_back(std::make_shared<FakeCardView>(card));
    state.cardList.assign(views.begin(), views.end());
  }

  // A player draw of two cards into the bottom row, with its undo record.
  std::vector<std::shared_ptr<FakeCardView>> draw() {
    CardManage& cards = CardManage::instance();
    SystemData& state = SystemData::instance();
    auto before = cards.list;
    const int openBefore = cards.userOpenCardNum;
    const int openMaxBefore = cards.userOpenCardNumMax;
    std::vector<std::shared_ptr<FakeCardView>> drawn;
    for (int i = 0; i < 2; ++i) {
      auto card = cards.getCard();
      card->x = 200 + 100 * i;
      card->type = 3;
      card->xyType = 1;
      card->hp = 0;
      drawn.push_back(std::make_shared<FakeCardView>(card));
    }
    auto match = cards.addOpenCard(drawn[0], drawn[1]);
    auto record = RecordData::placed({drawn[0], drawn[1]});
    cards.addRecordData(record);
    record->cardList = before;
    record->userOpenCardNum = openBefore;
    record->userOpenCardNumMax = openMaxBefore;
    record->openMatch = match;
    --state.moreCardNum;
    state.ljNum = 0;
    return drawn;
  }

  // A pair as the table makes it: the record first, then each card loses its life or leaves.
  void pair(const std::shared_ptr<FakeCardView>& a, const std::shared_ptr<FakeCardView>& b) {
    CardManage& cards = CardManage::instance();
    SystemData& state = SystemData::instance();
    cards.addRecordData(RecordData::pair(a->card(), b->card()));
    for (const auto& view : {a, b}) {
      if (view->card()->hp > 0) {
        view->card()->hp = 0;
      } else {
        std::erase(state.cardList, std::static_pointer_cast<CardView>(view));
      }
    }
    cards.addRightClick();
  }

  static int lives() {
    int n = 0;
    for (const auto& card : SystemData::instance().tempCardList) n += card->hp > 0;
    return n;
  }

  std::shared_ptr<FakeCardTable> table;
  std::vector<std::shared_ptr<FakeCardView>> views;
  std::vector<int> beforeCap;
};

TEST_F(CardRulesTest, TheDeckHoldsFourOfEachRankAndTwoJokersWithTheirSerials) {
  GameData::instance().keyID = 100;
  startLevel(2, 0);
  const auto& deck = CardManage::instance().list;
  ASSERT_EQ(deck.size(), 54u);
  std::map<int, int> ranks;
  std::set<int> serials;
  for (const auto& card : deck) {
    ++ranks[card->id];
    EXPECT_EQ(card->name, std::to_string(card->id));
    EXPECT_EQ(card->hp, 0);
    serials.insert(card->keyID);
  }
  for (int rank = 1; rank <= 13; ++rank) EXPECT_EQ(ranks[rank], 4) << rank;
  EXPECT_EQ(ranks[14], 2);
  // 52 cards take 101..152; each joker takes a serial and then keeps the next one.
  EXPECT_EQ(GameData::instance().keyID, 156);
  EXPECT_EQ(serials.size(), 54u);
  EXPECT_TRUE(serials.count(154) && serials.count(156));
  EXPECT_FALSE(serials.count(153) || serials.count(155));
}

TEST_F(CardRulesTest, TheShuffleDependsOnlyOnTheSeed) {
  auto order = [this](std::uint64_t seed) {
    GameData::instance().keyID = 0;
    startLevel(2, 0, seed);
    std::vector<int> keys;
    for (const auto& card : CardManage::instance().list) keys.push_back(card->keyID);
    return keys;
  };
  auto first = order(7);
  EXPECT_EQ(order(7), first);
  EXPECT_NE(order(8), first);
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(sorted, first) << "the deck must be shuffled";
}

TEST_F(CardRulesTest, LevelOneDealsItsOwnDeckThenDrawsFromTheFullDeck) {
  startLevel(1, 10);
  std::vector<int> dealt;
  for (const auto& card : SystemData::instance().tempCardList) dealt.push_back(card->id);
  EXPECT_EQ(std::vector<int>(dealt.begin(), dealt.begin() + 8), (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4}));
  // A longer layout than level 1's deck goes on with the deck cycle.
  EXPECT_EQ(SystemData::instance().tempCardList[8]->keyID, CardManage::instance().list[52]->keyID);
  auto drawn = draw();
  EXPECT_EQ(CardManage::instance().list.size(), 54u);
  EXPECT_NE(drawn[0]->card()->keyID, 0) << "draws come from the full deck";
}

TEST_F(CardRulesTest, TheDeckCyclesAndHandsOutCopies) {
  startLevel(2, 0);
  CardManage& cards = CardManage::instance();
  auto first = cards.getCard();
  for (int i = 1; i < 54; ++i) cards.getCard();
  auto again = cards.getCard();
  EXPECT_EQ(again->keyID, first->keyID);
  EXPECT_EQ(again->id, first->id);
  again->id = 99;
  EXPECT_NE(cards.list.back()->id, 99) << "a card taken from the deck is a card of its own";
}

TEST_F(CardRulesTest, LivesAreCappedByLevelInDealOrder) {
  struct Case {
    int level;
    int cap;
  } cases[] = {{1, 0}, {5, 0}, {6, 1}, {7, 2}, {15, 10}, {20, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level);
    int most = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
      startLevel(c.level, 40, seed);
      int n = lives();
      EXPECT_LE(n, c.cap);
      most = std::max(most, n);
      // The first cards with a life keep it; every later one loses it.
      int kept = 0;
      const auto& dealt = SystemData::instance().tempCardList;
      for (std::size_t i = 0; i < dealt.size(); ++i) {
        if (beforeCap[i] == 0) {
          EXPECT_EQ(dealt[i]->hp, 0);
          continue;
        }
        EXPECT_EQ(dealt[i]->hp, kept < c.cap ? 1 : 0);
        if (dealt[i]->hp) ++kept;
      }
    }
    EXPECT_EQ(most, c.cap);
  }
}

TEST_F(CardRulesTest, TheGuaranteedMatchComesOnTheThirdToSeventhDraw) {
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    startLevel(2, 6, seed);
    for (const auto& view : views) view->back = true;
    views[3]->back = false;
    views[3]->card()->id = 13;
    views[3]->card()->name = "13";
    SystemData::instance().moreCardNum = 100;
    int previous = 0;
    for (int n = 1; n <= 30; ++n) {
      auto drawn = draw();
      if (drawn[0]->changes == 0) continue;
      int gap = n - previous;
      EXPECT_GE(gap, 3) << "seed " << seed;
      EXPECT_LE(gap, 7) << "seed " << seed;
      if (previous == 0) seen.insert(gap);
      previous = n;
      EXPECT_EQ(drawn[0]->card()->id, 13);
      EXPECT_EQ(drawn[0]->card()->name, "13");
      EXPECT_EQ(drawn[0]->card()->type, 3);
      EXPECT_EQ(drawn[0]->card()->x, 200);
      EXPECT_EQ(drawn[1]->changes, 0);
    }
    EXPECT_GT(previous, 0) << "seed " << seed;
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST_F(CardRulesTest, TheGuaranteedMatchChangesNothingWithoutAFaceUpCard) {
  startLevel(2, 6);
  for (const auto& view : views) view->back = true;
  for (int n = 1; n <= 8; ++n) {
    auto drawn = draw();
    EXPECT_EQ(drawn[0]->changes, 0);
  }
}

TEST_F(CardRulesTest, TheFourthPairOfAComboPaysTheBonus) {
  startLevel(2, 10);
  EventCounter changes(EventCore::UI_STATE_CHANGE);
  GameData::instance().setTJNumList(4, 3);
  for (int i = 0; i < 10; i += 2) pair(views[i], views[i + 1]);
  const SystemData& state = SystemData::instance();
  EXPECT_EQ(table->awards, 1);
  EXPECT_EQ(state.ljNum, 1);
  EXPECT_EQ(state.ljNumMax, 5);
  EXPECT_EQ(GameData::instance().getTJNum(4), 5);
  EXPECT_EQ(GameData::instance().getTJNum(2), 5);
  EXPECT_EQ(table->hitTests, std::vector<int>(5, 1000));
  EXPECT_EQ(sounds, std::vector<std::string>(5, "selectFinish"));
  EXPECT_EQ(changes.count, 5);
}

TEST_F(CardRulesTest, MostPairsInOneLevelIsNeverLowered) {
  startLevel(2, 4);
  GameData::instance().setTJNumList(4, 9);
  pair(views[0], views[1]);
  EXPECT_EQ(GameData::instance().getTJNum(4), 9);
}

TEST_F(CardRulesTest, ExperienceSumsAreComparedWithoutRounding) {
  struct Case {
    int positions;
    int pairs;
    double exp;
    int stars;
  } cases[] = {
      {10, 10, 70.0, 1},
      {18, 18, 69.99999999999997, 0},
      {10, 13, 91.0, 2},
      {10, 20, 100.0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.positions << " positions, " << c.pairs << " pairs");
    startLevel(2, c.positions);
    for (int i = 0; i < c.pairs; ++i) CardManage::instance().addExp();
    EXPECT_EQ(GameData::instance().exp, c.exp);
    EXPECT_EQ(CardManage::instance().getStarLevel(), c.stars);
  }
}

TEST_F(CardRulesTest, StarsLightAtSeventyEightyFiveAndAHundredPercent) {
  struct { double exp; int stars; } cases[] = {
      {0, 0}, {69.99, 0}, {70, 1}, {84.99, 1}, {85, 2}, {99.99, 2}, {100, 3}};
  for (const auto& c : cases) {
    GameData::instance().exp = c.exp;
    EXPECT_EQ(CardManage::instance().getStarLevel(), c.stars) << c.exp;
  }
}

TEST_F(CardRulesTest, PricesGrowByHalfWithTheCutAtEveryStep) {
  struct Case {
    const char* name;
    int LevelManage::*price;
    std::vector<int> sequence;
  } cases[] = {
      {"undo", &LevelManage::backPrice, {200, 300, 450, 675, 1012, 1518, 2277}},
      {"joker", &LevelManage::kingPrice, {800, 1200, 1800, 2700}},
      {"more draws", &LevelManage::morePrice, {1000, 1500, 2250, 3375}},
  };
  for (const auto& c : cases) {
    LevelManage& prices = LevelManage::init();
    std::vector<int> seen;
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
      seen.push_back(prices.*c.price);
      prices.*c.price = LevelManage::raise(prices.*c.price);
    }
    EXPECT_EQ(seen, c.sequence) << c.name;
  }
  LevelManage::instance().onBuyBack();
  LevelManage::instance().onBuyKing();
  LevelManage::instance().onBuyMore();
  LevelManage& fresh = LevelManage::init();
  EXPECT_EQ(fresh.backPrice, 200);
  EXPECT_EQ(fresh.kingPrice, 800);
  EXPECT_EQ(fresh.morePrice, 1000);
}

TEST_F(CardRulesTest, LeftOverDrawsPayGoldUntilTheLevelHasThreeStars) {
  startLevel(2, 4);
  auto level = GameData::instance().levelData[0]->getLevelData(2);
  GameData::instance().myNextLevelDataParameter = level;
  GameData::instance().gold = 0;
  LevelManage::instance().addAwardGold();
  LevelManage::instance().addAwardGold();
  EXPECT_EQ(LevelManage::instance().awardGold, 100);
  EXPECT_EQ(GameData::instance().gold, 100);
  level->starLevelNum = 1;
  LevelManage::instance().addAwardGold();
  EXPECT_EQ(GameData::instance().gold, 100);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "addNextLevelCard1"), 3);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "getGold"), 2);
}

TEST_F(CardRulesTest, DrawsNeverExceedAHundred) {
  startLevel(2, 4);
  SystemData& state = SystemData::instance();
  state.addMoreCardNum(85);
  EXPECT_EQ(state.moreCardNum, 95);
  state.addMoreCardNum(5);
  state.addMoreCardNum(3);
  EXPECT_EQ(state.moreCardNum, 100);
}

TEST_F(CardRulesTest, UndoingADrawBringsTheSameTwoCardsAgain) {
  startLevel(2, 4);
  for (const auto& view : views) view->back = true;  // no guaranteed match in the way
  SystemData& state = SystemData::instance();
  auto first = draw();
  EXPECT_EQ(state.moreCardNum, 9);
  CardManage::instance().addBackData();
  EXPECT_EQ(state.moreCardNum, 10);
  ASSERT_EQ(table->removed.size(), 2u);
  EXPECT_EQ(table->removed[0], first[0]);
  EXPECT_EQ(table->removed[1], first[1]);
  EXPECT_EQ(table->hitTests, std::vector<int>{300});
  auto second = draw();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(second[i]->card()->keyID, first[i]->card()->keyID);
    EXPECT_EQ(second[i]->card()->id, first[i]->card()->id);
  }
}

// Six face-up cards of six ranks: a fresh pick would mostly take another rank.
TEST_F(CardRulesTest, AnUndoneMatchDrawDrawnAgainGivesTheSameRankWhileItIsOnTheTable) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    startLevel(2, 6, seed);
    for (int i = 0; i < 6; ++i) {
      views[i]->card()->id = i + 1;
      views[i]->card()->name = std::to_string(i + 1);
    }
    SystemData::instance().moreCardNum = 100;
    std::vector<std::shared_ptr<FakeCardView>> first;
    std::vector<std::string> made;  // the two names of every draw up to the match
    do {
      first = draw();
      made.push_back(first[0]->card()->name + "," + first[1]->card()->name);
    } while (first[0]->changes == 0);
    const int nextMax = CardManage::instance().userOpenCardNumMax;

    // Undo the match draw and the one before it, then draw both again.
    CardManage::instance().addBackData();
    CardManage::instance().addBackData();
    auto again1 = draw();
    auto again2 = draw();
    EXPECT_EQ(again1[0]->card()->name + "," + again1[1]->card()->name, made[made.size() - 2]);
    EXPECT_EQ(again2[0]->card()->name + "," + again2[1]->card()->name, made.back());
    EXPECT_EQ(CardManage::instance().userOpenCardNumMax, nextMax) << "the draws after it come as before";

    // With the rank gone from the table, the draw made again picks among the cards still there.
    CardManage::instance().addBackData();
    const std::string rank = made.back().substr(0, made.back().find(','));
    std::erase_if(SystemData::instance().cardList, [&](const CardViewPtr& v) { return v->card()->name == rank; });
    auto other = draw();
    EXPECT_NE(other[0]->card()->name, rank);
    EXPECT_EQ(other[0]->changes, 1);
  }
}

TEST_F(CardRulesTest, UndoingAPairRestoresCombosExperienceAndTheSelection) {
  startLevel(2, 10);
  pair(views[0], views[1]);
  pair(views[2], views[3]);
  auto selected = views[4];
  SystemData::instance().myCardIcon = selected;
  CardManage::instance().addBackData();
  const SystemData& state = SystemData::instance();
  EXPECT_EQ(state.ljNum, 1);
  EXPECT_EQ(GameData::instance().exp, 100.0 / 10 * 0.7);
  EXPECT_EQ(selected->unselects, 1);
  EXPECT_TRUE(state.myCardIcon.expired());
  ASSERT_EQ(table->putBack.size(), 2u);
  EXPECT_EQ(table->putBack[0]->keyID, views[2]->card()->keyID);
  EXPECT_EQ(table->putBack[0]->type, 1);
  EXPECT_EQ(table->putBack[1]->keyID, views[3]->card()->keyID);
}

TEST_F(CardRulesTest, UndoingThePairsOfACardWithALife) {
  startLevel(2, 4);
  auto life = views[0];
  life->card()->hp = 1;
  for (const auto& v : views) v->card()->hp = v == life ? 1 : 0;
  pair(life, views[1]);  // the life goes, the card stays
  pair(life, views[2]);  // now it leaves
  EXPECT_EQ(SystemData::instance().cardList.size(), 1u);

  CardManage::instance().addBackData();
  ASSERT_EQ(table->putBack.size(), 2u);
  EXPECT_EQ(table->putBack[0], life->card());
  EXPECT_EQ(table->putBack[0]->hp, 0) << "undoing the second pair brings the card back without a life";

  // The table puts the card back as a new view.
  auto back = std::make_shared<FakeCardView>(table->putBack[0]);
  SystemData::instance().cardList.push_back(back);
  table->putBack.clear();
  CardManage::instance().addBackData();
  EXPECT_EQ(back->card()->hp, 1) << "undoing the first pair gives the life back";
  EXPECT_EQ(back->changes, 1);
  ASSERT_EQ(table->putBack.size(), 1u) << "only the partner that left is put back";
  EXPECT_EQ(table->putBack[0]->keyID, views[1]->card()->keyID);
}

TEST_F(CardRulesTest, UndoingAFirstPairOfALifeCardThatStayedRestoresItInPlace) {
  startLevel(2, 4);
  for (const auto& v : views) v->card()->hp = v == views[0] ? 1 : 0;
  pair(views[0], views[1]);
  CardManage::instance().addBackData();
  EXPECT_EQ(views[0]->card()->hp, 1);
  EXPECT_EQ(views[0]->changes, 1);
  ASSERT_EQ(table->putBack.size(), 1u);
  EXPECT_EQ(table->putBack[0]->keyID, views[1]->card()->keyID);
}

TEST_F(CardRulesTest, UndoingAJokerSendsItBack) {
  startLevel(2, 4);
  auto joker = CardManage::instance().getProp1();
  EXPECT_EQ(joker->id, 14);
  EXPECT_EQ(joker->name, "14");
  EXPECT_EQ(joker->keyID, GameData::instance().keyID);
  auto view = std::make_shared<FakeCardView>(joker);
  CardManage::instance().addRecordData(RecordData::placed({view}));
  CardManage::instance().addBackData();
  EXPECT_EQ(table->removed, std::vector<CardViewPtr>{view});
  EXPECT_TRUE(table->putBack.empty());
}

TEST_F(CardRulesTest, UndoWithAnEmptyStackDoesNothing) {
  startLevel(2, 4);
  EventCounter changes(EventCore::UI_STATE_CHANGE);
  CardManage::instance().addBackData();
  EXPECT_EQ(changes.count, 0);
  EXPECT_TRUE(table->hitTests.empty());
}

TEST_F(CardRulesTest, TheRulesRunWithoutATable) {
  startLevel(2, 4);
  CardManage::instance().setTable({});
  table.reset();
  pair(views[0], views[1]);
  CardManage::instance().addBackData();
  EXPECT_EQ(SystemData::instance().ljNum, 0);
}

TEST_F(CardRulesTest, TheLayoutIsTheFrameOfTheLevelWithPositionsCutTowardZero) {
  auto error = pf::Runtime::get().symbols().loadText(
      "symbol LevelDataUI clip\n"
      "  rect _ x=1 y=2 w=1 h=1\n"
      "frame\n"
      "  rect a x=10.7 y=-20.9 rotation=-15.9 w=1 h=1\n"
      "  rect b x=300 y=400.5 rotation=45.5 w=1 h=1\n"
      "end\n",
      "layout.lib", ".");
  ASSERT_FALSE(error) << error->describe();
  GameData::instance().level = 2;
  EXPECT_EQ(CardManage::instance().getLevelDataArray(),
            (std::vector<CardPosition>{{10, -20, -15}, {300, 400, 45}}));
  GameData::instance().level = 1;
  EXPECT_EQ(CardManage::instance().getLevelDataArray(), (std::vector<CardPosition>{{1, 2, 0}}));
  GameData::instance().level = 3;
  EXPECT_TRUE(CardManage::instance().getLevelDataArray().empty());
}

}  // namespace
