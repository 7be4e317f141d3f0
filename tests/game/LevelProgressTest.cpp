/*
 * Checks how finished levels open further levels and maps. A map record holds twenty levels, and
 * its lastLevel marks how far the player has come: onResult moves that mark, while setStartLevel
 * records the stars. A later map opens once the map before it is complete and the stars of all
 * maps together reach its threshold, or when it was opened with gold. SetUp starts a new game, so
 * at first only the first map is open.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"

namespace {

class LevelProgressTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameData::instance().onNewGame();
  }
  // Counts from 0, unlike the bigLevel of the player's record, which counts from 1. An index
  // outside the list throws.
  static std::shared_ptr<BigLevelDataParameter> map(int index) { return GameData::instance().levelData.at(index); }
  // What the level result does with a finished level.
  static void finish(const std::shared_ptr<NextLevelDataParameter>& level, int stars) {
    level->onResult();
    level->setStartLevel(stars);
  }
  // Finishes every level of a map in order with the given stars.
  static void completeMap(int index, int stars) {
    // On a fresh map the ascending order makes each level the one just past lastLevel, so the mark
    // moves up by one each time and ends at 20.
    for (int n = 1; n <= 20; ++n) finish(map(index)->getLevelData(n), stars);
  }
};

TEST_F(LevelProgressTest, ANewGameOpensOnlyTheFirstLevelOfEachMapAndTheFirstMap) {
  for (int m = 0; m < 5; ++m) {
    SCOPED_TRACE(m);
    auto record = map(m);
    EXPECT_EQ(record->startUnLockLevel, BigLevelDataParameter::unlockStars[m]);
    EXPECT_EQ(record->isUnlock(), m == 0);
    ASSERT_EQ(record->levelList.size(), 20u);
    for (int n = 1; n <= 20; ++n) {
      auto level = record->getLevelData(n);
      // Ids run on through the maps: level 5 of the map at index 2 has the id 2 * 20 + 5 = 45.
      EXPECT_EQ(level->getLevelID(), m * 20 + n);
      EXPECT_EQ(level->isUnlock(), n == 1);
    }
  }
  // Level numbers run from 1 to 20, and a number just outside that range gives null.
  EXPECT_EQ(map(0)->getLevelData(0), nullptr);
  EXPECT_EQ(map(0)->getLevelData(21), nullptr);
}

TEST_F(LevelProgressTest, FinishingTheFrontierOpensTheNextLevelEvenWithoutStars) {
  auto first = map(0)->getLevelData(1);
  // The total is not reset by a new game, so the test compares with the value found here instead
  // of a fixed number.
  int total = GameData::instance().levelTotal;
  finish(first, 0);
  EXPECT_EQ(map(0)->lastLevel, 1);
  EXPECT_EQ(first->starLevel, 0);
  EXPECT_TRUE(map(0)->getLevelData(2)->isUnlock());
  EXPECT_FALSE(map(0)->getLevelData(3)->isUnlock());
  EXPECT_EQ(GameData::instance().levelTotal, total + 1);
}

TEST_F(LevelProgressTest, ReplayingAnOlderLevelDoesNotMoveTheFrontier) {
  // With nine levels done, level 5 is a replay: neither the mark nor the total of finished levels
  // may rise.
  map(0)->lastLevel = 9;
  int total = GameData::instance().levelTotal;
  finish(map(0)->getLevelData(5), 2);
  EXPECT_EQ(map(0)->lastLevel, 9);
  EXPECT_EQ(GameData::instance().levelTotal, total);
}

TEST_F(LevelProgressTest, BestStarsAreKeptAndThreeStarCompletionsCounted) {
  struct Case {
    std::vector<int> results;
    int starLevel;
    // Goes up with each result recorded while the best is three, even a poorer one. In {2, 1, 3,
    // 0} the 3 counts and so does the 0 after it, which gives 2.
    int starLevelNum;
  } cases[] = {
      {{2, 1, 3, 0}, 3, 2},
      {{3, 3}, 3, 2},
      {{1, 2, 2}, 2, 0},
      {{0}, 0, 0},
  };
  for (const auto& c : cases) {
    // A separate record for each case, so the best and the count both start from 0.
    auto level = NextLevelDataParameter::getData(0, 1);
    for (int stars : c.results) level->setStartLevel(stars);
    EXPECT_EQ(level->starLevel, c.starLevel) << ::testing::PrintToString(c.results);
    EXPECT_EQ(level->starLevelNum, c.starLevelNum) << ::testing::PrintToString(c.results);
  }
}

TEST_F(LevelProgressTest, AMapOpensOnceTheMapBeforeIsCompleteAndTheStarsSuffice) {
  // Map 0 complete: 9 levels with 3 stars and 11 with 0 make 27, plus one level with 2 makes 29.
  for (int n = 1; n <= 20; ++n) finish(map(0)->getLevelData(n), n <= 9 ? 3 : 0);
  map(0)->getLevelData(10)->setStartLevel(2);
  EXPECT_EQ(BigLevelDataParameter::getAllLevelStar(), 29);
  EXPECT_FALSE(map(1)->isUnlock());
  EXPECT_EQ(map(1)->getUnlockLevelStarNumString(), "29/30");
  // The thirtieth star comes from a better result on a level already finished. Reaching the
  // threshold exactly is enough, and the map before was complete all along.
  map(0)->getLevelData(11)->setStartLevel(1);
  EXPECT_TRUE(map(1)->isUnlock());
  EXPECT_EQ(map(1)->getUnlockLevelStarNumString(), "30/30");
}

TEST_F(LevelProgressTest, EnoughStarsDoNotOpenAMapWhoseMapBeforeIsUnfinished) {
  completeMap(0, 3);
  // The stars are 60 + 19 * 3 = 117, so the twentieth level is all that keeps the next map shut.
  // Finishing it opens the map even with no stars.
  for (int n = 1; n <= 19; ++n) finish(map(1)->getLevelData(n), 3);
  EXPECT_GE(BigLevelDataParameter::getAllLevelStar(), 65);
  EXPECT_FALSE(map(2)->isUnlock());
  finish(map(1)->getLevelData(20), 0);
  EXPECT_TRUE(map(2)->isUnlock());
}

TEST_F(LevelProgressTest, AMapOpenedWithGoldStaysOpenAfterASaveAndLoad) {
  // The gold flag opens this map although the one before it is untouched, and it does nothing for
  // the map after it.
  map(2)->isGoldLock = true;
  EXPECT_TRUE(map(2)->isUnlock());
  nlohmann::json saved = GameData::instance().toJson();
  // Drops the record held in memory, so the open map seen afterwards can come only from the saved
  // data.
  GameReset::resetAll();
  GameData::instance().loadData(saved);
  EXPECT_TRUE(map(2)->isUnlock());
  EXPECT_FALSE(map(3)->isUnlock());
}

TEST_F(LevelProgressTest, ACompleteMapPlaysItsLastLevelNextAndCountsSixtyStars) {
  EXPECT_EQ(map(0)->getLastLevel()->level, 1);
  finish(map(0)->getLevelData(1), 1);
  finish(map(0)->getLevelData(2), 1);
  EXPECT_EQ(map(0)->getLastLevel()->level, 3);
  EXPECT_EQ(map(0)->getStarNumString(), "2/60");
  // The first two levels held one star each. The better result replaces it, so the map reaches 20
  // * 3 = 60.
  completeMap(0, 3);
  EXPECT_TRUE(map(0)->isLevelComplete());
  EXPECT_EQ(map(0)->getLastLevel()->level, 20);
  EXPECT_EQ(map(0)->getStarNumString(), "60/60");
  EXPECT_EQ(map(0)->starLevel, 60);
}

TEST_F(LevelProgressTest, TheShownMapAndTheLevelToPlayFollowThePlayerRecord) {
  GameData& data = GameData::instance();
  data.bigLevel = 2;
  data.setBigLevelData();
  EXPECT_EQ(data.myBigLevelDataParameter, map(1));
  EXPECT_EQ(BigLevelDataParameter::getParentLevel(), map(0));
  // Four levels done make the fifth the one to play, and on the second map its id is 20 + 5 = 25.
  map(1)->lastLevel = 4;
  data.onSelectLevel();
  EXPECT_EQ(data.myNextLevelDataParameter, map(1)->getLevelData(5));
  EXPECT_EQ(data.myNextLevelDataParameter->getLevelID(), 25);
}

TEST_F(LevelProgressTest, TheStarsCounterTakesTheStarsHeldOverAllMaps) {
  finish(map(0)->getLevelData(1), 3);
  // This map is still locked, but finish works on the record directly, and its stars count as
  // well: 3 + 2 = 5.
  finish(map(3)->getLevelData(1), 2);
  GameDataManage::instance().onNextLevel();
  EXPECT_EQ(GameData::instance().getTJNum(3), 5);
}

}  // namespace
