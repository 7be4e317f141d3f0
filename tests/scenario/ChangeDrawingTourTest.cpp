#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "framework/FrameworkReset.h"
#include "game/gameData/GameReset.h"
#include "launcher/ZVNGameLoaderV1.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptDriver.h"

// The real game, played through its screens in this process, with every frame drawn twice:
// by the window's way (only what changed, over the frame before) and in full. The two must be
// the same picture, pixel for pixel, in every frame: whatever the first one skips or copies,
// it may never leave something stale on screen.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ChangeDrawingTour : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (fs::temp_directory_path() / "pf-tour-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    changes_ = pf::Renderer::createHeadless();
    full_ = pf::Renderer::createHeadless();
    ASSERT_TRUE(changes_ && full_);
    // The built program's folder holds the assets and the game package.
    rt_ = &pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, {fs::path(PAIRFALL_BINARY).parent_path(), dir_});
    launcher_ = ZVNGameLoaderV1::start(*rt_, {});
    ASSERT_FALSE(rt_->quitRequested());
    driver_ = std::make_unique<pf::ScriptDriver>(*rt_);
    check("start-up");
  }
  void TearDown() override {
    driver_.reset();
    launcher_.reset();
    GameReset::resetAll();
    FrameworkReset::resetAll();
    pf::Runtime::reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Runs script-driver commands; every frame they run is checked. A wait runs its frames one
  // by one; every other command runs one frame.
  void run(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) {
      if (line.rfind("wait ", 0) == 0) {
        const int frames = static_cast<int>(std::ceil(std::stod(line.substr(5)) * 60 / 1000));
        for (int i = 0; i < frames; ++i) {
          rt_->runFrame();
          check(line);
        }
      } else {
        driver_->execute(line);
        check(line);
      }
    }
  }

  // Taps the named buttons one after the other within one frame.
  void tapInOneFrame(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const json found = json::parse(*driver_->execute(std::string("find ") + name));
      ASSERT_FALSE(found.empty()) << name;
      const pf::Point centre{found[0]["x"].get<double>() + found[0]["w"].get<double>() / 2,
                             found[0]["y"].get<double>() + found[0]["h"].get<double>() / 2};
      rt_->stage().pointerMove(centre);
      rt_->stage().pointerDown(centre);
      rt_->stage().pointerUp(centre);
    }
    rt_->runFrame();
    check("taps in one frame");
  }

  json state() const { return json::parse(*driver_->execute("state")); }

  // Draws the frame both ways and keeps the first difference.
  void check(const std::string& step) {
    ++frames_;
    pf::Stage& stage = rt_->stage();
    if (changes_->renderChanges(stage)) ++drawn_;
    full_->render(stage);
    const SDL_Surface* a = changes_->frameSurface();
    const SDL_Surface* b = full_->frameSurface();
    ASSERT_TRUE(a && b);
    for (int y = 0; y < a->h; ++y) {
      const auto* rowA = static_cast<const std::uint32_t*>(a->pixels) + y * a->pitch / 4;
      const auto* rowB = static_cast<const std::uint32_t*>(b->pixels) + y * b->pitch / 4;
      for (int x = 0; x < a->w; ++x)
        if ((rowA[x] ^ rowB[x]) & 0xFFFFFF) {
          ++differing_;
          if (first_.empty())
            first_ = "frame " + std::to_string(frames_) + " (" + step + "), pixel (" + std::to_string(x) + ", " +
                     std::to_string(y) + ")";
          return;
        }
    }
  }

  int frames_ = 0, drawn_ = 0, differing_ = 0;
  std::string first_;

 private:
  fs::path dir_;
  std::unique_ptr<pf::Renderer> changes_, full_;
  pf::Runtime* rt_ = nullptr;
  std::shared_ptr<ZVNGameLoaderV1> launcher_;
  std::unique_ptr<pf::ScriptDriver> driver_;
};

TEST_F(ChangeDrawingTour, EveryFrameDrawnByChangesIsTheFullPicture) {
  // The consent, the home screen with its video, the level select, and level 1's table.
  run({"wait 500", "tapname onOK", "wait 1000", "tapname onNewGame", "wait 1500", "tapname btn.onPlay", "wait 600",
       "tapname onOK", "wait 1000"});
  const json table = state()["play"]["table"];
  ASSERT_EQ(table.size(), 8u);
  // A draw, a pair of the front row, and the pair undone, bought through its price prompt.
  run({"tapname onMoreCard", "wait 1100", "tapcard " + table[4]["key"].dump(), "tapcard " + table[5]["key"].dump(),
       "wait 1100", "tapname onProp2", "wait 300", "tapname onOK", "wait 1000"});
  // Price prompts closed and replaced by another within one frame.
  run({"tapname onProp1", "wait 300"});
  tapInOneFrame({"onNO", "onProp2"});
  run({"wait 300"});
  tapInOneFrame({"onNO", "onProp1"});
  run({"wait 300", "tapname onNO", "wait 300"});
  // The settings window, and the way out of the level back to the level select.
  run({"tapname onExit", "wait 400", "tapname onExitGame", "wait 1000"});

  EXPECT_EQ(differing_, 0) << "first at " << first_ << ", of " << frames_ << " frames";
  // The tour is no still picture: most of its frames change something.
  EXPECT_GT(drawn_, frames_ / 2);
}

}  // namespace
