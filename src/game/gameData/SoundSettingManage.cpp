/*
 * Carries the sound switch between MusicMenu and the save store. init() loads the value, sets the
 * menu and only then listens for changes; after that saved_ is what tells a real change from a
 * repeated event.
 */
#include "game/gameData/SoundSettingManage.h"

#include "framework/media/MusicMenu.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LocalStoreManage.h"

namespace {
GameSingleton<SoundSettingManage>& slot() {
  static GameSingleton<SoundSettingManage> s;
  return s;
}

bool switchOn() { return MusicMenu::instance().sod == 1; }
}  // namespace

SoundSettingManage& SoundSettingManage::instance() { return slot().get(); }
std::shared_ptr<SoundSettingManage> SoundSettingManage::instancePtr() { return slot().shared(); }

void SoundSettingManage::init() {
  const auto value = LocalStoreManage::instance().load(storeKey);
  saved_ = true;
  // A value of another shape is ignored and leaves the sound on, as a missing one does.
  if (value && value->is_object() && value->contains("on") && (*value)["on"].is_boolean()) saved_ = (*value)["on"];
  MusicMenu& menu = MusicMenu::instance();
  menu.sod = saved_ ? 1 : 2;
  menu.music = menu.sod;
  addEventListener(MusicMenu::CHANGE_MUSIC);
}

void SoundSettingManage::onEvnet(const std::string& type) {
  // The switch is applied again each time a switch button is handed over; only a change is
  // worth a write.
  if (type != MusicMenu::CHANGE_MUSIC || switchOn() == saved_) return;
  // Updated before the save, so a repeated event finds no difference and writes nothing, whether
  // or not this write succeeded.
  saved_ = switchOn();
  // The stored function reads the switch when it is called, so later flushes write its state at
  // that time.
  LocalStoreManage::instance().save([] { return nlohmann::json{{"on", switchOn()}}; }, storeKey);
}
