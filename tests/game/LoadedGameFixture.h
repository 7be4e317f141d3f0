#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "framework/FrameworkReset.h"
#include "framework/display/WorldManage.h"
#include "game/gameData/GameData.h"
#include "platform/assets/TextFile.h"
#include "platform/runtime/Runtime.h"

// A fresh headless game whose framework state is reset around each test. Subclasses load the
// libraries (their own symbols first, so that those win) and then start the world.
class LoadedGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    FrameworkReset::resetAll();
    GameFixture::SetUp();
  }
  void TearDown() override {
    FrameworkReset::resetAll();
    GameFixture::TearDown();
  }

  // Loads `extra` (the test's own symbols, as the file `extraName`; skipped when empty), then the
  // game's package and its ui2, level and sod libraries.
  static void loadLibraries(const std::string& extra, const std::string& extraName) {
    auto& symbols = pf::Runtime::get().symbols();
    const std::string root = PAIRFALL_SOURCE_DIR;
    if (!extra.empty()) {
      auto e = symbols.loadText(extra, extraName, root);
      ASSERT_FALSE(e.has_value()) << e->describe();
    }
    auto package = pf::readTextFile(root + "/package/GameV1.lib");
    ASSERT_TRUE(package.has_value());
    auto error = symbols.loadText(*package, root + "/package/GameV1.lib", root);
    ASSERT_FALSE(error.has_value()) << error->describe();
    for (const char* name : {"ui2", "level", "sod"}) {
      auto e = symbols.loadFile(root + "/assets/swf/" + name + ".lib");
      ASSERT_FALSE(e.has_value()) << e->describe();
    }
  }

  // The display roots on the stage and a new player record.
  static void startWorld() {
    WorldManage::init();
    if (!WorldManage::state().myWorld->parent()) pf::Runtime::get().stage().addChild(WorldManage::state().myWorld);
    GameData::instance().onNewGame();
  }

  static void advance(double ms) { pf::Runtime::get().advance(ms); }
};
