/*
 * Drives the level select through its own handlers and through real taps, then checks both the
 * shared player record and what the display shows. Each test that needs a certain state writes it
 * into the record before openSelect builds the screen, then pages, taps or presses play. Paging
 * moves bigLevel and slides in another map; a locked map carries a lock in place of icons, an open
 * one carries twenty icons. Price prompts land in the window layer, which openSelect replaces, so
 * `windows` has to be read after that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/layer/LevelIcon.h"
#include "game/layer/LevelLock.h"
#include "game/layer/LevelMap.h"
#include "game/layer/SelectLevel.h"
#include "game/layer/YesNoInfo.h"

namespace {

class LevelSelectTest : public ScreenFixture {
 protected:
  static GameData& data() { return GameData::instance(); }
  // Maps are numbered from 1 here but stored from index 0, so map(2) is levelData[1].
  static BigLevelDataParameter& map(int n) { return *data().levelData[n - 1]; }
  // Completes the first `levels` levels of map n with `stars` each.
  static void complete(int n, int levels, int stars) {
    map(n).lastLevel = levels;
    // Levels past `levels` keep the stars they had, so going from a larger count to a smaller one
    // needs onNewGame() in between.
    for (int k = 1; k <= levels; ++k) map(n).getLevelData(k)->starLevel = stars;
  }
  static std::string starText(const ViewContainer& view) { return view.getTxt("starLevelMc.starTxt")->text(); }
};

TEST_F(LevelSelectTest, PagingWrapsRoundAndSlidesTheMaps) {
  data().bigLevel = 1;
  auto select = openSelect();
  // Holding the first map keeps it alive after it leaves the screen, so that its clean-up can be
  // checked at the end.
  auto first = select->myLevelMap;
  select->onLeft();
  EXPECT_EQ(data().bigLevel, 5);
  // The map's own record numbers it one lower than the player record does: map 5 carries 4.
  EXPECT_EQ(select->myLevelMap->bigLevelData->bigLevel, 4);
  EXPECT_DOUBLE_EQ(select->myLevelMap->x(), -700);
  select->onRight();  // a second page while the first is still sliding
  EXPECT_EQ(data().bigLevel, 1);
  // From map 1 the two steps left go by way of 5 to 4. No time has passed since the first page, so
  // four slides are now under way at once.
  select->onLeft();
  select->onLeft();
  EXPECT_EQ(data().bigLevel, 4);
  advance(600);
  EXPECT_DOUBLE_EQ(select->myLevelMap->x(), 0);
  // Only the current map is left once the others have slid out.
  int maps = 0;
  // The comparison adds 1 for a child that is a LevelMap and 0 for other children.
  for (const auto& child : select->childList) maps += std::dynamic_pointer_cast<LevelMap>(child) != nullptr;
  EXPECT_EQ(maps, 1);
  EXPECT_TRUE(first->cleanedUp());

  // The record is moved without paging, so onRight steps from the 5 written here and not from map
  // 4, which is on show. The new map enters from the opposite side, at 700 instead of -700.
  data().bigLevel = 5;
  select->onRight();
  EXPECT_EQ(data().bigLevel, 1);
  EXPECT_DOUBLE_EQ(select->myLevelMap->x(), 700);
}

// One state of map 1 and what map 2 should then show. Map 2 opens when 30 stars are held and map 1
// is complete; neither is enough alone.
struct LockCase {
  const char* what;
  int map1Levels;
  int stars;  // best stars given to each completed level of map 1 (summed over all maps)
  // Added as one more star on each of the first `extraStars` levels, so it must not exceed the
  // levels of map 1.
  int extraStars;
  bool unlocked;
  std::string text;
  bool unlockButton;
};

TEST_F(LevelSelectTest, LockShowsStarsAgainstTheThresholdAndTheUnlockOnlyAfterThePreviousMap) {
  // The totals are map1Levels * stars + extraStars: 20 + 9 = 29, 19 + 11 = 30 and 20 + 10 = 30.
  // The middle row has the stars but lacks level 20, so it stays locked and offers no gold unlock.
  const std::vector<LockCase> cases = {
      {"map 1 complete, 29 stars", 20, 1, 9, false, "29/30", true},
      {"30 stars, 19 levels", 19, 1, 11, false, "30/30", false},
      {"map 1 complete, 30 stars", 20, 1, 10, true, "", false},
  };
  for (const auto& c : cases) {
    // A new record clears the stars and levels of the case before, which would otherwise add to
    // this total.
    data().onNewGame();
    complete(1, c.map1Levels, c.stars);
    for (int k = 1; k <= c.extraStars; ++k) map(1).getLevelData(k)->starLevel += 1;
    data().bigLevel = 2;
    auto select = openSelect();
    const auto& shown = select->myLevelMap;
    EXPECT_EQ(shown->myLock == nullptr, c.unlocked) << c.what;
    EXPECT_EQ(shown->icons.empty(), !c.unlocked) << c.what;
    if (!c.unlocked) {
      EXPECT_FALSE(shown->getMc("starLevelMc")->visible) << c.what;
      EXPECT_EQ(starText(*shown->myLock), c.text) << c.what;
      auto button = shown->myLock->getBtn("onUserUnLock");
      EXPECT_EQ(button->visible, c.unlockButton) << c.what;
      EXPECT_EQ(shown->myLock->getTxt("unlockTip")->visible, c.unlockButton) << "the offer line goes with its button: " << c.what;
      // The price is filled in even in the case where the button is hidden.
      EXPECT_EQ(shown->myLock->getBtnTxt("onUserUnLock")->text(), "500") << c.what;
    }
  }
}

TEST_F(LevelSelectTest, GoldUnlockTakes500AndShortGoldShowsTheMessageAndAsksForAnAdvert) {
  complete(1, 20, 1);  // 20 stars: map 2 stays locked
  data().bigLevel = 2;
  EventCounter chaping("show_chaping");
  // One short of the price of 500, so the tap must be refused.
  data().gold = 499;
  auto select = openSelect();
  auto lock = select->myLevelMap->myLock;
  ASSERT_TRUE(lock);
  tapObject(lock->getBtn("onUserUnLock"));
  EXPECT_EQ(errors, std::vector<std::string>{"金币不足！需：500"});
  EXPECT_EQ(chaping.count, 1);
  EXPECT_FALSE(map(2).isGoldLock);
  EXPECT_EQ(data().gold, 499);

  // The refusal left the lock in place, so the same button can be tapped again: 800 - 500 = 300.
  data().gold = 800;
  tapObject(lock->getBtn("onUserUnLock"));
  EXPECT_EQ(data().gold, 300);
  // Despite its name, isGoldLock set to true means the map has been opened with gold.
  EXPECT_TRUE(map(2).isGoldLock);
  EXPECT_EQ(select->myLevelMap->myLock, nullptr);
  EXPECT_EQ(select->myLevelMap->icons.size(), 20u);

  auto reopened = openSelect();  // the unlock stays in the record
  EXPECT_EQ(reopened->myLevelMap->icons.size(), 20u);
}

TEST_F(LevelSelectTest, IconsShowTheirIdsStarsAndOnlyOpenLevelsTakeTaps) {
  data().bigLevel = 3;
  // The gold flags open the maps without the stars or completed levels they would otherwise need.
  map(2).isGoldLock = true;
  map(3).isGoldLock = true;
  map(3).lastLevel = 3;
  map(3).getLevelData(2)->starLevel = 2;
  auto select = openSelect();
  advance(600);
  const auto& icons = select->myLevelMap->icons;
  ASSERT_EQ(icons.size(), 20u);
  // Ids run on across maps: the seventh level of map 3 is 2 * 20 + 7 = 47. Index 6 sits in column
  // 2 of row 1, as four icons fill a row.
  EXPECT_EQ(icons[6]->getTxt("levelTxt")->text(), "47");
  EXPECT_DOUBLE_EQ(icons[6]->x(), 36 + 105 * 2);
  EXPECT_DOUBLE_EQ(icons[6]->y(), 220 + 95 * 1);
  EXPECT_TRUE(icons[1]->getMc("starMc")->visible);
  // The frame is one more than the stars: 2 stars show frame 3.
  EXPECT_EQ(icons[1]->getMc("starMc")->currentFrame(), 3);
  EXPECT_FALSE(icons[0]->getMc("starMc")->visible);
  for (int k = 1; k <= 20; ++k) {
    const auto& icon = icons[k - 1];
    // With lastLevel at 3, levels 1 to 3 are done and level 4 is the next to play, so four are
    // open.
    EXPECT_EQ(icon->getMc("onPlay")->visible, k <= 4) << "level " << k;
    EXPECT_EQ(icon->getMc("bgMc")->currentFrame(), 3);
    // A closed level's tile alone turns white; its number turns grey on it, beside a lock.
    const bool closed = k > 4;
    EXPECT_EQ(icon->getMc("lockMc")->visible, closed) << "level " << k;
    EXPECT_EQ(icon->getMc("bgMc")->filters.empty(), !closed) << "level " << k;
    EXPECT_TRUE(icon->body()->filters.empty()) << "level " << k;
    EXPECT_TRUE(icon->getTxt("levelTxt")->visible);
    EXPECT_EQ(icon->getTxt("levelTxt")->format().color, closed ? LevelIcon::kClosedNumberColor : 0xFFFFFFu);
  }
  // A closed level ignores the tap; an open one asks for its price.
  tapObject(icons[4]->body());
  EXPECT_TRUE(windows->childList.empty());
  tapObject(icons[3]->getMc("onPlay"));
  ASSERT_EQ(windows->childList.size(), 1u);
  auto prompt = std::dynamic_pointer_cast<YesNoInfo>(windows->childList[0]);
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->gold, 100);
  EXPECT_EQ(prompt->info, "\r<font color='#FF0000'>消耗金币100</font>");
}

TEST_F(LevelSelectTest, PlayButtonPagesOnFromACompleteMapBackFromALockedOneAndPricesAnOpenOne) {
  complete(1, 20, 1);
  data().bigLevel = 1;
  auto select = openSelect();
  select->onPlay();  // map 1 complete: on to map 2
  EXPECT_EQ(data().bigLevel, 2);
  EXPECT_TRUE(windows->childList.empty());

  // Map 2 locked (20 stars of 30): back to map 1, and the player stays there, though it is
  // complete; it used to page straight back to map 2.
  auto locked = openSelect();
  locked->onPlay();
  EXPECT_EQ(data().bigLevel, 1);
  EXPECT_TRUE(windows->childList.empty());

  data().bigLevel = 4;  // maps 2..4 locked: back to map 1, open and not complete
  auto again = openSelect();
  // Lowered after the screen was built: map 1 no longer counts as complete, so the second onPlay
  // asks for a price instead of paging on to map 2.
  map(1).lastLevel = 5;
  again->onPlay();
  EXPECT_EQ(data().bigLevel, 1);
  EXPECT_TRUE(windows->childList.empty()) << "no price asked on the way";
  again->onPlay();
  ASSERT_EQ(windows->childList.size(), 1u);
  EXPECT_EQ(std::dynamic_pointer_cast<YesNoInfo>(windows->childList[0])->gold, 100);
}

TEST_F(LevelSelectTest, GoldTextFollowsEveryStateChange) {
  auto select = openSelect();
  EXPECT_EQ(select->getTxt("goldMc.txt3")->text(), std::to_string(data().gold));
  data().gold = 4321;
  // The screen refreshes its gold on this event, so code that changes the gold has to send it for
  // the text to follow.
  EventCore::instance().sendEvent(EventCore::UI_STATE_CHANGE);
  EXPECT_EQ(select->getTxt("goldMc.txt3")->text(), "4321");
}

}  // namespace
