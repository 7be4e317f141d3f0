#include "platform/native/ExtensionHost.h"

#include <gtest/gtest.h>

#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/native/DesktopExtension.h"
#include "platform/time/Timers.h"

namespace pf {
namespace {

// The words of the extension the tests stand in for.
const DesktopExtensionCodes kCodes{"init", "data_manage", 3, 5, 7, 8, "ad_video_completed", "ad_video_close",
                                   "on_login_finish"};

class ExtensionHostTest : public testing::Test {
 protected:
  ExtensionHostTest() {
    host_ = std::make_unique<ExtensionHost>(timers_, stage_);
    host_->standIn("zvn.game.ane", kCodes);
    ext_ = host_->open("zvn.game.ane");
    // A constructor cannot use ASSERT_TRUE, so a null ext_ is passed over here and reported by the
    // first test.
    if (ext_) ext_->onStatus([this](const NativeStatus& s) { heard_.push_back(s.code); });
  }
  void manage(int id, const std::string& key = "1") { ext_->call("data_manage", {id, key}); }
  // Takes the overlay's first child as the advert, or null when the overlay is empty, so it
  // doubles as a check that the advert is gone.
  DisplayObjectPtr advert() { return stage_.overlay().numChildren() ? stage_.overlay().getChildAt(0) : nullptr; }
  // Null when there is no advert or no part at that path, so a test can also use it to show that a
  // part is missing.
  DisplayObjectPtr advertPart(const char* path) {
    auto a = std::dynamic_pointer_cast<DisplayObjectContainer>(advert());
    return a ? a->find(path) : nullptr;
  }
  void tapAt(Point p) {
    stage_.pointerDown(p);
    stage_.pointerUp(p);
  }
  // Taps the middle of the object's bounds on the stage: bounds at (100, 40) sized 20 by 20 are
  // tapped at (110, 50). The object must not be null.
  void tap(const DisplayObjectPtr& o) {
    const Rect r = o->stageBounds();
    tapAt({r.x + r.w / 2, r.y + r.h / 2});
  }

  // Declared before host_ and so destroyed after it: the host still removes its advert and timers
  // from these two when it goes.
  Timers timers_;
  Stage stage_;
  std::unique_ptr<ExtensionHost> host_;
  ExtensionContext* ext_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(ExtensionHostTest, OnlyAnExtensionWithAStandInOpens) {
  ASSERT_TRUE(ext_);
  // Opening the same id again gives the same context, not a second one with a state of its own.
  EXPECT_EQ(host_->open("zvn.game.ane", ""), ext_);
  EXPECT_FALSE(host_->open("other.extension"));
  EXPECT_FALSE(host_->open(""));
}

TEST_F(ExtensionHostTest, StatusEventsWaitForDeliveryAndKeepTheirOrder) {
  host_->settings().loginSeconds = 0.5;
  host_->settings().videoSeconds = 1;
  manage(3);
  manage(8, "666");
  // Times are absolute: the login of 0.5 s ends at 500 and the video of 1 s at 1000, which fixes
  // the order of the two codes.
  timers_.fire(500);
  timers_.fire(1000);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(host_->queued(), 2u);

  // Events caused while delivering wait for the next delivery.
  ext_->onStatus([this](const NativeStatus& s) {
    // This handler takes the place of the fixture's; if both were called, each code would stand in
    // heard_ twice.
    heard_.push_back(s.code);
    if (s.code == "on_login_finish") {
      manage(3);
      host_->answerAdvert(false);
    }
  });
  host_->deliver();
  EXPECT_EQ(heard_, (std::vector<std::string>{"on_login_finish", "ad_video_completed"}));
  host_->deliver();
  EXPECT_EQ(heard_, (std::vector<std::string>{"on_login_finish", "ad_video_completed", "ad_video_close"}));
  host_->deliver();
  EXPECT_EQ(heard_.size(), 3u);
}

TEST_F(ExtensionHostTest, RewardedAdvertCountsDownAndCompletesAfterItsDuration) {
  manage(3);
  ASSERT_TRUE(advert());
  EXPECT_TRUE(host_->advertShowing());
  auto countdown = std::dynamic_pointer_cast<TextField>(advertPart("panel.countdown"));
  ASSERT_TRUE(countdown);
  // Only the start of the text is compared, the seconds left: 15 at first, and 15 - 10 = 5 after
  // 10000 ms.
  EXPECT_EQ(countdown->text().rfind("15 ", 0), 0u) << countdown->text();

  timers_.fire(10000);
  EXPECT_EQ(countdown->text().rfind("5 ", 0), 0u) << countdown->text();
  // One millisecond short of the duration; delivering here shows that no code is queued yet.
  timers_.fire(14999);
  host_->deliver();
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(host_->advertShowing());

  timers_.fire(15000);
  host_->deliver();
  EXPECT_EQ(heard_, std::vector<std::string>{"ad_video_completed"});
  EXPECT_FALSE(advert());
  EXPECT_FALSE(host_->advertShowing());
  EXPECT_EQ(timers_.size(), 0u);
}

TEST_F(ExtensionHostTest, TheAdvertTakesEveryTapAndItsCloseButtonClosesIt) {
  int gameTaps = 0;
  auto game = std::make_shared<FilledRect>(Stage::kWidth, Stage::kHeight, 0x00FF00);
  game->addListener(DisplayEventType::Click, [&](DisplayEvent&) { ++gameTaps; });
  stage_.addChild(game);

  manage(3);
  tapAt({10, 10});       // on the shade
  tapAt({240, 480});     // on the advert's picture
  EXPECT_TRUE(host_->advertShowing());
  EXPECT_EQ(gameTaps, 0);

  auto close = advertPart("panel.closeButton");
  ASSERT_TRUE(close);
  tap(close);
  EXPECT_FALSE(advert());
  EXPECT_TRUE(heard_.empty());
  host_->deliver();
  EXPECT_EQ(heard_, std::vector<std::string>{"ad_video_close"});

  timers_.fire(20000);  // the closed advert's own timer is gone
  host_->deliver();
  EXPECT_EQ(heard_.size(), 1u);
  // With the advert gone the same spot reaches the game. This also proves that the listener works,
  // so the count of 0 above means something.
  tapAt({240, 480});
  EXPECT_EQ(gameTaps, 1);
}

TEST_F(ExtensionHostTest, InterstitialClosesSilentlyAndGivesWayToARewardedAdvert) {
  manage(5);
  ASSERT_TRUE(advert());
  EXPECT_FALSE(advertPart("panel.countdown"));
  tap(advertPart("panel.closeButton"));
  EXPECT_FALSE(host_->advertShowing());

  manage(5);
  manage(3);  // replaces the interstitial
  ASSERT_EQ(stage_.overlay().numChildren(), 1);
  EXPECT_TRUE(advertPart("panel.countdown"));
  manage(5);  // ignored while the rewarded advert shows
  manage(3);
  EXPECT_EQ(stage_.overlay().numChildren(), 1);
  // Delivering shows that neither closing nor replacing an interstitial queued a code.
  host_->deliver();
  EXPECT_TRUE(heard_.empty());
}

TEST_F(ExtensionHostTest, AnsweringTheAdvertFromOutside) {
  struct Case {
    int advert;  // 0: none
    bool completed;
    bool answered;
    std::vector<std::string> codes;
  };
  const Case cases[] = {
      {0, true, false, {}},
      {3, true, true, {"ad_video_completed"}},
      {3, false, true, {"ad_video_close"}},
      {5, true, true, {}},
      {5, false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "advert " << c.advert << " completed " << c.completed);
    // The cases share one host, so each starts with an empty list and must leave no advert behind
    // for the next.
    heard_.clear();
    if (c.advert) manage(c.advert);
    EXPECT_EQ(host_->answerAdvert(c.completed), c.answered);
    EXPECT_FALSE(host_->advertShowing());
    EXPECT_EQ(stage_.overlay().numChildren(), 0);
    host_->deliver();
    EXPECT_EQ(heard_, c.codes);
  }
}

TEST_F(ExtensionHostTest, LoginConsentInitAndUnknownCalls) {
  auto* desktop = dynamic_cast<DesktopExtension*>(ext_);
  ASSERT_TRUE(desktop);
  ext_->call("init", {std::string("id"), std::string("a"), std::string("b"), std::string("c"), true});
  ASSERT_EQ(desktop->initArgs().size(), 5u);
  EXPECT_EQ(std::get<bool>(desktop->initArgs()[4]), true);

  manage(7);
  EXPECT_TRUE(desktop->consentGiven());
  // An unknown id, an unknown call, missing arguments and a text in place of the id must all pass
  // without opening anything.
  manage(99);
  ext_->call("unknown_call", {3});
  ext_->call("data_manage", {});
  ext_->call("data_manage", {std::string("x")});
  EXPECT_EQ(stage_.overlay().numChildren(), 0);

  manage(8, "666");
  // The login takes 1.5 s unless set otherwise: silent at 1499, answered at 1500.
  timers_.fire(1499);
  host_->deliver();
  EXPECT_TRUE(heard_.empty());
  timers_.fire(1500);
  host_->deliver();
  EXPECT_EQ(heard_, std::vector<std::string>{"on_login_finish"});
  EXPECT_EQ(timers_.size(), 0u);
}

TEST_F(ExtensionHostTest, ClosingTheHostTakesItsAdvertAndTimersAway) {
  manage(3);
  manage(8);
  EXPECT_GT(timers_.size(), 0u);
  host_.reset();
  EXPECT_EQ(stage_.overlay().numChildren(), 0);
  EXPECT_EQ(timers_.size(), 0u);
  // A callback left behind would now run against the destroyed host.
  timers_.fire(60000);
}

}  // namespace
}  // namespace pf
