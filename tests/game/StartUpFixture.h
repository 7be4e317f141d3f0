#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "framework/FrameworkReset.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/UserData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/Main.h"
#include "game/layer/WindowsLayer.h"
#include "game/root/DocumentClass.h"
#include "platform/runtime/Runtime.h"

// A whole game started in this process the way the launcher starts it: the game package's
// symbols loaded, the game root put on the stage, frames run until Main has initialised.
// The save store lives in a temporary data folder that survives restart().
class StartUpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pf-startup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern;
    fresh();
  }
  void TearDown() override {
    throwAway();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // A new runtime and a game that has not started yet.
  void fresh() {
    throwAway();
    pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, pf::Paths{PAIRFALL_SOURCE_DIR, dataDir});
    auto error = pf::Runtime::get().symbols().loadFile(std::string(PAIRFALL_SOURCE_DIR) + "/package/GameV1.lib");
    ASSERT_FALSE(error) << error->describe();
  }
  void throwAway() {
    root.reset();
    GameReset::resetAll();
    FrameworkReset::resetAll();
    pf::Runtime::reset();
  }

  // Puts a game root on the stage and runs frames until start-up is over (at most a second).
  void boot() {
    if (!root) root = DocumentClass::create();
    pf::Runtime::get().stage().addChild(root);
    for (int i = 0; i < 60 && !Main::instance().initialized(); ++i) pf::Runtime::get().runFrame();
    ASSERT_TRUE(Main::instance().initialized()) << (root->failed() ? root->failure() : "start-up did not finish");
  }
  // Boots, then goes to the level select as a player who accepted the privacy policy in an
  // earlier run.
  void bootToLevelSelect() {
    boot();
    UserData::instance().userPrivacy = true;
    WindowsLayer::windowsRoot()->removeAllChild(false);
    GameLayer::instance().onSelectLevel();
    pf::Runtime::get().advance(1000);
  }
  // The same program started again on the same data folder.
  void restart() {
    fresh();
    boot();
  }

  std::filesystem::path dataDir;
  std::shared_ptr<DocumentClass> root;
};
