/*
 * Checks how events, web addresses, dates and keys pass through the application object. Listeners
 * append a word to a vector, so one comparison shows both who ran and in what order. Addresses go
 * to a recording callback in one test and to the default opener in another, which starts a real
 * process and so changes PATH for a while. The key mapping is a free function and is tested
 * without an object.
 */
#include "platform/app/AppEvents.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace pf {
namespace {

TEST(AppEvents, QueuedEventsReachListenersOnlyInPumpInOrder) {
  AppEvents app;
  std::vector<std::string> heard;
  app.on(AppEvent::Back, [&] { heard.push_back("back"); });
  app.on(AppEvent::Deactivate, [&] { heard.push_back("deactivate"); });
  app.on(AppEvent::Activate, [&] { heard.push_back("activate"); });
  app.on(AppEvent::Back, [&] { heard.push_back("back2"); });

  app.post(AppEvent::Deactivate);
  app.post(AppEvent::Back);
  app.post(AppEvent::Menu);  // nobody listens
  app.post(AppEvent::Activate);
  // Posting only fills the queue; no listener has run yet.
  EXPECT_TRUE(heard.empty());
  app.pump();
  // Events come in the order posted, and the two Back listeners in the order they were added. Menu
  // leaves no trace.
  EXPECT_EQ(heard, (std::vector<std::string>{"deactivate", "back", "back2", "activate"}));
  heard.clear();
  app.pump();
  EXPECT_TRUE(heard.empty());
}

TEST(AppEvents, ChangesMadeDuringPumpAreSafe) {
  AppEvents app;
  std::vector<std::string> heard;
  // Declared before the first listener because that one captures it by reference; the real id is
  // stored only when the second listener is added.
  ListenerId second = 0;
  app.on(AppEvent::Home, [&] {
    heard.push_back("first");
    app.off(second);                 // removed before its turn: not called
    app.on(AppEvent::Home, [&] { heard.push_back("added"); });  // hears the next pump
    app.post(AppEvent::Home);        // delivered by the next pump, not this one
  });
  second = app.on(AppEvent::Home, [&] { heard.push_back("second"); });
  ListenerId self = 0;
  // This listener removes itself while it runs, so the second Quit in the queue finds nobody.
  self = app.on(AppEvent::Quit, [&] {
    heard.push_back("quit");
    app.off(self);
  });

  app.post(AppEvent::Home);
  app.post(AppEvent::Quit);
  app.post(AppEvent::Quit);
  app.pump();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "quit"}));
  // The one event left is the Home that the first listener posted during the pump.
  EXPECT_EQ(app.queued(), 1u);
  heard.clear();
  app.pump();
  // The first listener runs again and adds another "added", but that one has to wait too, so the
  // word appears once.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST(AppEvents, OnlyWebAddressesAreOpened) {
  AppEvents app;
  std::vector<std::string> opened;
  app.setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  };
  // Shell characters such as $( ) pass, and the scheme may be in capitals. Blanks, control
  // characters, other schemes and an empty host are refused.
  const Case cases[] = {
      {"https://example.org/privacy.html", true},
      {"HTTP://Example.org/a?b=1&c=$(x)", true},
      {"http://x", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"http://x y", false},
      {"http://x\ty", false},
      {"http://x\ny", false},
      {"-x", false},
      {"--help https://a", false},
      {"https://", false},
      {"https:///path", false},
      {"ftp://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    EXPECT_EQ(app.openUrl(c.url), c.opens);
    // The count shows that a refused address does not reach the opener at all.
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
}

// The default opener runs the first `xdg-open` on PATH with the address as its one argument,
// never through a shell: a fake one records what it was given.
TEST(AppEvents, DefaultOpenerPassesTheAddressUntouched) {
  const auto dir = std::filesystem::temp_directory_path() / ("pf-app-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto argsFile = dir / "args";
  {
    std::ofstream fake(dir / "xdg-open");
    // The arguments are written under a .tmp name and then moved, so the waiting loop below cannot
    // find a half-written file.
    fake << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << argsFile.string() << ".tmp'\n"
         << "mv '" << argsFile.string() << ".tmp' '" << argsFile.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The folder goes in front of the old PATH, so the fake is found before an installed xdg-open.
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  // A shell would run the touch commands and create the two files. ${IFS} stands in for the blank,
  // which openUrl would refuse.
  const std::string url = "https://a/$(touch${IFS}" + (dir / "pwned").string() + ")`touch${IFS}" +
                          (dir / "pwned2").string() + "`;touch%20x|y&z'\"";
  AppEvents app;
  EXPECT_TRUE(app.openUrl(url));
  EXPECT_FALSE(app.openUrl("file:///bin/sh"));
  setenv("PATH", oldPath.c_str(), 1);

  // The fake runs as a process of its own, so wait for its file, at most 500 times 10 ms, about 5
  // seconds.
  for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(argsFile);
  const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fake prints one line for each argument, so a split address would show as more lines.
  EXPECT_EQ(args, url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
  std::filesystem::remove_all(dir);
}

TEST(AppEvents, TodayIsTheDevicesDateUnlessSet) {
  AppEvents app;
  const CalendarDate now = app.today();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12 && now.day >= 1 && now.day <= 31);
  app.setToday({2031, 2, 28});
  EXPECT_EQ(app.today().year, 2031);
  EXPECT_EQ(app.today().month, 2);
  EXPECT_EQ(app.today().day, 28);
}

TEST(AppEvents, KeysThatStandForNotifications) {
  EXPECT_EQ(appEventForKey(SDLK_ESCAPE), AppEvent::Back);
  EXPECT_EQ(appEventForKey(SDLK_AC_BACK), AppEvent::Back);
  EXPECT_EQ(appEventForKey(SDLK_MENU), AppEvent::Menu);
  EXPECT_EQ(appEventForKey(SDLK_F1), AppEvent::Help);
  EXPECT_EQ(appEventForKey(SDLK_q, KMOD_LCTRL), AppEvent::Quit);
  // Either Ctrl key will do, and Shift held with it changes nothing.
  EXPECT_EQ(appEventForKey(SDLK_q, KMOD_RCTRL | KMOD_SHIFT), AppEvent::Quit);
  EXPECT_FALSE(appEventForKey(SDLK_q));
  EXPECT_FALSE(appEventForKey(SDLK_a, KMOD_LCTRL));
  EXPECT_FALSE(appEventForKey(SDLK_F2));
}

}  // namespace
}  // namespace pf
