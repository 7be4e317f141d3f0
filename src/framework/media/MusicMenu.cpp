#include "framework/media/MusicMenu.h"

#include <algorithm>

#include "framework/core/EventCore.h"
#include "framework/effect/MouseEffectUtils.h"
#include "framework/media/MusicPlay.h"
#include "framework/media/SoundManage.h"
#include "platform/runtime/Runtime.h"

MusicMenu::MusicMenu() {
  pf::AppEvents& app = pf::Runtime::get().app();
  deactivate_ = app.connect(pf::AppEvent::Deactivate, [] { SoundManage::changeMusic(false); });
  activate_ = app.connect(pf::AppEvent::Activate, [] { SoundManage::changeMusic(true); });
}

MusicMenu::~MusicMenu() = default;

void MusicMenu::init(const std::shared_ptr<pf::Clip>& button) {
  if (button) {
    sodBtn = button;
    std::erase_if(buttons_, [](const Button& b) { return b.clip.expired(); });
    auto known = std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.clip.lock() == button; });
    auto hook = known == buttons_.end() ? nullptr : known->hook.lock();
    // The same button handed over again keeps its one hook, so a press toggles once.
    if (!hook || !hook->hooked()) {
      auto fresh = MouseEffectUtils::addButton(button, [](const std::string&) { MusicMenu::instance().onSod(); });
      // The frame shows the switch, not the hover or the pressed look.
      fresh->buttonEffect = false;
      if (known == buttons_.end()) buttons_.push_back({button, fresh});
      else known->hook = fresh;
    }
  }
  changeSound();
}

void MusicMenu::onSod() {
  sod = sod == 1 ? 2 : 1;
  music = sod;
  // The pressed look must not later reset a switch button to frame 1 when another is pressed.
  const auto pressed = MouseEffectUtils::state().oldBtn.lock();
  for (const auto& b : buttons_)
    if (pressed && b.clip.lock() == pressed) MouseEffectUtils::state().oldBtn.reset();
  changeSound();
}

void MusicMenu::changeSound() {
  MusicPlay& play = MusicPlay::instance();
  play.backGroundMusicVolumeNum = sod == 2 ? 0 : 1;
  for (const auto& b : buttons_)
    if (auto button = b.clip.lock()) button->gotoAndStop(sod);
  play.effectMusicVolumeNum = play.backGroundMusicVolumeNum;
  play.changeVolume();
  EventCore::instance().sendEvent(CHANGE_MUSIC);
}
