/*
 * Checks the purchase operation at three levels: its order of steps, its refusals, and the game's
 * own purchases with their prices and effects. The fixture saves a new record and deals a
 * four-card level, so a test can compare the game data in memory with what the store holds. Plain
 * Purchase objects with counting callbacks test the mechanism; the factory functions then run
 * against the real rules. Prices and the gold spent in a level live in LevelManage and carry over
 * from one purchase to the next, so the order of purchases matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/gameData/Purchase.h"
#include "platform/store/KeyValueStore.h"

// Every purchase is one operation of the game data: gold or advert checked and taken, counted,
// the purchase carried out, the store written, and only then what the screen shows of it.
namespace {

class PurchaseTest : public RulesFixture {
 protected:
  // The base set-up comes first because it creates the player record that is saved here. Saving
  // before the deal gives stored() a record to read even when a test buys nothing. Frame 1 of the
  // layouts is empty so that level 2 finds its four separate positions in frame 2.
  void SetUp() override {
    RulesFixture::SetUp();
    LocalStoreManage::instance().init(storeName, 1);
    LocalStoreManage::instance().save(GameData::instancePtr());
    loadLayouts({{}, apart(4)});
    start(2);
  }
  // The player record as the store holds it now.
  static nlohmann::json stored() {
    // The store's name is the one given to init() with its number appended. Without a record the
    // result is a null JSON value, so a missing save fails the comparisons.
    auto saved = pf::KeyValueStore::open(pf::Runtime::get().paths().dataDir, storeName + "1")->get("demo");
    return saved ? *saved : nlohmann::json();
  }
  static inline const std::string storeName = "PurchaseTest";
};

TEST_F(PurchaseTest, GoldIsTakenBeforeThePurchaseIsMadeAndSavedBeforeItIsShown) {
  GameData& data = GameData::instance();
  data.gold = 1000;
  std::vector<std::string> steps;
  Purchase bought(300, [&] {
    steps.push_back("made with " + std::to_string(data.gold) + " gold");
    data.score = 77;  // a change the save must carry
  });
  // Reading the store inside this callback proves the order: score 77 is set while the purchase is
  // made, so finding it stored means the save came in between.
  bought.then([&] { steps.push_back("shown, stored score " + stored()["score"].dump()); });
  ASSERT_TRUE(bought.buy());
  EXPECT_EQ(steps, (std::vector<std::string>{"made with 700 gold", "shown, stored score 77"}));
  EXPECT_EQ(stored()["gold"], 700);
  EXPECT_EQ(data.getTJNum(GameData::goldSpentIndex), 300);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PurchaseTest, ARefusedPurchaseTakesNothingAndDoesNothing) {
  GameData& data = GameData::instance();
  struct Case {
    const char* what;
    int gold;
    bool available;
    bool shortage;  // the shortage message is shown
  } cases[] = {
      {"short of gold", 299, true, true},
      {"not available now", 5000, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages pile up over the cases, so the one from the first case must not count in the
    // second.
    errors.clear();
    data.gold = c.gold;
    // The gold set above is in memory but not saved, so a stray write would carry it into the
    // store and differ from this copy.
    const nlohmann::json before = stored();
    int made = 0, shown = 0;
    // The third argument decides whether the purchase can be made now. When it says no, 5000 gold
    // does not help and no shortage message appears.
    Purchase p(300, [&] { ++made; }, [&] { return c.available; });
    p.then([&] { ++shown; });
    EXPECT_FALSE(p.buy());
    EXPECT_EQ(data.gold, c.gold);
    EXPECT_EQ(made + shown, 0);
    EXPECT_EQ(stored(), before) << "nothing written";
    EXPECT_EQ(errors.size(), c.shortage ? 1u : 0u);
  }
}

TEST_F(PurchaseTest, AnAdvertStandsInForThePriceOncePerLevel) {
  GameData& data = GameData::instance();
  // Short of the price of 800, with no advert used in this level: the state in which an advert is
  // offered.
  data.gold = 100;
  data.levelADNum = 0;
  int made = 0;
  Purchase p(800, [&] { ++made; });
  EXPECT_TRUE(p.offersAdvert());
  ASSERT_TRUE(p.buyWithAdvert());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(data.gold, 100) << "no gold taken";
  EXPECT_EQ(data.levelADNum, 1);
  EXPECT_EQ(stored()["levelADNum"], 1) << "counted, then saved";
  EXPECT_FALSE(p.offersAdvert());
  EXPECT_FALSE(p.buyWithAdvert()) << "the level's allowance is used";
  EXPECT_EQ(made, 1);
  data.gold = 800;
  EXPECT_FALSE(p.offersAdvert()) << "with the gold there, no advert is offered";
}

// The game's purchases at their prices, and what each does.
TEST_F(PurchaseTest, TheGamesPurchases) {
  GameData& data = GameData::instance();
  data.gold = 100000;
  auto level5 = data.levelData[0]->getLevelData(5);
  data.levelData[0]->lastLevel = 4;
  auto map2 = data.levelData[1];
  // Map 2 can be bought once map 1 is complete, so all 20 levels are marked as done.
  data.levelData[0]->lastLevel = 20;
  struct Case {
    const char* what;
    std::function<Purchase()> make;
    int price;
    std::function<bool()> done;
  } cases[] = {
      {"five draws", Purchase::moreCards, 1000,
       [&] { return state().moreCardNum == 15 && LevelManage::instance().morePrice == 1500; }},
      {"a joker", Purchase::joker, 800,
       [&] { return state().userCardList.back()->isJoker() && LevelManage::instance().kingPrice == 1200; }},
      {"an undo", Purchase::undo, 200,
       [&] { return !state().userCardList.back()->isJoker() && LevelManage::instance().backPrice == 300; }},
      {"a level", [&] { return Purchase::level(level5); }, 100, [&] {
         return data.myNextLevelDataParameter == level5 && data.level == 5 && data.bigLevel == 1;
       }},
      {"a map", [&] { return Purchase::mapUnlock(map2); }, 500, [&] { return map2->isGoldLock && map2->isUnlock(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int gold = data.gold;
    Purchase p = c.make();
    // Read before buying, since the purchase itself can raise the price.
    EXPECT_EQ(p.price(), c.price);
    ASSERT_TRUE(p.buy());
    EXPECT_EQ(data.gold, gold - c.price);
    EXPECT_TRUE(c.done());
  }
  // 1000 + 800 + 200 = 2000; the 100 for the level and the 500 for the map stay out of this sum.
  EXPECT_EQ(LevelManage::instance().goldSpent, 2000) << "the table's purchases, spent in the level";
}

TEST_F(PurchaseTest, TablePurchasesEndWithTheLevelAndAnUndoNeedsARecord) {
  GameData& data = GameData::instance();
  data.gold = 100000;
  EXPECT_FALSE(Purchase::undo().available()) << "nothing to undo yet";
  EXPECT_FALSE(Purchase::mapUnlock(data.levelData[1]).available()) << "map 1 is not complete";
  // Ranks are set by hand because the deal need not contain pairs. The four cards do not overlap,
  // so both pairs can be tapped in this order.
  setRank(tableCard(1), tableCard(0)->id);
  setRank(tableCard(3), tableCard(2)->id);
  pair(tableCard(0), tableCard(1));
  EXPECT_TRUE(Purchase::undo().available());
  pair(tableCard(2), tableCard(3));  // the last pair: the level is over
  // Gold is plentiful and the pairs have left something to undo, so it is the end of the level
  // that refuses all three.
  for (auto make : {Purchase::moreCards, Purchase::joker, Purchase::undo}) {
    EXPECT_FALSE(make().buy());
    EXPECT_EQ(data.gold, 100000);
  }
}

}  // namespace
