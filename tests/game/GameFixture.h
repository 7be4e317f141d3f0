#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventCore.h"
#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"
#include "platform/runtime/Runtime.h"

// Counts the events of one name on the bus.
class EventCounter : public EventCore {
 public:
  explicit EventCounter(const std::string& type) : type_(type) { addEventListener(type); }
  void onEvnet(const std::string& type) override {
    if (type == type_) ++count;
  }
  int count = 0;

 private:
  std::string type_;
};

// Every test starts from a fresh game on a fresh headless runtime, with the outlets recording
// what the game would have played or shown.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameReset::resetAll();
    pf::Runtime::reset();
    GameOutlets::playSound = [this](const std::string& name) { sounds.push_back(name); };
    GameOutlets::showError = [this](const std::string& text) { errors.push_back(text); };
    GameOutlets::showInfo = [this](const std::string& text) { infos.push_back(text); };
  }
  void TearDown() override {
    GameReset::resetAll();
    pf::Runtime::reset();
  }

  std::vector<std::string> sounds;
  std::vector<std::string> errors;
  std::vector<std::string> infos;
};
