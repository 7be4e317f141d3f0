/*
 * Connects application events and bus events to their reactions in the constructor: onKey turns
 * the first into muting or sound, onEvnet turns the second into quitting. The application
 * connections are kept as members until cleanup drops them.
 */
#include "framework/mobile/MenuExit.h"

#include "framework/media/SoundManage.h"
#include "platform/runtime/Runtime.h"

MenuExit::MenuExit() {
  addEventListener(KICK_EXIT_GAME);
  addEventListener(EXIT_GAME);
  pf::AppEvents& app = pf::Runtime::get().app();
  for (pf::AppEvent e : {pf::AppEvent::Home, pf::AppEvent::Deactivate, pf::AppEvent::Activate})
    appListeners_.push_back(app.connect(e, [this, e] { onKey(e); }));
}

MenuExit::~MenuExit() { cleanup(); }

void MenuExit::cleanup() {
  // The callbacks capture this, so their connections must go before the object does.
  appListeners_.clear();
  EventCore::cleanup();
}

void MenuExit::onKey(pf::AppEvent key) {
  switch (key) {
    case pf::AppEvent::Home:
    case pf::AppEvent::Deactivate:
      mute(true);
      break;
    case pf::AppEvent::Activate:
      mute(false);
      break;
    default:
      break;
  }
}

void MenuExit::mute(bool on) {
  // The flag is inverted: mute(true) becomes changeMusic(false).
  SoundManage::changeMusic(!on);
}

void MenuExit::onEvnet(const std::string& type) {
  if (type == EXIT_GAME || type == KICK_EXIT_GAME) onExit();
}

void MenuExit::onExit() { pf::Runtime::get().quit(); }
