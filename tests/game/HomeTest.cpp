#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "framework/media/VideoPlayV1.h"
#include "game/gameData/GameData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/Home.h"
#include "game/layer/YesNoWin.h"

namespace {

class HomeTest : public ScreenFixture {
 protected:
  static pf::VideoPlane& plane() { return stage().videoPlane(); }
  static std::string video() { return std::string(PAIRFALL_SOURCE_DIR) + "/assets/mp4/1.mp4"; }

  std::shared_ptr<Home> openHome() {
    windows->removeAllChild(true);
    windows.reset();
    GameLayer& layer = GameLayer::instance();
    if (!layer.parent()) WorldManage::game()->addChild(GameLayer::instancePtr());
    layer.onHome();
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
  data.gold = 5;
  data.level = 30;
  auto home = openHome();
  ASSERT_TRUE(home);
  home->onReNewGame();
  auto& layer = GameLayer::instance();
  ASSERT_EQ(layer.myWindowsLayer->childList.size(), 1u);
  auto question = std::dynamic_pointer_cast<YesNoWin>(layer.myWindowsLayer->childList[0]);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->bgMcTxt2()->text(), "清空数据重新开始!");

  question->onNO();
  EXPECT_EQ(data.gold, 5);
  home->onReNewGame();
  advance(700);
  std::dynamic_pointer_cast<YesNoWin>(layer.myWindowsLayer->childList[0])->onOK();
  EXPECT_EQ(data.gold, 10000);
  EXPECT_EQ(data.level, 1);
  EXPECT_TRUE(home->cleanedUp());
  EXPECT_EQ(GameLayer::currentScreen(), "home");
  bool rebuilt = false;
  for (const auto& child : layer.childList) rebuilt |= std::dynamic_pointer_cast<Home>(child) != nullptr;
  EXPECT_TRUE(rebuilt);
}

TEST_F(HomeTest, DirectStartChoosesTheRecordOfTheCurrentLevel) {
  GameData& data = GameData::instance();
  auto home = openHome();
  ASSERT_TRUE(home);
  data.level = 47;
  data.myNextLevelDataParameter.reset();
  home->playGame();
  ASSERT_TRUE(data.myNextLevelDataParameter);
  EXPECT_EQ(data.myNextLevelDataParameter->getLevelID(), 47);
  EXPECT_EQ(data.myNextLevelDataParameter, data.levelData[2]->getLevelData(7));
  EXPECT_EQ(GameLayer::currentScreen(), "play");
  EXPECT_TRUE(home->cleanedUp());
  EXPECT_FALSE(plane().visible);  // the home video went with its screen
  EXPECT_FALSE(plane().frame);
}

}  // namespace
