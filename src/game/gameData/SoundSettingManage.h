#pragma once

#include <memory>
#include <string>

#include "game/gameData/ManageCore.h"

// Keeps the sound switch from run to run: a setting of its own in the save store, under
// "SOUND_SWITCH" as {"on": true|false}. Start-up reads it before the first switch button is
// made; every change of the switch is written at once. A missing or unreadable value means
// sound on.
class SoundSettingManage : public ManageCore {
 public:
  static constexpr const char* storeKey = "SOUND_SWITCH";

  static SoundSettingManage& instance();
  static std::shared_ptr<SoundSettingManage> instancePtr();

  // Puts the saved state into the switch and starts following its changes.
  void init();
  void onEvnet(const std::string& type) override;

 private:
  bool saved_ = true;  // what the store holds (or would give) now
};
