/*
 * Tests the home screen on a running stage, together with the video that plays behind the stage.
 * The home tests get their screen from openHome, which has the shared GameLayer build a new Home
 * and then finds it among the layer's children. A prompt's answer replaces the screen only at the
 * end of a frame, so the tests answer, run one frame and then look at the result. GameData,
 * GameLayer and MobileInterface are shared state, so a case sets its values before it opens Home.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/media/VideoPlayV1.h"
#include "framework/mobile/MobileInterface.h"
#include "game/gameData/GameData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/Home.h"
#include "game/layer/YesNoInfo.h"
#include "game/layer/YesNoWin.h"

namespace {

class HomeTest : public ScreenFixture {
 protected:
  static pf::VideoPlane& plane() { return stage().videoPlane(); }
  static std::string video() { return std::string(PAIRFALL_SOURCE_DIR) + "/assets/mp4/1.mp4"; }

  // Home, built afresh over whatever screen was shown.
  std::shared_ptr<Home> openHome() {
    // On a repeated call within one test the pointer is already null, hence the check.
    if (windows) windows->removeAllChild(true);
    windows.reset();
    GameLayer& layer = GameLayer::instance();
    // The layer outlives a single call, so it joins the stage only when it has no parent yet.
    if (!layer.parent()) WorldManage::game()->addChild(GameLayer::instancePtr());
    layer.onBackHome();
    pf::Runtime::get().runFrame();
    for (const auto& child : layer.childList)
      if (auto home = std::dynamic_pointer_cast<Home>(child)) return home;
    return nullptr;
  }
};

TEST_F(HomeTest, VideoPlaysBehindTheStageRestartsEveryTenTicksAndGoesWithItsView) {
  auto player = View::create<VideoPlayV1>();
  WorldManage::game()->addChild(player);
  player->addVideo(480, 960);
  ASSERT_TRUE(player->addURL(video()));
  EXPECT_TRUE(plane().visible);
  EXPECT_EQ(plane().viewport.w, 480);
  EXPECT_EQ(plane().viewport.h, 960);
  ASSERT_TRUE(plane().frame);
  const auto firstVersion = plane().frame->version();
  advance(1500);  // the decoder follows the game clock
  ASSERT_TRUE(plane().frame);
  EXPECT_GT(plane().frame->version(), firstVersion);

  // The count moves with TIME_EVENT, not with the clock advanced above: nine events take it from 0
  // to 9, and the tenth wraps it to 0.
  for (int tick = 1; tick < 10; ++tick) EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  EXPECT_EQ(player->time, 9);
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  EXPECT_EQ(player->time, 0);
  EXPECT_TRUE(player->player().playing());

  WorldManage::game()->removeView(player.get());
  EXPECT_FALSE(plane().visible);
  EXPECT_FALSE(plane().frame);
  EXPECT_FALSE(player->player().isOpen());
  advance(100);  // the frame callback went with the view
  // A listener left behind by the removed view would raise the count to 1 here.
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  EXPECT_EQ(player->time, 0);
}

TEST_F(HomeTest, MissingVideoLeavesThePlaneEmpty) {
  auto player = View::create<VideoPlayV1>();
  WorldManage::game()->addChild(player);
  player->addVideo(480, 960);
  EXPECT_FALSE(player->addURL("/nonexistent/1.mp4"));
  EXPECT_FALSE(plane().frame);
  advance(100);
}

TEST_F(HomeTest, ResetAsksFirstThenStartsANewGameAndRebuildsHome) {
  GameData& data = GameData::instance();
  // Both values differ from those of a new game (10000 and 1), so a refused reset and a completed
  // one can be told apart.
  data.gold = 5;
  data.level = 30;
  auto home = openHome();
  ASSERT_TRUE(home);
  home->onReNewGame();
  auto& layer = GameLayer::instance();
  ASSERT_EQ(layer.myWindowsLayer->childList.size(), 1u);
  auto question = std::dynamic_pointer_cast<YesNoWin>(layer.myWindowsLayer->childList[0]);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->bgMcTxt2()->text(), "清空数据重新开始！");

  question->onNO();
  EXPECT_EQ(data.gold, 5);
  home->onReNewGame();
  // Index 0 must be the second question, so the refused one first gets time to leave the list.
  advance(700);
  std::dynamic_pointer_cast<YesNoWin>(layer.myWindowsLayer->childList[0])->onOK();
  pf::Runtime::get().runFrame();
  EXPECT_EQ(data.gold, 10000);
  EXPECT_EQ(data.level, 1);
  EXPECT_TRUE(home->cleanedUp());
  EXPECT_EQ(GameLayer::currentScreen(), "home");
  // The screen is named "home" before and after the reset, so only a Home among the children, with
  // the old one cleaned up, proves the rebuild.
  bool rebuilt = false;
  for (const auto& child : layer.childList) rebuilt |= std::dynamic_pointer_cast<Home>(child) != nullptr;
  EXPECT_TRUE(rebuilt);
}

TEST_F(HomeTest, MoreGamesShowsOnlyWhereThereIsAListOfOtherGames) {
  for (bool wall : {true, false}) {
    SCOPED_TRACE(wall);
    MobileInterface::state().isShowScoreWall = wall;
    auto home = openHome();
    ASSERT_TRUE(home);
    auto more = home->getMc("btn.moreGames");
    ASSERT_TRUE(more);
    EXPECT_EQ(more->visible, wall);
  }
}

TEST_F(HomeTest, ContinueOffersTheNextLevelOfTheFurthestOpenMapForItsPrice) {
  struct Case {
    const char* name;
    std::vector<int> cleared;  // levels cleared per map; a map after a complete one opened with gold
    int level;                 // the level id that Continue starts
  };
  const Case cases[] = {
      {"a new game", {}, 1},
      {"three cleared", {3}, 4},
      {"map 1 cleared, map 2 still locked", {20}, 20},
      {"map 2 opened and begun", {20, 5}, 26},
      {"everything cleared", {20, 20, 20, 20, 20}, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData& data = GameData::instance();
    // Restores the gold to 10000 for each case, which the price check below counts on.
    data.onNewGame();
    data.level = 1;
    for (std::size_t map = 0; map < c.cleared.size(); ++map) {
      data.levelData[map]->lastLevel = c.cleared[map];
      // True marks a map as opened with gold, whatever the name suggests: with {20, 5} Continue
      // goes on in map 2, at 20 + 6 = 26. With {20} alone it stays at 20.
      data.levelData[map]->isGoldLock = map > 0;
    }
    auto home = openHome();
    ASSERT_TRUE(home);
    home->playGame();
    // Hides the fixture's own windows, which openHome has reset.
    auto& windows = GameLayer::instance().myWindowsLayer->childList;
    ASSERT_EQ(windows.size(), 1u);
    auto prompt = std::dynamic_pointer_cast<YesNoInfo>(windows[0]);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->gold, 100);
    EXPECT_EQ(GameLayer::currentScreen(), "home");  // nothing starts before the price is paid
    prompt->onOK();
    EXPECT_EQ(data.gold, 10000 - 100);
    // The screen is replaced at the end of the frame, never inside a handler of its own.
    EXPECT_FALSE(home->cleanedUp());
    pf::Runtime::get().runFrame();
    EXPECT_EQ(GameLayer::currentScreen(), "play");
    EXPECT_EQ(data.level, c.level);
    ASSERT_TRUE(data.myNextLevelDataParameter);
    EXPECT_EQ(data.myNextLevelDataParameter->getLevelID(), c.level);
    // Twenty levels to a map; subtracting one first keeps a map's last level in that map: 20 gives
    // 19 / 20 + 1 = 1, and 26 gives 2.
    EXPECT_EQ(data.bigLevel, (c.level - 1) / 20 + 1);
    EXPECT_TRUE(home->cleanedUp());
  }
  EXPECT_FALSE(plane().visible);  // the home video went with its screen
}

}  // namespace
