#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/mobile/ZVNCallJava.h"
#include "game/gameData/AdAwardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/Purchase.h"
#include "game/layer/ClickInfo.h"
#include "game/layer/GameKeyManage.h"
#include "game/layer/GoldBreakLook.h"
#include "game/layer/GoldBreakWin.h"
#include "game/layer/YesNoInfo.h"
#include "game/layer/YesNoWin.h"
#include "platform/app/AppEvents.h"
#include "platform/display/TextField.h"
#include "platform/native/ExtensionHost.h"

// The gold break: where there is no advert network, the rewarded advert is the game's own
// pause, through the same bridge, stand-in and reward manager as an advert.
namespace {

class GoldBreakTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    WindowsLayer::connectOutlets();
    host().setAdvertLook(look);
    ZVNCallJava::make()->init();
    GameData::instance().gold = 0;
  }
  void TearDown() override {
    host().setAdvertLook(nullptr);
    ScreenFixture::TearDown();
  }
  static pf::ExtensionHost& host() { return pf::Runtime::get().extensions(); }
  static void advance(double ms) { pf::Runtime::get().advance(ms); }
  std::shared_ptr<GoldBreakWin> breakWin() const { return look->window(); }
  std::string text(const char* field) const { return breakWin() ? breakWin()->getTxt(field)->text() : "(no break)"; }
  static std::vector<std::string> notices() {
    std::vector<std::string> texts;
    for (const auto& view : WindowsLayer::windowsRoot()->childList)
      if (auto info = std::dynamic_pointer_cast<ClickInfo>(view); info && !info->cleanedUp())
        texts.push_back(info->getTxt("txt")->text());
    return texts;
  }

  std::shared_ptr<GoldBreakLook> look = std::make_shared<GoldBreakLook>();
};

TEST_F(GoldBreakTest, TheFreeGoldBreakCountsItsSecondsAndPaysAtItsEnd) {
  AdAwardManage::instance().onYes();
  ASSERT_TRUE(breakWin());
  EXPECT_EQ(breakWin()->parent(), WindowsLayer::windowsRoot().get()) << "above every screen's windows";
  EXPECT_EQ(text("rewardTxt"), "+2000金币");
  EXPECT_EQ(text("timeTxt"), "还剩15秒");
  advance(5000);
  EXPECT_EQ(text("timeTxt"), "还剩10秒");
  const double filled = breakWin()->getChild("barMc.maskMc")->scaleX;
  EXPECT_NEAR(filled, 1.0 / 3, 0.01) << "the bar fills over the whole break";

  advance(10100);
  EXPECT_FALSE(host().advertShowing());
  EXPECT_EQ(GameData::instance().gold, 2000);
  EXPECT_EQ(GameData::instance().getTJNum(1), 1) << "counted as every completed advert";
  EXPECT_EQ(notices(), std::vector<std::string>{"恭喜你获得了金币2000个"});
  advance(600);
  EXPECT_FALSE(breakWin()) << "slid out";
}

// Leaving early asks first; no leaves nothing, yes leaves without the gold and without a word.
TEST_F(GoldBreakTest, LeavingEarlyAsksWhetherToGiveUpTheGold) {
  AdAwardManage::instance().onYes();
  advance(2000);
  breakWin()->onLeave();
  auto ask = breakWin()->question();
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->parent(), WindowsLayer::windowsRoot().get());
  EXPECT_EQ(ask->bgMcTxt2()->text(), "现在离开，就拿不到这2000金币了。确定离开吗？");
  EXPECT_EQ(ask->getBtnTxt("onOK")->text(), "离开");
  EXPECT_EQ(ask->getBtnTxt("onNO")->text(), "留下");
  breakWin()->onLeave();
  EXPECT_EQ(breakWin()->question(), ask) << "one question at a time";

  ask->onNO();
  EXPECT_TRUE(host().advertShowing()) << "staying keeps the break going";
  breakWin()->onLeave();
  breakWin()->question()->onOK();
  advance(100);
  EXPECT_FALSE(host().advertShowing());
  EXPECT_EQ(GameData::instance().gold, 0);
  EXPECT_EQ(GameData::instance().getTJNum(1), 0);
  EXPECT_TRUE(notices().empty()) << "no scolding";
  advance(20000);
  EXPECT_EQ(GameData::instance().gold, 0) << "the break's own end is gone with it";
}

// The back key asks as the leave button does, and answers the question with "stay".
TEST_F(GoldBreakTest, TheBackKeyAsksAndThenStays) {
  GameKeyManage keys;
  AdAwardManage::instance().onYes();
  pf::Runtime::get().app().post(pf::AppEvent::Back);
  advance(100);
  ASSERT_TRUE(breakWin() && breakWin()->question());
  pf::Runtime::get().app().post(pf::AppEvent::Back);
  advance(100);
  EXPECT_FALSE(breakWin()->question());
  EXPECT_TRUE(host().advertShowing());
  keys.cleanup();
}

// A question still open when the break runs out goes with it, and the gold is paid.
TEST_F(GoldBreakTest, TheBreakEndingWhileItAsksTakesTheQuestionAway) {
  AdAwardManage::instance().onYes();
  breakWin()->onLeave();
  std::weak_ptr<YesNoWin> ask = breakWin()->question();
  advance(15100);
  EXPECT_TRUE(ask.expired() || ask.lock()->cleanedUp());
  EXPECT_EQ(GameData::instance().gold, 2000);
}

// In place of a price the break says it gives the purchase, and a yes gives that up.
TEST_F(GoldBreakTest, InPlaceOfAPriceTheBreakGivesThePurchase) {
  GameData::instance().levelADNum = 0;
  int bought = 0;
  auto prompt = windows->addYesNoUseProp("买", 0, Purchase(500, [&] { ++bought; }));
  prompt->onOK();
  ASSERT_TRUE(breakWin());
  EXPECT_EQ(text("rewardTxt"), "看完免费获得");
  breakWin()->onLeave();
  EXPECT_EQ(breakWin()->question()->bgMcTxt2()->text(), "现在离开，就不能免费获得了。确定离开吗？");
  breakWin()->question()->onNO();
  advance(15100);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(GameData::instance().gold, 0);
}

}  // namespace
