/*
 * Exercises the path between the game and the platform side. A request such as
 * AdDispatchEvent::showVideo goes to the native bridge first, then to the platform channel and
 * last to the event bus, while a status code from the native side takes only the last two steps.
 * Two recorders write to one log, so a comparison of that vector checks the order across all three
 * stations. The later cases replace the recording bridge with the real one and the desktop
 * extension, then cover store profiles and the choice of language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/core/DataProxy.h"
#include "framework/core/EventCore.h"
#include "framework/media/MusicPlay.h"
#include "framework/mobile/AdDispatchEvent.h"
#include "framework/mobile/AdEvents.h"
#include "framework/mobile/MenuExit.h"
#include "framework/mobile/MobileInterface.h"
#include "framework/mobile/PlatformAttribute.h"
#include "framework/mobile/ZVNCallJava.h"
#include "framework/openPlatform/APIMobile.h"
#include "framework/openPlatform/OpenPlatformInterface.h"
#include "platform/assets/MessageCatalogue.h"
#include "platform/native/DesktopExtension.h"
#include "platform/native/ExtensionHost.h"

namespace {

// PlatformLog hears only the names in this list. A new event has to be added here, or the tests
// that expect an empty or exact log would pass without noticing it.
const std::vector<std::string> kAllNames = {"show_video_ad", "show_chaping",       "user_privacy",
                                            "show_score_wall", "show_top",        "ad_video_completed",
                                            "ad_video_close", "on_login_finish", "exit_game"};

// Records, in one log, what reaches the platform channel ("channel:"), the bus ("bus:") and the
// bridge's native calls ("call:").
class PlatformLog : public EventCore {
 public:
  // Each name is subscribed twice, once on the bus and once on the channel, so one post gives two
  // entries, such as "channel:show_top" and "bus:show_top". The lambda captures this, so the
  // subscriptions must not be used once the object is gone.
  explicit PlatformLog(std::vector<std::string>& log) : log_(log) {
    for (const std::string& name : kAllNames) {
      addEventListener(name);
      channel_.push_back(MobileInterface::myDataProxy().subscribe(
          name, [this](const ProxyEvent& e) { log_.push_back("channel:" + e.type); }));
    }
  }
  void onEvnet(const std::string& type) override { log_.push_back("bus:" + type); }

 private:
  std::vector<std::string>& log_;
  std::vector<pf::Connection> channel_;
};

// The real bridge with its native calls written to the log instead of the extension.
class RecordingBridge : public ZVNCallJava {
 public:
  explicit RecordingBridge(std::vector<std::string>& log) : log_(log) {}
  // Replaces just the last step, the call into the extension; the rest of the bridge runs as it
  // is. callANE("data_manage", 3, "1") is logged as "call:data_manage 3 1".
  void callANE(const std::string& name, int id, const std::string& key) override {
    log_.push_back("call:" + name + " " + std::to_string(id) + " " + key);
  }

 private:
  std::vector<std::string>& log_;
};

class PlatformRequests : public FrameworkTest {
 protected:
  // Requests are static functions that find the bridge through the shared state, so it has to be
  // installed there before the first request. It writes to the fixture's log, and the pointer is
  // returned for tests that play the native side with onStatus.
  std::shared_ptr<RecordingBridge> recordingBridge() {
    auto bridge = std::make_shared<RecordingBridge>(log);
    MobileInterface::state().myZVNCallJava = bridge;
    return bridge;
  }
  std::vector<std::string> log;
};

TEST_F(PlatformRequests, EachRequestReachesTheBridgeFirstThenTheBus) {
  recordingBridge();
  PlatformLog listener(log);
  // Three requests go through all stations. The score wall and the leaderboard make no native
  // call, and the login makes a native call but posts nothing.
  const std::vector<std::tuple<std::function<void()>, std::vector<std::string>>> cases = {
      {AdDispatchEvent::showVideo, {"call:data_manage 3 1", "channel:show_video_ad", "bus:show_video_ad"}},
      {AdDispatchEvent::showChaPing, {"call:data_manage 5 1", "channel:show_chaping", "bus:show_chaping"}},
      {AdDispatchEvent::onUserPrivacy, {"call:data_manage 7 1", "channel:user_privacy", "bus:user_privacy"}},
      {AdDispatchEvent::showScoreWall, {"channel:show_score_wall", "bus:show_score_wall"}},
      {AdDispatchEvent::showTop, {"channel:show_top", "bus:show_top"}},
      {AdDispatchEvent::addTaptapLogin, {"call:data_manage 8 666"}},
  };
  for (const auto& [request, expected] : cases) {
    log.clear();
    request();
    EXPECT_EQ(log, expected);
  }
}

TEST_F(PlatformRequests, ARequestWithItsSwitchOffPostsNothing) {
  recordingBridge();
  PlatformLog listener(log);
  // Pairs each request with the address of the switch that guards it. The loop turns off one
  // switch at a time and puts it back, so no case is silenced by the switch of another.
  const std::vector<std::tuple<bool*, std::function<void()>>> gated = {
      {&MobileInterface::state().isShowVideo, AdDispatchEvent::showVideo},
      {&MobileInterface::state().isShowAd, AdDispatchEvent::showChaPing},
      {&MobileInterface::state().isShowScoreWall, AdDispatchEvent::showScoreWall},
  };
  for (const auto& [flag, request] : gated) {
    *flag = false;
    request();
    *flag = true;
  }
  // log.front() is evaluated only when the check fails, and then the log has at least one entry.
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(PlatformRequests, AStatusCodeGoesToTheChannelThenTheBusAndIsNeverTakenForARequest) {
  auto bridge = recordingBridge();
  PlatformLog listener(log);
  // Two of these codes are also names of requests. The exact comparison would show a "call:" entry
  // if the bridge took its own forwarded code for a new request and called the native side again.
  for (const std::string code : {"ad_video_completed", "show_video_ad", "user_privacy"}) {
    log.clear();
    bridge->onStatus(code);
    EXPECT_EQ(log, (std::vector<std::string>{"channel:" + code, "bus:" + code})) << code;
  }
}

TEST_F(PlatformRequests, AnExitCodeFromTheNativeSideQuitsWithoutMuting) {
  auto bridge = recordingBridge();
  // Not used by name again; it only has to be alive when the code arrives.
  MenuExit menu;
  MusicPlay& play = MusicPlay::instance();
  // Two different values, so that muting either volume, or mixing them up, would be seen in the
  // checks below.
  play.backGroundMusicVolumeNum = 0.4;
  play.effectMusicVolumeNum = 0.6;
  bridge->onStatus("exit_game");
  EXPECT_TRUE(pf::Runtime::get().quitRequested());
  EXPECT_DOUBLE_EQ(play.backGroundMusicVolumeNum, 0.4);
  EXPECT_DOUBLE_EQ(play.effectMusicVolumeNum, 0.6);
}

TEST_F(PlatformRequests, WithoutABridgeRequestsStillReachTheBusAndDirectCallsDoNothing) {
  PlatformLog listener(log);
  // This call and the next leave nothing in the log. Only showVideo adds entries, and without a
  // bridge its "call:" line is absent.
  AdDispatchEvent::addTaptapLogin();
  MobileInterface::callANE("data_manage", 3);
  AdDispatchEvent::showVideo();
  EXPECT_EQ(log, (std::vector<std::string>{"channel:show_video_ad", "bus:show_video_ad"}));
}

// The whole round trip through the desktop extension: the advert is on screen by the time the
// bus hears the request, and its answer arrives between frames, channel first.
TEST_F(PlatformRequests, TheBridgeDrivesTheExtensionAndForwardsItsAnswers) {
  // Nothing is put into the shared state by hand here: after make() and init() the static requests
  // already reach this bridge.
  auto bridge = ZVNCallJava::make();
  bridge->init();
  pf::ExtensionHost& host = pf::Runtime::get().extensions();
  // open() has to hand back the extension that init() set up, as the arguments checked below were
  // passed during init(). The cast gives null for another kind of extension, hence the ASSERT
  // before it is used.
  auto* desktop = dynamic_cast<pf::DesktopExtension*>(host.open(CallJava::EXTENSION_ID));
  ASSERT_TRUE(desktop);
  ASSERT_EQ(desktop->initArgs().size(), 5u);
  EXPECT_EQ(std::get<bool>(desktop->initArgs()[4]), true);

  PlatformLog listener(log);
  bool showingWhenBusHeard = false;
  struct Watch : EventCore {
    std::function<void()> fn;
    void onEvnet(const std::string&) override { fn(); }
  } watch;
  // Set before the subscription, because calling an empty std::function throws.
  watch.fn = [&] { showingWhenBusHeard = host.advertShowing(); };
  watch.addEventListener(AdEvents::SHOW_VIDEO_AD);
  AdDispatchEvent::showVideo();
  EXPECT_TRUE(showingWhenBusHeard);

  AdDispatchEvent::onUserPrivacy();
  EXPECT_TRUE(desktop->consentGiven());
  AdDispatchEvent::addTaptapLogin();
  EXPECT_EQ(desktop->loginsStarted(), 1);

  log.clear();
  // The answer is only queued by this call. The log stays empty until runFrame() delivers it, so
  // game code is not entered from within the host's call.
  ASSERT_TRUE(host.answerAdvert(true));
  EXPECT_TRUE(log.empty());
  pf::Runtime::get().runFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"channel:ad_video_completed", "bus:ad_video_completed"}));
}

TEST_F(PlatformRequests, ABridgeOutlivingItsRuntimeCallsNothing) {
  auto bridge = ZVNCallJava::make();
  bridge->init();
  ASSERT_TRUE(bridge->mySDK->isOpen());
  // The bridge is still held by the test while its runtime goes away. Its handle then reports
  // closed, and the two requests below must neither crash nor reach the extensions of the new
  // runtime.
  pf::Runtime::reset();
  EXPECT_FALSE(bridge->mySDK->isOpen());
  AdDispatchEvent::showVideo();
  AdDispatchEvent::addTaptapLogin();
  EXPECT_FALSE(pf::Runtime::get().extensions().advertShowing());
}

TEST_F(PlatformRequests, TheOpenPlatformRoutesLeaderboardAndGameList) {
  // The API has to be registered before the calls below, which it turns into posts on the channel
  // and the bus.
  OpenPlatformInterface::addAPI<APIMobile>();
  PlatformLog listener(log);
  OpenPlatformInterface::showTop();
  // With this author set, showGameList() ends up as the score wall event.
  OpenPlatformInterface::state().platformAuthor = OpenPlatformInterface::Z_V_N;
  OpenPlatformInterface::showGameList();
  EXPECT_EQ(log, (std::vector<std::string>{"channel:show_top", "bus:show_top", "channel:show_score_wall",
                                           "bus:show_score_wall"}));
}

TEST_F(PlatformRequests, StoreProfilesSetOnlyTheirOwnValues) {
  struct Case {
    std::string name, store, platform;
    bool realName;
  };
  // The profile name is not always the stored value: "vivo" stores "vivo_com". A trailing 1 marks
  // the variant with isRealName set, so "tap_tap1" and "tap_tap" differ in that flag alone.
  const std::vector<Case> cases = {
      {"app_store1", "app_store", "ios", true},   {"app_store", "app_store", "ios", false},
      {"app_store_buy", "app_store", "and", false}, {"tap_tap1", "tap_tap", "and", true},
      {"tap_tap", "tap_tap", "and", false},       {"google_play", "google_pay", "and", false},
      {"xiaomi", "xiaomiCOM", "and", false},      {"vivo", "vivo_com", "and", false},
      {"3839", "open_3839", "and", false},        {"4399", "4399apiNET", "and", false},
      {"qq", "qq_q", "and", false},               {"qq_app_store", "app_store", "and", false},
      {"ghzs", "ghzs_com", "and", false},
  };
  for (const Case& c : cases) {
    // Both states are cleared for each case because a profile leaves alone what it does not set.
    // The flag from "tap_tap1" would otherwise still be on when "tap_tap" is checked.
    MobileInterface::state() = {};
    PlatformAttribute::reset();
    EXPECT_TRUE(PlatformAttribute::applyProfile(c.name)) << c.name;
    EXPECT_EQ(MobileInterface::state().store, c.store) << c.name;
    EXPECT_EQ(MobileInterface::state().platform, c.platform) << c.name;
    EXPECT_EQ(PlatformAttribute::isIOS(), c.platform == "ios") << c.name;
    EXPECT_EQ(PlatformAttribute::state().isRealName, c.realName) << c.name;
  }

  // A later profile keeps what it does not set.
  PlatformAttribute::onTapTap(1);
  // onTapTap(1) has turned isRealName on, and this profile does not touch it.
  PlatformAttribute::onXiaoMi();
  EXPECT_TRUE(PlatformAttribute::state().isRealName);

  MobileInterface::state() = {};
  // An unknown or empty name is refused and leaves the store at its default.
  EXPECT_FALSE(PlatformAttribute::applyProfile("steam"));
  EXPECT_FALSE(PlatformAttribute::applyProfile(""));
  EXPECT_EQ(MobileInterface::state().store, "pc");
}

TEST_F(PlatformRequests, TheLanguageComesFromItsCodeOrFromTheLocale) {
  const std::vector<std::string> languages = PlatformAttribute::languages();
  EXPECT_EQ(languages.front(), "CN") << "the game's own texts come first";
  EXPECT_NE(std::find(languages.begin(), languages.end(), "EN"), languages.end()) << "po/en.po";
  // Letter case does not matter on input; the state keeps "EN" while the catalogue uses "en".
  EXPECT_TRUE(PlatformAttribute::setLanguage("en"));
  EXPECT_EQ(PlatformAttribute::state().language, "EN");
  EXPECT_EQ(pf::MessageCatalogue::language(), "en");
  EXPECT_FALSE(PlatformAttribute::setLanguage("FR"));
  EXPECT_FALSE(PlatformAttribute::setLanguage(""));
  EXPECT_EQ(PlatformAttribute::state().language, "EN") << "an unknown code changes nothing";
  EXPECT_TRUE(PlatformAttribute::setLanguage("cn"));
  EXPECT_EQ(PlatformAttribute::state().language, "CN");
  EXPECT_EQ(pf::MessageCatalogue::language(), "") << "Chinese needs no catalogue";
  // Leaving the argument out is not the same as passing an empty code: that was refused above,
  // while this call picks a language itself and moves from CN to EN.
  PlatformAttribute::setLanguage();
  EXPECT_EQ(PlatformAttribute::state().language, "EN");
  PlatformAttribute::reset();
  EXPECT_EQ(pf::MessageCatalogue::language(), "");

  struct Case {
    const char* locale;
    const char* language;
  };
  // Only the language part counts, so region, encoding and modifier are ignored:
  // "zh_HK.Big5@stroke" gives CN. Whatever is not Chinese falls back to EN, including French and
  // an empty locale.
  for (const Case& c : {Case{"en_US", "EN"}, Case{"en_GB.UTF-8", "EN"}, Case{"en", "EN"}, Case{"zh_CN", "CN"},
                        Case{"zh_TW", "CN"}, Case{"zh", "CN"}, Case{"zh_HK.Big5@stroke", "CN"},
                        Case{"fr_FR", "EN"}, Case{"de_DE.UTF-8", "EN"}, Case{"", "EN"}}) {
    EXPECT_EQ(PlatformAttribute::languageOfLocale(c.locale), c.language) << c.locale;
  }
}

}  // namespace
