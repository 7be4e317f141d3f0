#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Image.h"
#include "platform/runtime/DemoScene.h"
#include "platform/runtime/MessageScene.h"
#include "support/Process.h"

// The program in a real window on a private X server, clicked with a real pointer.
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
  return false;
}

// Starts a program; `fd3` (when not -1) becomes its descriptor 3.
pid_t spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env = {}, int fd3 = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    if (fd3 >= 0 && fd3 != 3) dup2(fd3, 3);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  return pid;
}

// Runs a command to its end and returns what it printed; empty when it failed.
std::string capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  return pclose(p) == 0 ? out : std::string();
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Retries `probe` for up to ten seconds: how long a machine takes to start a window is not
// what this test is about.
template <class F>
bool eventually(F probe) {
  for (int i = 0; i < 100; ++i) {
    if (probe()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool near(std::uint32_t argb, std::uint32_t rgb) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 8) return false;
  return true;
}

// Where a window's inside is on the screen.
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import", "xwininfo", "xprop", "openbox"})
      if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string pattern = (fs::temp_directory_path() / "pairfall-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    startServer("600x1000");
  }

  void TearDown() override {
    stop(game_);
    stop(windowManager_);
    stop(xvfb_);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // A private X server with one screen of `size` (WIDTHxHEIGHT) and no window manager.
  void startServer(const std::string& size) {
    stop(windowManager_);
    stop(xvfb_);
    windowManager_ = xvfb_ = -1;
    // Xvfb picks a free display number itself and writes it to descriptor 3.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp"}, {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
  }

  // Fullscreen is the desktop's to grant: a window manager does it, as on any desktop.
  void startWindowManager() {
    // Its notes about a missing menu are of no interest here.
    windowManager_ = spawn({"sh", "-c", "exec openbox --sm-disable 2>/dev/null"}, {{"DISPLAY", display_}});
    ASSERT_TRUE(eventually([&] { return x("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; }))
        << "openbox did not start";
  }

  std::string x(const std::string& command) { return capture("DISPLAY=" + display_ + " " + command + " 2>/dev/null"); }

  pf::ImagePtr screenshot() {
    std::string file = (dir_ / "screen.png").string();
    if (x("import -window root " + file).empty() && !fs::exists(file)) return nullptr;
    auto image = pf::Image::load(file);
    fs::remove(file);
    return image;
  }

  // Starts the program with `args` and the test's data folder; returns its window once shown.
  std::string startGame(std::vector<std::string> args = {}) {
    // The X and GL libraries that SDL loads for a window are unloaded at exit with memory they
    // keep for the process; the leak checker cannot tell what that memory is, so it is off for
    // these runs (the headless runs of the same program keep it on).
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string asanOptions = std::string("detect_leaks=0") + (asan && *asan ? std::string(":") + asan : "");
    std::vector<std::string> argv = {PAIRFALL_BINARY, "--data-dir", (dir_ / "data").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    game_ = spawn(argv, {{"DISPLAY", display_}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", asanOptions}});
    std::string id;
    eventually([&] {
      id = x("xdotool search --onlyvisible --name '^Pairfall$'");
      return !id.empty();
    });
    return id.substr(0, id.find('\n'));
  }

  // Closes the window, as its close button does; the program must end normally.
  void endGame() {
    kill(game_, SIGTERM);
    int raw = 0;
    ASSERT_TRUE(eventually([&] { return waitpid(game_, &raw, WNOHANG) == game_; }));
    game_ = -1;
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  }

  Geometry geometry(const std::string& id) {
    std::map<std::string, int> v;
    std::stringstream info(x("xwininfo -id " + id));
    for (std::string line; std::getline(info, line);)
      if (auto colon = line.find(':'); colon != std::string::npos)
        v[line.substr(line.find_first_not_of(' '), colon - line.find_first_not_of(' '))] = std::atoi(line.c_str() + colon + 1);
    return {v["Absolute upper-left X"], v["Absolute upper-left Y"], v["Width"], v["Height"]};
  }

  // Where a stage point lies on the screen: the stage is fitted in the window, centred, with
  // black bars around it.
  std::function<std::pair<int, int>(double, double)> stageToScreen(const std::string& id) {
    const Geometry g = geometry(id);
    EXPECT_GT(g.width, 0);
    const double scale = std::min(g.width / 480.0, g.height / 960.0);
    return [g, scale](double sx, double sy) {
      return std::pair<int, int>{int(g.x + (g.width - 480 * scale) / 2 + sx * scale),
                                 int(g.y + (g.height - 960 * scale) / 2 + sy * scale)};
    };
  }

  // Clicks there with the real pointer.
  bool click(std::pair<int, int> at) {
    return !x("xdotool mousemove --sync " + std::to_string(at.first) + " " + std::to_string(at.second) +
              " click 1 && echo done")
                .empty();
  }

  // Waits for the window to settle at `want`; returns where it is.
  Geometry settlesAt(const std::string& id, const Geometry& want) {
    Geometry seen;
    eventually([&] { return (seen = geometry(id)) == want; });
    return seen;
  }

  fs::path dir_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t windowManager_ = -1;
  pid_t game_ = -1;
};

TEST_F(WindowTest, ClickingTheButtonChangesThePicture) {
  std::string id = startGame({"--demo"});
  ASSERT_FALSE(id.empty()) << "no window appeared";

  auto toScreen = stageToScreen(id);
  // A point on the button's face, clear of its label.
  auto [faceX, faceY] = toScreen(pf::DemoScene::kButtonX + 20, pf::DemoScene::kButtonY + 10);
  auto faceIs = [&](std::uint32_t colour, std::uint32_t& seen) {
    auto shot = screenshot();
    seen = shot ? shot->pixel(faceX, faceY) : 0;
    return shot && near(seen, colour);
  };

  std::uint32_t seen = 0;
  ASSERT_TRUE(eventually([&] { return faceIs(pf::DemoScene::kPalette[0], seen); }))
      << "the button never showed; pixel " << std::hex << seen;

  ASSERT_TRUE(click(toScreen(pf::DemoScene::kButtonX + pf::DemoScene::kButtonW / 2,
                             pf::DemoScene::kButtonY + pf::DemoScene::kButtonH / 2)));
  EXPECT_TRUE(eventually([&] { return faceIs(pf::DemoScene::kPalette[1], seen); }))
      << "the click did not change the button; pixel " << std::hex << seen;

  endGame();
}

TEST_F(WindowTest, GameWindowHasItsIconASmallestSizeAndGoesFullscreen) {
  startWindowManager();
  std::string id = startGame();
  ASSERT_FALSE(id.empty()) << "no window appeared";
  EXPECT_NE(x("xprop -id " + id + " WM_NORMAL_HINTS").find("minimum size: 240 by 480"), std::string::npos);
  EXPECT_NE(x("xprop -id " + id + " _NET_WM_ICON").find("Icon (128 x 128)"), std::string::npos);

  const Geometry windowed = geometry(id);
  const Geometry screen{0, 0, 600, 1000};
  x("xdotool windowactivate --sync " + id + " key F11");
  EXPECT_EQ(settlesAt(id, screen), screen);
  // The stage keeps its shape: 500 × 960 in the middle, black bars left and right.
  std::uint32_t bar = 1, middle = 0;
  eventually([&] {
    auto shot = screenshot();
    if (!shot) return false;
    bar = shot->pixel(20, 500) & 0xFFFFFF;
    middle = shot->pixel(300, 500) & 0xFFFFFF;
    return bar == 0 && middle != 0;
  });
  EXPECT_EQ(bar, 0u);
  EXPECT_NE(middle, 0u);

  x("xdotool key alt+Return");
  EXPECT_EQ(settlesAt(id, windowed), windowed);
  endGame();
}

TEST_F(WindowTest, GameWindowComesBackAsItWasLeft) {
  startWindowManager();
  std::string id = startGame();
  ASSERT_FALSE(id.empty()) << "no window appeared";
  x("xdotool windowsize --sync " + id + " 300 700 windowmove --sync " + id + " 40 30");
  Geometry moved;
  eventually([&] {
    moved = geometry(id);
    return moved.width == 300 && moved.height == 700;
  });
  endGame();

  id = startGame();
  EXPECT_EQ(settlesAt(id, moved), moved);
  x("xdotool windowactivate --sync " + id + " key F11");
  const Geometry screen{0, 0, 600, 1000};
  EXPECT_EQ(settlesAt(id, screen), screen);
  endGame();

  // Back fullscreen, and leaving fullscreen goes back to where it was before.
  id = startGame();
  EXPECT_EQ(settlesAt(id, screen), screen);
  x("xdotool windowactivate --sync " + id + " key F11");
  EXPECT_EQ(settlesAt(id, moved), moved);
  endGame();
}

TEST_F(WindowTest, GameWindowLeftOnAScreenThatIsGoneComesBackOnTheScreenThereIs) {
  startServer("1400x1000");
  std::string id = startGame();
  ASSERT_FALSE(id.empty()) << "no window appeared";
  x("xdotool windowsize --sync " + id + " 300 600 windowmove --sync " + id + " 900 100");
  const Geometry right{900, 100, 300, 600};
  ASSERT_EQ(settlesAt(id, right), right);
  endGame();

  startServer("600x1000");
  id = startGame();
  const Geometry centred{150, 200, 300, 600};
  EXPECT_EQ(settlesAt(id, centred), centred);
  endGame();
}

// A second copy on a data folder that one copy is using says so in its window and stops once
// the player has read it; it never starts the game.
TEST_F(WindowTest, ASecondCopyOnTheSameDataFolderSaysSoAndStops) {
  Conversation first({"/usr/bin/env", "SDL_AUDIODRIVER=dummy", PAIRFALL_BINARY, "--headless", "--data-dir",
                      (dir_ / "data").string(), "--script", "-"});
  first.send("state");
  ASSERT_FALSE(first.readLine().empty()) << "the first copy did not start";

  const std::string id = startGame();
  ASSERT_FALSE(id.empty()) << "no window appeared";
  auto toScreen = stageToScreen(id);
  auto [faceX, faceY] = toScreen(pf::MessageScene::kButtonX + 10, pf::MessageScene::kButtonY + 10);
  std::uint32_t seen = 0;
  ASSERT_TRUE(eventually([&] {
    auto shot = screenshot();
    seen = shot ? shot->pixel(faceX, faceY) : 0;
    return shot && near(seen, 0x3FA35A);
  })) << "the message's button never showed; pixel " << std::hex << seen;

  ASSERT_TRUE(click(toScreen(pf::MessageScene::kButtonX + pf::MessageScene::kButtonW / 2,
                             pf::MessageScene::kButtonY + pf::MessageScene::kButtonH / 2)));
  int raw = 0;
  ASSERT_TRUE(eventually([&] { return waitpid(game_, &raw, WNOHANG) == game_; })) << "the button did not end it";
  game_ = -1;
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
  first.send("quit");
  EXPECT_EQ(first.finish(), 0);
}

}  // namespace
