#include <gtest/gtest.h>

#include <optional>

#include "FrameworkFixture.h"
#include "framework/core/EventCore.h"
#include "framework/media/MusicPlay.h"
#include "framework/mobile/MenuExit.h"
#include "framework/mobile/SendURL.h"
#include "platform/app/AppEvents.h"

namespace {

// Hears "exit_game" and notes the background volume at that moment.
class ExitWatcher : public EventCore {
 public:
  ExitWatcher() { addEventListener(MenuExit::EXIT_GAME); }
  void onEvnet(const std::string& type) override {
    if (type == MenuExit::EXIT_GAME) volumeAtExit = MusicPlay::instance().backGroundMusicVolumeNum;
  }
  std::optional<double> volumeAtExit;
};

void key(pf::AppEvent e) {
  pf::Runtime::get().app().post(e);
  pf::Runtime::get().runFrame();
}
double volume() { return MusicPlay::instance().backGroundMusicVolumeNum; }

using MenuExitTest = FrameworkTest;

TEST_F(MenuExitTest, KeysAndBusEventsQuitOrMuteAsTheyShould) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool quits;
    bool muted;  // the sound is off afterwards
  };
  const std::vector<Case> cases = {
      {"back", [] { key(pf::AppEvent::Back); }, true, true},
      {"menu", [] { key(pf::AppEvent::Menu); }, true, false},
      {"home", [] { key(pf::AppEvent::Home); }, false, true},
      {"deactivate", [] { key(pf::AppEvent::Deactivate); }, false, true},
      {"exit_game", [] { EventCore::instance().sendEvent("exit_game"); }, true, false},
      {"kick_exit_game", [] { EventCore::instance().sendEvent("kick_exit_game"); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameworkReset::resetAll();
    pf::Runtime::reset();
    MenuExit menu;
    c.act();
    EXPECT_EQ(pf::Runtime::get().quitRequested(), c.quits);
    EXPECT_EQ(volume() == 0, c.muted);
  }
}

TEST_F(MenuExitTest, BackKeyMutesBeforeItQuits) {
  MenuExit menu;
  ExitWatcher watcher;
  ASSERT_GT(volume(), 0);
  key(pf::AppEvent::Back);
  ASSERT_TRUE(watcher.volumeAtExit);
  EXPECT_EQ(*watcher.volumeAtExit, 0);
  EXPECT_TRUE(pf::Runtime::get().quitRequested());
}

TEST_F(MenuExitTest, ActivationRestoresTheSoundAfterTheHomeKey) {
  MenuExit menu;
  const double before = volume();
  key(pf::AppEvent::Home);
  EXPECT_EQ(volume(), 0);
  key(pf::AppEvent::Activate);
  EXPECT_EQ(volume(), before);
  EXPECT_FALSE(pf::Runtime::get().quitRequested());
}

TEST_F(MenuExitTest, SendURLOpensOnlyWebAddressesInTheBrowser) {
  std::vector<std::string> opened;
  pf::Runtime::get().app().setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  SendURL::openURL("https://pairfall.example/privacy");
  SendURL::openURL("file:///etc/passwd");
  EXPECT_EQ(opened, std::vector<std::string>{"https://pairfall.example/privacy"});
}

}  // namespace
