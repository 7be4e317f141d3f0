#include "platform/native/ExtensionHost.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/native/AdvertLook.h"
#include "platform/native/DesktopExtension.h"
#include "platform/time/Timers.h"

namespace pf {
namespace {

// The words of the extension the tests stand in for.
const DesktopExtensionCodes kCodes{"init", "data_manage", 3, 7, 8, "ad_video_completed", "ad_video_close",
                                   "on_login_finish"};

// A look that writes down what it was told, and can leave as a player would.
struct FakeLook : AdvertLook {
  // The leave callback is kept even after close(), which lets a test call one that belongs to an
  // advert already over.
  void open(int seconds, std::function<void()> leaveFn) override {
    told.push_back("open " + std::to_string(seconds));
    leave = std::move(leaveFn);
  }
  void secondsLeft(int seconds) override { told.push_back(std::to_string(seconds)); }
  void close() override { told.push_back("close"); }
  std::vector<std::string> told;
  std::function<void()> leave;
};

class ExtensionHostTest : public testing::Test {
 protected:
  ExtensionHostTest() {
    host_ = std::make_unique<ExtensionHost>(timers_);
    host_->standIn("zvn.game.ane", kCodes);
    host_->setAdvertLook(look_);
    ext_ = host_->open("zvn.game.ane");
    if (ext_) ext_->onStatus([this](const NativeStatus& s) { heard_.push_back(s.code); });
  }
  // In kCodes, 3 starts the rewarded advert, 7 gives consent and 8 starts the login.
  void manage(int id, const std::string& key = "1") { ext_->call("data_manage", {id, key}); }
  // Runs the clock on to `until` in steps of a frame, as the game loop does.
  void runTo(double until) {
    // The last step is cut to land exactly on `until`, so a timer due at 15000 fires in
    // runTo(15000) and not a frame later.
    for (double t = timers_.now(); t < until;) timers_.fire(t = std::min(until, t + 1000.0 / 60));
  }

  // Declared before host_ and so destroyed after it, since the host works on these timers and
  // clears its own when it closes.
  Timers timers_;
  std::shared_ptr<FakeLook> look_ = std::make_shared<FakeLook>();
  std::unique_ptr<ExtensionHost> host_;
  ExtensionContext* ext_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(ExtensionHostTest, OnlyAnExtensionWithAStandInOpens) {
  ASSERT_TRUE(ext_);
  EXPECT_EQ(host_->open("zvn.game.ane", ""), ext_);
  EXPECT_FALSE(host_->open("other.extension"));
  EXPECT_FALSE(host_->open(""));
}

// The login is due at 500 and the advert at 1000, so both are queued before anything is delivered.
TEST_F(ExtensionHostTest, StatusEventsWaitForDeliveryAndKeepTheirOrder) {
  host_->settings().loginSeconds = 0.5;
  host_->settings().videoSeconds = 1;
  manage(3);
  manage(8, "666");
  timers_.fire(500);
  timers_.fire(1000);
  EXPECT_TRUE(heard_.empty());
  EXPECT_EQ(host_->queued(), 2u);

  // Events caused while delivering wait for the next delivery.
  ext_->onStatus([this](const NativeStatus& s) {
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

// Opening logs two entries, then the ten seconds from 14 down to 5 add one each, although the
// clock ticks about sixty times a second.
TEST_F(ExtensionHostTest, TheRewardedAdvertShowsItsSecondsAndCompletesAfterItsLength) {
  manage(3);
  EXPECT_TRUE(host_->advertShowing());
  EXPECT_EQ(look_->told, (std::vector<std::string>{"open 15", "15"}));
  runTo(10000);
  EXPECT_EQ(look_->told.back(), "5");
  EXPECT_EQ(look_->told.size(), 2u + 10u) << "each second once";
  runTo(14990);
  host_->deliver();
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(host_->advertShowing());

  runTo(15000);
  host_->deliver();
  EXPECT_EQ(heard_, std::vector<std::string>{"ad_video_completed"});
  EXPECT_EQ(look_->told.back(), "close");
  EXPECT_FALSE(host_->advertShowing());
  EXPECT_EQ(timers_.size(), 0u);
}

TEST_F(ExtensionHostTest, LeavingThroughTheLookClosesTheAdvertOnce) {
  manage(3);
  manage(3);  // ignored while one runs
  manage(5);  // an interstitial: there is none to show
  EXPECT_EQ(std::count(look_->told.begin(), look_->told.end(), "open 15"), 1);
  // Copied, because the next open() overwrites look_->leave.
  auto leaveFirst = look_->leave;
  timers_.fire(4000);
  leaveFirst();
  EXPECT_FALSE(host_->advertShowing());
  EXPECT_EQ(look_->told.back(), "close");
  leaveFirst();  // after the close: nothing
  manage(3);
  leaveFirst();  // an earlier advert's leave does not end the next one
  EXPECT_TRUE(host_->advertShowing());
  // The second advert began at 4000 and is due at 19000; one jump past that completes it once.
  timers_.fire(30000);
  host_->deliver();
  EXPECT_EQ(heard_, (std::vector<std::string>{"ad_video_close", "ad_video_completed"}));
}

// The advert's length and its completion code do not depend on a look being set.
TEST_F(ExtensionHostTest, WithoutALookTheAdvertRunsUnseen) {
  host_->setAdvertLook(nullptr);
  manage(3);
  EXPECT_TRUE(host_->advertShowing());
  timers_.fire(15000);
  host_->deliver();
  EXPECT_EQ(heard_, std::vector<std::string>{"ad_video_completed"});
  EXPECT_TRUE(look_->told.empty());
}

// An answer counts only while an advert is running; with none started, or after the interstitial
// id 5, answerAdvert() returns false and neither the look nor the listener hears anything.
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
      {5, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "advert " << c.advert << " completed " << c.completed);
    // One host serves all the cases, so both logs start empty each time.
    heard_.clear();
    look_->told.clear();
    if (c.advert) manage(c.advert);
    EXPECT_EQ(host_->answerAdvert(c.completed), c.answered);
    EXPECT_FALSE(host_->advertShowing());
    EXPECT_EQ(look_->told.empty() ? "" : look_->told.back(), c.answered ? "close" : "");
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
  // An unknown id, an unknown function, a missing argument and one of the wrong type must all pass
  // without starting an advert.
  manage(99);
  ext_->call("unknown_call", {3});
  ext_->call("data_manage", {});
  ext_->call("data_manage", {std::string("x")});
  EXPECT_FALSE(host_->advertShowing());

  manage(8, "666");
  // The login takes 1.5 seconds unless the settings say otherwise, so 1499 is the last moment
  // without an answer.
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
  EXPECT_EQ(look_->told.back(), "close");
  EXPECT_EQ(timers_.size(), 0u);
  // Any timer left behind would now call into the destroyed host.
  timers_.fire(60000);
}

}  // namespace
}  // namespace pf
