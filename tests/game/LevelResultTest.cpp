#include <gtest/gtest.h>

#include <string>

#include "RulesFixture.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LocalStoreManage.h"
#include "platform/store/KeyValueStore.h"

// The rules record a level's result when it ends, whatever shows it: no window, no view.
namespace {

class LevelResultTest : public RulesFixture {
 protected:
  // Level 2 of map 1 in play, its two cards a pair, with `draws` left when it is cleared.
  void clearLevel2(int draws) {
    GameData& data = GameData::instance();
    data.bigLevel = 1;
    data.setBigLevelData();
    data.myNextLevelDataParameter = map()->getLevelData(2);
    start(2);
    setRank(tableCard(1), tableCard(0)->id);
    state().moreCardNum = draws;
    pair(tableCard(0), tableCard(1));
    rules().onAllHitCard();
  }
  static std::shared_ptr<BigLevelDataParameter> map() { return GameData::instance().levelData[0]; }
  static std::shared_ptr<NextLevelDataParameter> level2() { return map()->getLevelData(2); }
};

TEST_F(LevelResultTest, TheLastLeftOverDrawCountedRecordsTheResult) {
  // Two positions: a pair is worth 35 of the bar, and so is every left-over draw.
  struct Case {
    const char* what;
    int lastLevel, bestBefore, threeStarsBefore;  // the records before
    int draws;                                     // left when the table is cleared
    int stars, lastLevelAfter, best, threeStars, levelTotalAdded;
  } cases[] = {
      {"the frontier level with no star", 1, 0, 0, 0, 0, 2, 0, 0, 1},
      {"an older level below its best", 9, 2, 0, 1, 1, 9, 2, 0, 0},
      {"three stars again", 9, 3, 1, 2, 3, 9, 3, 2, 0},
  };
  loadLayouts({{}, apart(2)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData& data = GameData::instance();
    data.onNewGame();
    map()->lastLevel = c.lastLevel;
    level2()->starLevel = c.bestBefore;
    level2()->starLevelNum = c.threeStarsBefore;
    data.levelData[1]->getLevelData(1)->starLevel = 2;  // stars held elsewhere count too
    const int total = data.levelTotal;
    data.score = 12;
    data.time = 34;
    table->levelEnds.clear();
    clearLevel2(c.draws);
    ASSERT_EQ(table->levelEnds, std::vector<int>{c.draws}) << "the table paces the count";
    for (int i = 0; i < c.draws; ++i) {
      EXPECT_EQ(map()->lastLevel, c.lastLevel) << "nothing is recorded before the last draw is counted";
      rules().addMoreCardToScore();
    }
    EXPECT_EQ(rules().getStarLevel(), c.stars);
    EXPECT_EQ(map()->lastLevel, c.lastLevelAfter);
    EXPECT_EQ(level2()->starLevel, c.best);
    EXPECT_EQ(level2()->starLevelNum, c.threeStars);
    EXPECT_EQ(data.levelTotal, total + c.levelTotalAdded);
    EXPECT_EQ(level2()->score, 12);
    EXPECT_EQ(level2()->time, 34);
    EXPECT_EQ(data.getTJNum(3), c.best + 2) << "the stars held over all maps";
    EXPECT_FALSE(data.isReady);
    rules().onAllHitCard();
    EXPECT_EQ(level2()->starLevelNum, c.threeStars) << "recorded once";
  }
}

TEST_F(LevelResultTest, WithoutATableTheDrawsAreCountedAtOnce) {
  loadLayouts({{}, apart(2)});
  rules().setTable({}, {});
  map()->lastLevel = 1;
  clearLevel2(1);
  EXPECT_EQ(state().moreCardNum, 0);
  EXPECT_EQ(level2()->starLevel, 1);
  EXPECT_EQ(map()->lastLevel, 2);
}

// A program ended right after the result (a kill, a power cut) finds it stored, with the stars
// held over all maps that it adds to.
TEST_F(LevelResultTest, TheResultIsStoredWithTheStarsItAddsToTheTotal) {
  const std::string storeName = "LevelResultTest";
  LocalStoreManage& store = LocalStoreManage::instance();
  store.init(storeName, 1);
  store.save(GameData::instancePtr());
  GameData::instance().levelData[0]->getLevelData(1)->setStartLevel(2);
  loadLayouts({{}, apart(2)});
  map()->lastLevel = 1;
  clearLevel2(0);
  auto saved = pf::KeyValueStore::open(pf::Runtime::get().paths().dataDir, storeName + "1")->get("demo");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ((*saved)["levelData"][0]["lastLevel"], 2);
  EXPECT_EQ((*saved)["levelData"][0]["levelList"][1]["starLevel"], 0);
  EXPECT_EQ((*saved)["tjNumList"][3], 2);
}

}  // namespace
