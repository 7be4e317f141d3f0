/*
 * Checks how GameLayer swaps whole screens, and what must go or stay when it does. A booted game
 * starts at Home; a switch is requested through onSelectLevel, onPlay or onBackHome and takes
 * effect only when a frame has run, so the tests call frame() before they look at the children.
 * Child order matters throughout, because later children are drawn above earlier ones.
 */
#include <gtest/gtest.h>

#include "StartUpFixture.h"
#include "framework/display/EffectLayer.h"
#include "framework/display/WorldManage.h"
#include "framework/effect/TweenManage.h"
#include "framework/media/MusicMenu.h"
#include "game/gameData/GameData.h"
#include "game/gameData/StateReport.h"
#include "game/gameData/SystemData.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/CardLayer.h"
#include "game/layer/GameLayer.h"
#include "game/layer/GamePlay.h"
#include "game/layer/Home.h"
#include "game/layer/SelectLevel.h"
#include "game/layer/UITopLayer.h"
#include "game/layer/WindowsLayer.h"
#include "platform/display/FilledRect.h"
#include "platform/runtime/Runtime.h"

namespace {

class GameLayerTest : public StartUpFixture {
 protected:
  // The boot needs the runtime that the base set-up prepares, and it leaves the home screen
  // showing.
  void SetUp() override {
    StartUpFixture::SetUp();
    boot();
  }
  GameLayer& layer() { return GameLayer::instance(); }
  // Switches are carried out at the end of the frame.
  static void frame() { pf::Runtime::get().runFrame(); }
  // False for an index past the end as well as for a child of another type.
  template <class T>
  bool childIs(int i) {
    return i < static_cast<int>(layer().childList.size()) && dynamic_cast<T*>(layer().childList[i].get()) != nullptr;
  }
};

// The picture is the remainder of level by 43, with 0 raised to 1. So 100 gives 14 and 45 gives 2,
// while 43 and 86 leave 0 and use picture 1, the same as level 44.
TEST(GamePlayBackground, FollowsTheLevelModulo43NeverBelowOne) {
  const std::pair<int, int> cases[] = {{1, 1}, {42, 42}, {43, 1}, {44, 1}, {45, 2}, {86, 1}, {100, 14}};
  for (auto [level, picture] : cases) EXPECT_EQ(GamePlay::backgroundIndex(level), picture) << "level " << level;
}

TEST_F(GameLayerTest, EverySwitchLeavesExactlyTheNewScreensChildren) {
  // Home: the screen, then its windows layer.
  ASSERT_EQ(layer().childList.size(), 2u);
  EXPECT_TRUE(childIs<Home>(0));
  EXPECT_EQ(layer().childList[1], layer().myWindowsLayer);
  EXPECT_FALSE(layer().mouseEnabled());

  // Held so that the old layer can still be asked about its cleanup after the switch has replaced
  // it.
  auto oldWindows = layer().myWindowsLayer;
  layer().onSelectLevel();
  frame();
  ASSERT_EQ(layer().childList.size(), 3u);
  EXPECT_EQ(layer().childList[0], layer().layer1);
  EXPECT_TRUE(childIs<SelectLevel>(1));
  EXPECT_EQ(layer().childList[2], layer().myWindowsLayer);
  EXPECT_NE(layer().myWindowsLayer, oldWindows);
  EXPECT_TRUE(oldWindows->cleanedUp()) << "the previous screen's windows go with it";
  EXPECT_EQ(StateReport::collect()["screen"], "select");

  // The play screen is built from the chosen level record and number, so both are set before
  // onPlay.
  GameData::instance().myNextLevelDataParameter = GameData::instance().levelData[2]->getLevelData(1);
  GameData::instance().level = 41;
  layer().onPlay();
  frame();
  ASSERT_EQ(layer().childList.size(), 3u);
  EXPECT_EQ(layer().childList[0], layer().myGamePlay);
  EXPECT_EQ(layer().childList[1], layer().myWindowsLayer);
  EXPECT_EQ(layer().childList[2], layer().myEffectLayer);
  EXPECT_EQ(StateReport::collect()["screen"], "play");
  // The picture first, the table above it.
  GamePlay& play = *layer().myGamePlay;
  ASSERT_EQ(play.childList.size(), 2u);
  EXPECT_EQ(play.childList[0], play.myBG);
  EXPECT_EQ(play.childList[1], play.myCardLayer);
  // The picture is drawn at partial opacity behind the cards.
  EXPECT_DOUBLE_EQ(play.myBG->alpha(), 0.4);

  layer().onBackHome();

  frame();
  ASSERT_EQ(layer().childList.size(), 2u);
  EXPECT_TRUE(childIs<Home>(0));
  // The pointer is cleared along with the screen, so code that runs at home must expect it to be
  // null.
  EXPECT_EQ(layer().myGamePlay, nullptr);
  EXPECT_EQ(StateReport::collect()["screen"], "home");
}

// Starting to play while already playing must not reuse the old table or its SystemData, or values
// from the last attempt would leak into the new one.
TEST_F(GameLayerTest, PlayingAgainRebuildsTheTableAndThePlayState) {
  GameData& data = GameData::instance();
  data.myNextLevelDataParameter = data.levelData[0]->getLevelData(1);
  data.level = 1;
  layer().onPlay();
  frame();
  // A strong reference keeps the old table's address in use, so the new one cannot be made at the
  // same place and compare as equal.
  auto firstTable = layer().myGamePlay->myCardLayer;
  // Held weakly: a fresh state may well be made where the old one lay.
  std::weak_ptr<SystemData> firstState = SystemData::instancePtr();
  // A mark on the old state, which the new state must not carry.
  SystemData::instance().moreCardNum = 3;
  layer().onPlay();
  frame();
  EXPECT_NE(layer().myGamePlay->myCardLayer, firstTable);
  EXPECT_TRUE(firstTable->cleanedUp());
  EXPECT_TRUE(firstState.expired());
  EXPECT_NE(SystemData::instance().moreCardNum, 3);
}

TEST_F(GameLayerTest, TheLevelSelectStartsAGameOnlyWhenNoneWasStarted) {
  GameData& data = GameData::instance();
  data.gold = 1234;
  layer().onSelectLevel();
  frame();
  EXPECT_EQ(data.gold, 1234) << "a started game is kept";

  // Clearing the flag makes the game count as never started, so the same call now makes a new one
  // with its 10000 gold.
  data.isContinue = false;
  layer().onSelectLevel();
  frame();
  EXPECT_EQ(data.gold, 10000);
  EXPECT_TRUE(data.isContinue);
}

// Going home stops the tweens of the screen that goes, and no others: a tween outside the screen
// neither jumps to its end nor completes early.
TEST_F(GameLayerTest, GoingHomeLeavesTheTweensOutsideTheScreenRunning) {
  // The windows root lies outside the screen being replaced, so this object survives the switch
  // and its tween has to as well.
  auto elsewhere = std::make_shared<pf::FilledRect>(10, 10, 0);
  WindowsLayer::windowsRoot()->body()->addChild(elsewhere);
  bool completed = false;
  pf::TweenSpec move;
  move.x = 100;
  // The tween lasts one second. After a single frame it must be short of 100 and unfinished, and a
  // further 1000 ms completes it.
  TweenManage::tweenTo(elsewhere, 1, move, [&] { completed = true; });
  layer().onBackHome();
  frame();
  EXPECT_FALSE(completed);
  EXPECT_LT(elsewhere->x, 100);
  pf::Runtime::get().advance(1000);
  EXPECT_TRUE(completed);
}

TEST_F(GameLayerTest, TheStatusBarTakesOnlyTapsOnItsSpeakerWhichSwitchesTheSound) {
  auto bar = Main::instance().myUI;
  auto speaker = bar->getMc("sod");
  ASSERT_TRUE(speaker);
  const pf::Rect s = speaker->stageBounds();
  pf::Stage& stage = pf::Runtime::get().stage();
  // Walks up the parents from the object hit, so a hit on any part nested in the bar counts as the
  // bar; a null hit gives false.
  auto inBar = [&](pf::DisplayObject* hit) {
    for (pf::DisplayObject* o = hit; o; o = o->parent())
      if (o == bar->body().get()) return true;
    return false;
  };
  // Beside the speaker the screen below takes the tap.
  EXPECT_FALSE(inBar(stage.hitTest({s.x - 20, s.y + s.h / 2})));
  EXPECT_FALSE(inBar(stage.hitTest({s.x + s.w / 2, s.y + s.h + 20})));
  const pf::Point centre{s.x + s.w / 2, s.y + s.h / 2};
  ASSERT_TRUE(inBar(stage.hitTest(centre)));
  // The first tap switches from 1 to 2 and the second back to 1. The speaker's frame follows the
  // setting, so picture and sound cannot disagree.
  for (int expected : {2, 1}) {
    stage.pointerDown(centre);
    stage.pointerUp(centre);
    EXPECT_EQ(MusicMenu::instance().sod, expected);
    EXPECT_EQ(speaker->currentFrame(), expected);
  }
}

}  // namespace
