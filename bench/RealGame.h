#pragma once

// The real game, in this process, headless on the manual clock: started by the launcher on a
// fresh data folder, with consent given, driven by the script driver's commands. For
// benchmarks that need the real screens.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/FrameworkReset.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "launcher/ZVNGameLoaderV1.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScriptDriver.h"

class RealGame {
 public:
  RealGame() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "pf-bench-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    dir_ = pattern;
    // The built program's folder holds the assets and the game package.
    pf::Paths paths{std::filesystem::path(PAIRFALL_BINARY).parent_path(), dir_};
    runtime_ = &pf::Runtime::start(pf::Clock::Mode::Manual, true, 1, paths);
    launcher_ = ZVNGameLoaderV1::start(*runtime_, {});
    driver_ = std::make_unique<pf::ScriptDriver>(*runtime_);
    ok_ = !runtime_->quitRequested() && run({"wait 500", "tapname onOK", "wait 500"});
  }
  ~RealGame() {
    driver_.reset();
    launcher_.reset();
    GameReset::resetAll();
    FrameworkReset::resetAll();
    pf::Runtime::reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  RealGame(const RealGame&) = delete;
  RealGame& operator=(const RealGame&) = delete;

  bool ok() const { return ok_; }
  pf::Runtime& runtime() { return *runtime_; }
  pf::Stage& stage() { return runtime_->stage(); }

  // Runs script-driver commands; false when one fails.
  bool run(std::initializer_list<const char*> lines) {
    try {
      for (const char* line : lines) driver_->execute(line);
    } catch (const pf::ScriptError&) {
      return false;
    }
    return true;
  }

  // Every map played up to level 99, so that map 5's play button starts level 100.
  void progressToLevel100() {
    for (int map = 0; map < 5; ++map) {
      auto record = BigLevelDataParameter::getBigLevelData(map);
      if (!record) continue;
      record->lastLevel = map < 4 ? 20 : 19;
      for (int i = 0; i < record->lastLevel; ++i) record->levelList[static_cast<std::size_t>(i)]->starLevel = 3;
      record->starLevel = 3 * record->lastLevel;
    }
    GameData::instance().bigLevel = 5;
  }

 private:
  std::filesystem::path dir_;
  pf::Runtime* runtime_ = nullptr;
  std::shared_ptr<ZVNGameLoaderV1> launcher_;
  std::unique_ptr<pf::ScriptDriver> driver_;
  bool ok_ = false;
};
