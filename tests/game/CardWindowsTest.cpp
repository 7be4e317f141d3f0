/*
 * Checks the level result window and the card pictures apart from a game in play. The window takes
 * its numbers from the shared GameData and LevelManage state, so these are set before it is
 * opened. The pictures are checked for their paths and for the reuse of loaders through a pool.
 */
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/NextLevel.h"
#include "platform/display/Clip.h"
#include "platform/display/TextField.h"

namespace {

// Adds shortcuts that put a level and its result straight into the shared state, with no cards
// dealt.
class CardWindowsTest : public TableFixture {
 protected:
  // The level record of map 1, level `n`, as the level in play.
  std::shared_ptr<NextLevelDataParameter> playing(int n) {
    GameData& data = GameData::instance();
    data.level = n;
    data.bigLevel = 1;
    // Must follow the two level numbers and come before the record is read from the map data.
    data.setBigLevelData();
    data.myNextLevelDataParameter = data.myBigLevelDataParameter->getLevelData(n);
    return data.myNextLevelDataParameter;
  }
  std::shared_ptr<NextLevel> openResult(double exp, int awardGold) {
    // The window layer is made on first use and kept for further results within the same test.
    if (!windows) {
      windows = View::create<WindowsLayer>();
      WorldManage::game()->addChild(windows);
    }
    GameData::instance().exp = exp;
    LevelManage::instance().awardGold = awardGold;
    windows->addNextLevel();
    // The newest child is the window just added; the result is null if it is of another type.
    return std::dynamic_pointer_cast<NextLevel>(windows->childList.back());
  }
};

// The rules recorded the result when the level ended (LevelResultTest); the window only shows it.
TEST_F(CardWindowsTest, TheResultWindowShowsTheResultAndRecordsNothing) {
  struct Case {
    double exp;
    int gold;
    int stars;
  };
  GameData& data = GameData::instance();
  auto level = playing(1);
  auto map = data.myBigLevelDataParameter;
  const int total = data.levelTotal;
  // A progress a hair below 70 earns no star, so it must not be rounded up first. The 12500 gives
  // a wider text for the centring check.
  for (const Case& c : {Case{100, 250, 3}, Case{69.99999999999997, 0, 0}, Case{100, 12500, 3}}) {
    SCOPED_TRACE(c.stars);
    auto win = openResult(c.exp, c.gold);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->stars(), c.stars);
    // Frame 1 stands for no star, so three stars show frame 4.
    EXPECT_EQ(win->getMc("starMc")->currentFrame(), c.stars + 1);
    EXPECT_EQ(win->getTxt("scoreTxt")->text(), std::to_string(c.gold));
    // The coin and the amount, together, stand in the middle of the window.
    const auto score = win->getTxt("scoreTxt");
    const double left = win->getChild("coinIcon")->stageBounds().x;
    // The text width leaves out the gutter on either side, hence two are added.
    const double right = score->stageBounds().x + score->textWidth() + 2 * pf::TextField::kGutter;
    EXPECT_NEAR((left + right) / 2, 240, 1) << c.gold;
    EXPECT_EQ(map->lastLevel, 0);
    EXPECT_EQ(data.levelTotal, total);
    EXPECT_EQ(level->starLevel, 0);
    EXPECT_EQ(data.getTJNum(3), 0);
    win->removeAllChild(true);
  }
}

TEST_F(CardWindowsTest, IconPathsAndPooledPictures) {
  EXPECT_EQ(BoxIcon::imagePath("icon", 1, ".png"), "./assets/image/icon/1.png");
  EXPECT_EQ(BoxIcon::imagePath("bg", 42, ".jpg"), "./assets/image/bg/42.jpg");
  EXPECT_EQ(BoxIcon::cardPath("7"), "./assets/image/card/7.png");
  EXPECT_EQ(BoxIcon::cardPath("14"), "./assets/image/card/14.png");

  int calls = 0;
  auto first = BoxIcon::getImageCardNameIcon("7", 10, 20, [&] { ++calls; });
  EXPECT_EQ(first->x(), 10);
  EXPECT_EQ(first->y(), 20);
  auto second = BoxIcon::getImageCardNameIcon("7", 0, 0, [&] { ++calls; });
  EXPECT_NE(first->myIcon->myLoader, second->myIcon->myLoader) << "two on screen, two loaders";
  // The callback waits for the picture to load, so none has run yet.
  EXPECT_EQ(calls, 0);
  advance(20);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(first->myIcon->myLoader->content()->width(), CardIcon::cardWidth);
  auto loader = first->myIcon->myLoader;
  // Gives the loader back to the pool. The second icon still holds its own, so the next request
  // can only get this one.
  first->removeAllChild(true);
  auto again = BoxIcon::getImageCardNameIcon("7", 0, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 3) << "a pooled loader calls back at once";
  EXPECT_EQ(again->myIcon->myLoader, loader);
  second->removeAllChild(true);
  again->removeAllChild(true);
}

}  // namespace
