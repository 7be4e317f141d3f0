#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Image.h"
#include "platform/runtime/DemoScene.h"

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

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed";
    std::string pattern = (fs::temp_directory_path() / "pairfall-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;

    // Xvfb picks a free display number itself and writes it to descriptor 3.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "600x1000x24", "-nolisten", "tcp"}, {}, fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    display_ = ":" + number;
  }

  void TearDown() override {
    stop(game_);
    stop(xvfb_);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  std::string x(const std::string& command) { return capture("DISPLAY=" + display_ + " " + command + " 2>/dev/null"); }

  pf::ImagePtr screenshot() {
    std::string file = (dir_ / "screen.png").string();
    if (x("import -window root " + file).empty() && !fs::exists(file)) return nullptr;
    auto image = pf::Image::load(file);
    fs::remove(file);
    return image;
  }

  fs::path dir_;
  std::string display_;
  pid_t xvfb_ = -1;
  pid_t game_ = -1;
};

TEST_F(WindowTest, ClickingTheButtonChangesThePicture) {
  // The X and GL libraries that SDL loads for a window are unloaded at exit with memory they
  // keep for the process; the leak checker cannot tell what that memory is, so it is off for
  // this one run (the headless runs of the same program keep it on).
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string asanOptions = std::string("detect_leaks=0") + (asan && *asan ? std::string(":") + asan : "");
  game_ = spawn({PAIRFALL_BINARY, "--demo", "--data-dir", (dir_ / "data").string()},
                {{"DISPLAY", display_}, {"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", asanOptions}});

  std::string id;
  ASSERT_TRUE(eventually([&] {
    id = x("xdotool search --onlyvisible --name '^Pairfall$'");
    return !id.empty();
  })) << "no window appeared";
  id = id.substr(0, id.find('\n'));

  // Where the stage sits in the window: fitted, centred, black bars around it.
  std::map<std::string, double> geometry;
  std::stringstream shell(x("xdotool getwindowgeometry --shell " + id));
  for (std::string line; std::getline(shell, line);)
    if (auto eq = line.find('='); eq != std::string::npos) geometry[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
  ASSERT_GT(geometry["WIDTH"], 0);
  double scale = std::min(geometry["WIDTH"] / 480.0, geometry["HEIGHT"] / 960.0);
  auto toScreen = [&](double sx, double sy) {
    return std::pair<int, int>{int(geometry["X"] + (geometry["WIDTH"] - 480 * scale) / 2 + sx * scale),
                               int(geometry["Y"] + (geometry["HEIGHT"] - 960 * scale) / 2 + sy * scale)};
  };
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

  auto [clickX, clickY] = toScreen(pf::DemoScene::kButtonX + pf::DemoScene::kButtonW / 2,
                                   pf::DemoScene::kButtonY + pf::DemoScene::kButtonH / 2);
  ASSERT_FALSE(x("xdotool mousemove --sync " + std::to_string(clickX) + " " + std::to_string(clickY) +
                 " click 1 && echo done").empty());
  EXPECT_TRUE(eventually([&] { return faceIs(pf::DemoScene::kPalette[1], seen); }))
      << "the click did not change the button; pixel " << std::hex << seen;

  // Closing the window ends the program normally.
  kill(game_, SIGTERM);
  int raw = 0;
  ASSERT_TRUE(eventually([&] { return waitpid(game_, &raw, WNOHANG) == game_; }));
  game_ = -1;
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
}

}  // namespace
