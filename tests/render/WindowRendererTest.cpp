#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/FilledRect.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

extern char** environ;

// The system's D-Bus client library, which SDL's video subsystem opens, keeps an allocation
// that it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

using namespace pf;

namespace {

// A private X server for the length of one test; the test is skipped where there is none.
class PrivateXServer {
 public:
  PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // Xvfb writes the number and the line's end separately, and stops if it cannot write the
    // second: the pipe stays open until the whole line is read.
    std::string number;
    char c;
    while (pid_ && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
};

}  // namespace

TEST(WindowRenderer, LetterboxesTheStageAndMapsThePointerBack) {
  PrivateXServer x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb";
  setenv("DISPLAY", x.display().c_str(), 1);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  {
    // The software renderer keeps the test independent of the machine's GL.
    std::unique_ptr<Renderer> r;
    // A fresh server may take a moment before it accepts clients.
    for (int tries = 0; !r && tries < 50; ++tries) {
      r = Renderer::createWindow("test", false);
      if (!r) usleep(100 * 1000);
    }
    ASSERT_NE(r, nullptr) << SDL_GetError();
    EXPECT_TRUE(r->isWindow());
    EXPECT_FALSE(r->accelerated());
    SDL_SetWindowSize(r->window(), 800, 800);  // wider than the stage: bars left and right
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(r->window(), &w, &h);
    ASSERT_EQ(w, 800);
    auto stage = std::make_shared<Stage>();
    auto half = std::make_shared<FilledRect>(240, 960, 0x00FF00);
    stage->addChild(half);
    r->render(*stage);
    r->present();
    Point centre = r->windowToStage(400, 400);
    EXPECT_NEAR(centre.x, 240, 1);
    EXPECT_NEAR(centre.y, 480, 1);
    Point leftEdge = r->windowToStage(200, 0);  // the stage is 400 wide in the middle of 800
    EXPECT_NEAR(leftEdge.x, 0, 1);
    EXPECT_NEAR(leftEdge.y, 0, 1);
    // Pixels and screenshots are at the stage's own size whatever the window's.
    EXPECT_EQ(r->pixel(100, 900), 0x00FF00u);
    EXPECT_EQ(r->pixel(400, 900), 0u);
    auto path = std::filesystem::temp_directory_path() / ("pairfall_win_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(r->savePng(path.string()));
    auto img = Image::load(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 480);
    EXPECT_EQ(img->height(), 960);

    // A clip lands on the window's own pixels: stage (120, 480) 120 × 120 is output (300, 400)
    // 100 × 100. A child running past the stage stays out of the black bars.
    auto clipped = std::make_shared<Stage>();
    auto list = std::make_shared<DisplayObjectContainer>();
    list->x = 120;
    list->y = 480;
    list->clipRect = Rect{0, 0, 120, 120};
    list->addChild(std::make_shared<FilledRect>(480, 480, 0xFF0000));
    clipped->addChild(list);
    auto past = std::make_shared<FilledRect>(100, 100, 0x0000FF);
    past->x = -50;
    clipped->addChild(past);
    r->render(*clipped);
    auto out = [&](int x, int y) {
      SDL_Rect at{x, y, 1, 1};
      std::uint32_t c = 0;
      SDL_RenderReadPixels(r->sdlRenderer(), &at, SDL_PIXELFORMAT_ARGB8888, &c, 4);
      return c & 0xFFFFFF;
    };
    EXPECT_EQ(out(300, 450), 0xFF0000u);
    EXPECT_EQ(out(299, 450), 0u);
    EXPECT_EQ(out(399, 499), 0xFF0000u);
    EXPECT_EQ(out(400, 450), 0u);
    EXPECT_EQ(out(350, 500), 0u);
    EXPECT_EQ(out(210, 10), 0x0000FFu);
    EXPECT_EQ(out(190, 10), 0u);
    r->present();
  }
  unsetenv("DISPLAY");
}
