#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixture.h"
#include "framework/mobile/PlatformAttribute.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/NextLevel.h"
#include "game/layer/TxtHelpWin.h"
#include "platform/assets/TextFile.h"
#include "platform/display/Clip.h"
#include "support/Catalogue.h"

namespace {

class CardWindowsTest : public TableFixture {
 protected:
  // The level record of map 1, level `n`, as the level in play.
  std::shared_ptr<NextLevelDataParameter> playing(int n) {
    GameData& data = GameData::instance();
    data.level = n;
    data.bigLevel = 1;
    data.setBigLevelData();
    data.myNextLevelDataParameter = data.myBigLevelDataParameter->getLevelData(n);
    return data.myNextLevelDataParameter;
  }
  std::shared_ptr<NextLevel> openResult(double exp, int awardGold) {
    if (!windows) {
      windows = View::create<WindowsLayer>();
      WorldManage::game()->addChild(windows);
    }
    GameData::instance().exp = exp;
    LevelManage::instance().awardGold = awardGold;
    windows->addNextLevel();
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
  for (const Case& c : {Case{100, 250, 3}, Case{69.99999999999997, 0, 0}}) {
    SCOPED_TRACE(c.stars);
    auto win = openResult(c.exp, c.gold);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->stars(), c.stars);
    EXPECT_EQ(win->getMc("starMc")->currentFrame(), c.stars + 1);
    EXPECT_EQ(win->getTxt("scoreTxt")->text(), std::to_string(c.gold));
    EXPECT_EQ(map->lastLevel, 0);
    EXPECT_EQ(data.levelTotal, total);
    EXPECT_EQ(level->starLevel, 0);
    EXPECT_EQ(data.getTJNum(3), 0);
    win->removeAllChild(true);
  }
}

// One help file serves every language: the window shows it translated line by line.
TEST_F(CardWindowsTest, HelpTextFollowsTheLanguage) {
  EXPECT_EQ(TxtHelpWin::helpPath(1), "./assets/data/help1.txt");
  auto win = TxtHelpWin::open(1);
  ASSERT_EQ(win->parent(), WindowsLayer::windowsRoot().get());
  advance(100);
  auto text = pf::readTextFile(std::string(PAIRFALL_SOURCE_DIR) + "/assets/data/help1.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(win->getTxt("infoTxt")->text(), *text);
  win->onExit();
  EXPECT_TRUE(win->cleanedUp());

  openBuildCatalogue();
  ASSERT_TRUE(PlatformAttribute::setLanguage(PlatformAttribute::EN));
  EXPECT_EQ(TxtHelpWin::helpPath(1), "./assets/data/help1.txt");
  auto english = TxtHelpWin::open(1);
  advance(100);
  const std::string shown = english->getTxt("infoTxt")->text();
  EXPECT_EQ(shown.substr(0, shown.find('\n')), "HOW TO PLAY");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), std::count(text->begin(), text->end(), '\n'))
      << "the lines and the blank line between the parts stay";
  english->onExit();

  auto missing = TxtHelpWin::open(99);  // no such text: the window still opens and closes
  advance(100);
  EXPECT_EQ(missing->getTxt("infoTxt")->text(), "");
  missing->btnClick("onExit");
  EXPECT_TRUE(missing->cleanedUp());
  auto closedEarly = TxtHelpWin::open(1);
  closedEarly->onExit();  // before the text arrived
  advance(100);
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
  EXPECT_EQ(calls, 0);
  advance(20);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(first->myIcon->myLoader->content()->width(), CardIcon::cardWidth);
  auto loader = first->myIcon->myLoader;
  first->removeAllChild(true);
  auto again = BoxIcon::getImageCardNameIcon("7", 0, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 3) << "a pooled loader calls back at once";
  EXPECT_EQ(again->myIcon->myLoader, loader);
  second->removeAllChild(true);
  again->removeAllChild(true);
}

}  // namespace
