/*
 * Checks the money, counters and new-game rules of GameData, alone and under the once-a-second
 * tick of GameDataManage. The fixture's recorded sounds and errors show what the player would hear
 * or be told, while EventCounter counts the change notices. Tick tests must call
 * GameDataManage::init before sending TIME_EVENT, since that puts the manager on the bus.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GameFixture.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"

namespace {

using GameDataTest = GameFixture;

// The first onPlay makes a new game because none was started. A later one finds it started and
// clears only levelADNum here, leaving the gold alone.
TEST_F(GameDataTest, FirstPlayMakesANewGameOnlyOnce) {
  GameData& data = GameData::instance();
  // Set to unusual values beforehand, so that the checks below can tell kept from reset.
  data.bigLevel = 3;
  data.keyID = 77;
  data.levelTotal = 4;
  data.onPlay();
  EXPECT_EQ(data.gold, 10000);
  EXPECT_TRUE(data.isNewGame);
  EXPECT_TRUE(data.isContinue);
  EXPECT_EQ(data.level, 1);
  ASSERT_EQ(data.levelData.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(data.levelData[i]->bigLevel, i);
  EXPECT_TRUE(data.tjNumList.empty());
  EXPECT_TRUE(data.chengData.empty());
  // A new game keeps the shown map, the serial counter and the level total.
  EXPECT_EQ(data.bigLevel, 3);
  EXPECT_EQ(data.keyID, 77);
  EXPECT_EQ(data.levelTotal, 4);

  data.gold = 123;
  data.levelADNum = 1;
  data.onPlay();
  EXPECT_EQ(data.gold, 123) << "a second start must not make a new game";
  EXPECT_EQ(data.levelADNum, 0);
}

// Each value is moved off its start first; otherwise a field that onNewGame forgot would go
// unnoticed.
TEST_F(GameDataTest, NewGameResetsProgressAndCounters) {
  GameData& data = GameData::instance();
  data.onPlay();
  data.gold = 5;
  data.time = 99;
  data.score = 3;
  data.level = 57;
  data.addTJNumList(2);
  data.setEntry(data.chengData, 4, 1);
  data.levelData[0]->lastLevel = 7;
  data.onNewGame();
  EXPECT_EQ(data.gold, 10000);
  EXPECT_EQ(data.time, 0);
  EXPECT_EQ(data.score, 0);
  EXPECT_EQ(data.level, 1);
  EXPECT_EQ(data.getTJNum(2), 0);
  EXPECT_TRUE(data.chengData.empty());
  EXPECT_EQ(data.levelData[0]->lastLevel, 0);
}

// One row for isGold: the gold held, the price and whether to take it, then the result, the gold
// left and whether the shortage is reported.
struct GoldCase {
  int gold;
  int price;
  GameData::Take take;
  bool result;
  int goldAfter;
  bool shortage;
};

// Holding exactly the price is enough: 100 against 100 succeeds and leaves 0, while 99 fails and
// stays 99. With Take::no the call only asks, so 150 stays 150, yet a shortage is still reported.
TEST_F(GameDataTest, IsGoldTakesThePriceOrShowsTheShortage) {
  GameData& data = GameData::instance();
  const GoldCase cases[] = {
      {100, 100, GameData::Take::yes, true, 0, false},
      {99, 100, GameData::Take::yes, false, 99, true},
      {150, 100, GameData::Take::no, true, 150, false},
      {50, 100, GameData::Take::no, false, 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "gold " << c.gold << " price " << c.price << " take " << (c.take == GameData::Take::yes));
    // The recorder gathers messages over the whole test, so it is emptied to let each row expect
    // exactly one or none.
    errors.clear();
    data.gold = c.gold;
    EXPECT_EQ(data.isGold(c.price, c.take), c.result);
    EXPECT_EQ(data.gold, c.goldAfter);
    if (c.shortage) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], "金币不足！需：" + std::to_string(c.price));
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }
  data.gold = 99;
  errors.clear();
  data.isGold(100);
  EXPECT_EQ(errors.at(0), "金币不足！需：100");
}

// Counter 5 holds the highest balance reached: 300 then 700, and it stays at 700 when spending
// brings the gold down to 200. All three changes are announced, but only the two gains play a
// sound.
TEST_F(GameDataTest, AddGoldAnnouncesPlaysAboveOneAndTracksTheMostHeld) {
  GameData& data = GameData::instance();
  EventCounter changes(EventCore::UI_STATE_CHANGE);
  data.addGold(300);
  data.addGold(400);
  EXPECT_EQ(data.getTJNum(5), 700);
  data.addGold(-500);
  EXPECT_EQ(data.gold, 200);
  EXPECT_EQ(data.getTJNum(5), 700) << "spending must not lower the most gold held";
  EXPECT_EQ(changes.count, 3);
  EXPECT_EQ(sounds, (std::vector<std::string>{"getGold", "getGold"}));

  sounds.clear();
  // The silent amount is exactly 1; a gain of 2 is already heard.
  data.addGold(1);
  EXPECT_TRUE(sounds.empty()) << "the per-second gold is silent";
  data.addGold(2);
  EXPECT_EQ(sounds, std::vector<std::string>{"getGold"});
}

// 2147483000 + 1000 would pass the largest int by 353, so the sum stops at 2147483647.
TEST_F(GameDataTest, AddGoldSaturatesInsteadOfWrapping) {
  GameData& data = GameData::instance();
  data.gold = 2147483000;
  data.addGold(1000);
  EXPECT_EQ(data.gold, 2147483647);
}

TEST_F(GameDataTest, GoldEarnedAndSpentAreCountedAndStopAtTheLimit) {
  GameData& data = GameData::instance();
  data.onNewGame();  // the 10000 of a new game are a start, not earnings
  // Earned is 1 + 50 = 51 and spent is 100. The refused price of 20000 exceeds the 9951 held, so
  // it adds to neither.
  data.addGold(1);
  data.addGold(50);
  data.addGold(-100);
  data.isGold(20000);  // refused: nothing spent
  EXPECT_EQ(data.getTJNum(GameData::goldEarnedIndex), 51);
  EXPECT_EQ(data.getTJNum(GameData::goldSpentIndex), 100);
  // The smallest int has no positive counterpart in an int, so counting it as spending must not
  // simply negate it. The total stops at the largest int.
  data.addGold(std::numeric_limits<int>::min());
  data.addGold(std::numeric_limits<int>::max());
  data.addGold(std::numeric_limits<int>::max());
  EXPECT_EQ(data.getTJNum(GameData::goldSpentIndex), std::numeric_limits<int>::max());
  EXPECT_EQ(data.getTJNum(GameData::goldEarnedIndex), std::numeric_limits<int>::max());
  data.onNewGame();
  EXPECT_EQ(data.getTJNum(GameData::goldEarnedIndex), 0);
}

// A record saved with its counters at the integer limit: what the game adds to them leaves them
// at the limit instead of wrapping to a negative number.
TEST_F(GameDataTest, CountersSavedAtTheLimitStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  GameData& data = GameData::instance();
  data.onPlay();
  // Starting from a real save keeps the record complete, so only the edited values differ from a
  // normal one.
  nlohmann::json saved = data.toJson();
  saved["gold"] = kMax;
  saved["time"] = kMax;
  saved["levelTotal"] = kMax;
  // The two nulls are absent counters 0 and 1, which puts the limit at index 2, the one raised
  // below.
  saved["tjNumList"] = {nullptr, nullptr, kMax};
  saved["keyID"] = GameData::maxKeyID;
  saved["levelData"][0]["levelList"][0]["starLevelNum"] = kMax;
  data.loadData(saved);
  // Asserted first, because the checks below mean nothing if part of the record was dropped on
  // loading.
  ASSERT_TRUE(data.loadedWhole());

  GameDataManage::instance().init();
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  data.addTJNumList(2);
  auto level = data.levelData[0]->getLevelData(1);
  level->setStartLevel(3);
  level->onResult();
  EXPECT_EQ(data.gold, kMax);
  EXPECT_EQ(data.time, kMax);
  EXPECT_EQ(data.getTJNum(2), kMax);
  EXPECT_EQ(data.levelTotal, kMax);
  EXPECT_EQ(level->starLevelNum, kMax);
  // The highest serial accepted from a save still has room for a next one. Only at the integer
  // limit does nextKeyID stop rising.
  EXPECT_EQ(data.nextKeyID(), GameData::maxKeyID + 1);
  data.keyID = kMax;
  EXPECT_EQ(data.nextKeyID(), kMax);
}

// Raising counter 2 extends the list past index 1 without giving it a value, and an absent entry
// reads as 0. setTJNumList keeps the larger value, so 3 after 5 changes nothing, and a negative
// index is ignored.
TEST_F(GameDataTest, CountersCountAbsentEntriesAsZero) {
  GameData& data = GameData::instance();
  data.addTJNumList(2);
  data.addTJNumList(2);
  EXPECT_EQ(data.getTJNum(2), 2);
  EXPECT_EQ(data.getTJNum(1), 0);
  EXPECT_FALSE(data.tjNumList[1].has_value());
  data.setTJNumList(4, 5);
  data.setTJNumList(4, 3);
  EXPECT_EQ(data.getTJNum(4), 5);
  data.setTJNumList(-1, 9);
  EXPECT_EQ(data.getTJNum(-1), 0);
}

// Each tick adds one gold and one second and sends one change notice: 10000 + 10 = 10010. The gold
// comes in ones, so no sound plays.
TEST_F(GameDataTest, TenTicksPayTenGoldAndTenSeconds) {
  GameData& data = GameData::instance();
  data.onPlay();
  GameDataManage::instance().init();
  EventCounter changes(EventCore::UI_STATE_CHANGE);
  for (int i = 0; i < 10; ++i) EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  EXPECT_EQ(data.gold, 10010);
  EXPECT_EQ(data.time, 10);
  EXPECT_EQ(changes.count, 10);
  EXPECT_TRUE(sounds.empty());
}

// A manager still listening after the reset would pay into the fresh game, making its gold and
// time 1 instead of 0.
TEST_F(GameDataTest, ResetTakesTheTickManagerOffTheBus) {
  GameDataManage::instance().init();
  GameReset::resetAll();
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  EXPECT_EQ(GameData::instance().gold, 0);
  EXPECT_EQ(GameData::instance().time, 0);
}

}  // namespace
