#pragma once

#include <cstdint>
#include <memory>

class GameLayer;
class UITopLayer;
class LeaveSaveManage;
class GameKeyManage;

// The game's start: opens the save store, merges the saved records, puts the window back where
// it was left, builds the screen controller and the status bar, starts the per-second pay and
// shows the home screen.
// One instance (instance()); init() runs once, when every asset is loaded.
class Main {
 public:
  static constexpr const char* storeBaseName = "RIVUV1";
  static constexpr int storeVersion = 1;
  static constexpr const char* userDataKey = "USER_DATA";

  static Main& instance();
  static std::shared_ptr<Main> instancePtr();

  std::shared_ptr<GameLayer> myGame;
  std::shared_ptr<UITopLayer> myUI;

  void init();
  bool initialized() const { return initialized_; }

  // Drops the views (the reset of a test or of a fresh run in the same process).
  void cleanup();

 private:
  std::shared_ptr<LeaveSaveManage> leaveSave_;
  std::shared_ptr<GameKeyManage> keys_;
  // The runtime whose extension host was given the gold break as its advert look.
  std::uint64_t runtime_ = 0;
  bool initialized_ = false;
};
