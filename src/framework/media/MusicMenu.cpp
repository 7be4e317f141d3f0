#include "framework/media/MusicMenu.h"

#include "framework/core/EventCore.h"
#include "framework/effect/MouseEffectUtils.h"
#include "framework/media/MusicPlay.h"
#include "framework/media/SoundManage.h"
#include "platform/runtime/Runtime.h"

MusicMenu::MusicMenu() {
  pf::AppEvents& app = pf::Runtime::get().app();
  deactivate_ = app.on(pf::AppEvent::Deactivate, [] { SoundManage::changeMusic(false); });
  activate_ = app.on(pf::AppEvent::Activate, [] { SoundManage::changeMusic(true); });
}

MusicMenu::~MusicMenu() {
  if (stale()) return;  // the runtime, and its listeners, are gone already
  pf::AppEvents& app = pf::Runtime::get().app();
  app.off(deactivate_);
  app.off(activate_);
}

void MusicMenu::init(const std::shared_ptr<pf::Clip>& button) {
  auto hook = hook_.lock();
  bool same = button && sodBtn.lock() == button && hook && hook->hooked();
  if (!same) {
    // Only the newest button toggles: an older one still on screen would flip the switch
    // without showing it.
    if (hook) hook->unhook();
    hook_.reset();
    sodBtn = button;
    if (button) {
      std::erase_if(shown_, [&](const auto& b) { return b.expired() || b.lock() == button; });
      shown_.push_back(button);
      auto fresh = MouseEffectUtils::addButton(button, [](const std::string&) { MusicMenu::instance().onSod(); });
      // The frame shows the switch, not the hover or the pressed look.
      fresh->buttonEffect = false;
      hook_ = fresh;
    }
  }
  changeSound();
}

void MusicMenu::onSod() {
  sod = sod == 1 ? 2 : 1;
  music = sod;
  // The pressed look must not later reset this button to frame 1 when another is pressed.
  if (auto button = sodBtn.lock(); button && MouseEffectUtils::oldBtn.lock() == button) MouseEffectUtils::oldBtn.reset();
  changeSound();
}

void MusicMenu::changeSound() {
  MusicPlay& play = MusicPlay::instance();
  play.backGroundMusicVolumeNum = sod == 2 ? 0 : 1;
  for (const auto& shown : shown_)
    if (auto button = shown.lock()) button->gotoAndStop(sod);
  play.effectMusicVolumeNum = play.backGroundMusicVolumeNum;
  play.changeVolume();
  EventCore::instance().sendEvent(CHANGE_MUSIC);
}
