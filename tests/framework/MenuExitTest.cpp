/*
 * Checks how application keys and bus events lead to quitting, muting or restoring the sound, and
 * which addresses reach the browser. Key events go through the application queue and need a frame
 * to arrive, while bus events act at once. The background music volume serves as the measure of
 * muting, with 0 meaning off.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FrameworkFixture.h"
#include "framework/core/EventCore.h"
#include "framework/media/MusicPlay.h"
#include "framework/mobile/MenuExit.h"
#include "framework/mobile/SendURL.h"
#include "platform/app/AppEvents.h"

namespace {

// Posting only queues the event; the frame after it delivers it to the menu.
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
      {"back", [] { key(pf::AppEvent::Back); }, false, false},  // the game's own
      {"menu", [] { key(pf::AppEvent::Menu); }, false, false},
      {"home", [] { key(pf::AppEvent::Home); }, false, true},
      {"deactivate", [] { key(pf::AppEvent::Deactivate); }, false, true},
      {"exit_game", [] { EventCore::instance().sendEvent("exit_game"); }, true, false},
      {"kick_exit_game", [] { EventCore::instance().sendEvent("kick_exit_game"); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed in each round, or a quit request or a muted volume from one case
    // would carry over into the next. The menu is built afterwards, so it listens to the fresh
    // runtime and bus.
    FrameworkReset::resetAll();
    pf::Runtime::reset();
    MenuExit menu;
    c.act();
    EXPECT_EQ(pf::Runtime::get().quitRequested(), c.quits);
    EXPECT_EQ(volume() == 0, c.muted);
  }
}

TEST_F(MenuExitTest, ActivationRestoresTheSoundAfterTheHomeKey) {
  MenuExit menu;
  // Read before muting, because the volume to be restored is whatever was set at that time, not a
  // fixed number.
  const double before = volume();
  key(pf::AppEvent::Home);
  EXPECT_EQ(volume(), 0);
  key(pf::AppEvent::Activate);
  EXPECT_EQ(volume(), before);
  EXPECT_FALSE(pf::Runtime::get().quitRequested());
}

TEST_F(MenuExitTest, SendURLOpensOnlyWebAddressesInTheBrowser) {
  std::vector<std::string> opened;
  // Replaces the real browser, so the test only collects the addresses that get through.
  pf::Runtime::get().app().setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  SendURL::openURL("https://pairfall.example/privacy");
  SendURL::openURL("file:///etc/passwd");
  EXPECT_EQ(opened, std::vector<std::string>{"https://pairfall.example/privacy"});
}

}  // namespace
