#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "framework/core/EventCore.h"
#include "framework/mobile/ZVNCallJava.h"
#include "game/gameData/AdAwardManage.h"
#include "game/gameData/GameData.h"
#include "game/layer/ClickInfo.h"
#include "game/layer/YesNoInfo.h"
#include "game/layer/YesNoWin.h"
#include "platform/native/ExtensionHost.h"

namespace {

// Gold starts at 0, so the amounts checked in the tests are the payouts themselves.
class AdAwardTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    WindowsLayer::connectOutlets();
    GameData::instance().gold = 0;
  }

  // The notices open in the windows root, oldest first.
  static std::vector<std::string> notices() {
    std::vector<std::string> texts;
    // Other windows, such as an open question, share this root; the cast leaves them out, so only
    // notice texts are compared.
    for (const auto& view : WindowsLayer::windowsRoot()->childList)
      if (auto info = std::dynamic_pointer_cast<ClickInfo>(view))
        if (auto field = info->getTxt("txt")) texts.push_back(field->text());
    return texts;
  }
  // One time event counts as one second of the advert wait.
  static void ticks(int n) {
    for (int i = 0; i < n; ++i) EventCore::instance().sendEvent(EventCore::TIME_EVENT);
  }
  static void native(const std::string& code) { EventCore::instance().sendEvent(code); }
  static int counter1() { return GameData::instance().getTJNum(1); }

  EventCounter requests{"show_video_ad"};
};

TEST_F(AdAwardTest, TheWaitCountsFromTheRequest) {
  AdAwardManage& ads = AdAwardManage::instance();
  ads.onYes();  // the first request is accepted at once
  EXPECT_EQ(requests.count, 1);

  ticks(25);
  ads.onYes();
  ticks(14);
  ads.onYes();
  EXPECT_EQ(notices(), (std::vector<std::string>{"再过15秒才能再来一次金币小憩", "再过1秒才能再来一次金币小憩"}));
  EXPECT_EQ(requests.count, 1);

  ticks(1);
  ads.onYes();
  EXPECT_EQ(requests.count, 2);
  EXPECT_EQ(ads.time, 0);
}

TEST_F(AdAwardTest, TheFreeGoldOfferAsksFirstAndACompletedAdvertPays) {
  AdAwardManage::instance().onAD();
  auto question = std::dynamic_pointer_cast<YesNoWin>(windows->childList.back());
  ASSERT_TRUE(question);
  EXPECT_EQ(question->bgMcTxt2() ? question->bgMcTxt2()->text() : "", "来次金币小憩，免费得2000金币？");
  EXPECT_EQ(requests.count, 0);
  question->onOK();
  EXPECT_EQ(requests.count, 1);

  EventCounter refreshed(EventCore::UI_STATE_CHANGE);
  native("ad_video_completed");
  EXPECT_EQ(GameData::instance().gold, 2000);
  EXPECT_EQ(counter1(), 1);
  EXPECT_GE(refreshed.count, 1);
  EXPECT_EQ(notices(), (std::vector<std::string>{"恭喜你获得了金币2000个"}));
}

TEST_F(AdAwardTest, DecliningTheOfferRequestsNothing) {
  AdAwardManage::instance().onAD();
  auto question = std::dynamic_pointer_cast<YesNoWin>(windows->childList.back());
  ASSERT_TRUE(question);
  question->onNO();
  EXPECT_EQ(requests.count, 0);
}

// With an action pending, completion runs it and still raises counter 1, but pays no gold and
// opens no notice.
TEST_F(AdAwardTest, APendingActionIsTheRewardInsteadOfGold) {
  // Stands for the prompt that asked. It has to stay alive until the advert completes, because the
  // action is tied to its lifetime.
  auto owner = std::make_shared<int>(0);
  int ran = 0;
  AdAwardManage::instance().onGiftAD([&] { ++ran; }, owner);
  EXPECT_EQ(requests.count, 1);
  native("ad_video_completed");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(counter1(), 1);
  EXPECT_EQ(GameData::instance().gold, 0);
  EXPECT_TRUE(notices().empty());

  // Used once: the next advert pays gold.
  native("ad_video_completed");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(GameData::instance().gold, 2000);
  EXPECT_EQ(counter1(), 2);
}

TEST_F(AdAwardTest, AnActionWhosePromptClosedNeverRunsAndTheAdvertPaysGold) {
  auto owner = std::make_shared<int>(0);
  int ran = 0;
  AdAwardManage::instance().onGiftAD([&] { ++ran; }, owner);
  // With its owner gone the action must not run, since it could reach into a closed prompt. The
  // advert was still watched, so it pays gold like an ordinary one.
  owner.reset();
  native("ad_video_completed");
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(GameData::instance().gold, 2000);
  EXPECT_EQ(counter1(), 1);
  EXPECT_FALSE(AdAwardManage::instance().hasPendingAction());
}

// The real price prompt: short of gold, it asks for an advert and is then closed with NO. The
// later advert (say from the free-gold button) must not reach the closed prompt.
TEST_F(AdAwardTest, AClosedPricePromptIsNotCompletedByALaterAdvert) {
  GameData::instance().levelADNum = 0;
  int bought = 0;
  auto prompt = windows->addYesNoUseProp("买", 0, Purchase(500, [&] { ++bought; }));
  ASSERT_TRUE(prompt);
  prompt->onOK();
  ASSERT_EQ(requests.count, 1);
  prompt->onNO();
  prompt.reset();
  native("ad_video_completed");
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(GameData::instance().gold, 2000);

  // An open prompt is completed by the advert, without gold.
  ticks(40);
  auto open = windows->addYesNoUseProp("买", 0, Purchase(5000, [&] { ++bought; }));
  open->onOK();
  native("ad_video_completed");
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(GameData::instance().gold, 2000);
}

// The break asked before the player left it: a close pays nothing and says nothing more.
TEST_F(AdAwardTest, ClosingTheAdvertPaysNothingAndACompletionAfterItStillPays) {
  AdAwardManage::instance().onYes();
  const int timeAfterRequest = AdAwardManage::instance().time;
  native("ad_video_close");
  EXPECT_EQ(GameData::instance().gold, 0);
  EXPECT_EQ(AdAwardManage::instance().time, timeAfterRequest);
  native("ad_video_completed");
  EXPECT_EQ(GameData::instance().gold, 2000);
  EXPECT_EQ(notices(), (std::vector<std::string>{"恭喜你获得了金币2000个"}));
}

// Through the bridge and the desktop extension: the advert is shown, watched to its end, and
// its status arrives on the bus between frames.
TEST_F(AdAwardTest, AnAdvertWatchedThroughTheBridgePays) {
  ZVNCallJava::make()->init();
  AdAwardManage::instance().onYes();
  pf::ExtensionHost& host = pf::Runtime::get().extensions();
  ASSERT_TRUE(host.advertShowing());
  // Answers the advert as watched to the end; the frame that follows delivers the status to the
  // game.
  ASSERT_TRUE(host.answerAdvert(true));
  pf::Runtime::get().runFrame();
  EXPECT_EQ(GameData::instance().gold, 2000);
}

}  // namespace
