#include "framework/mobile/PlatformAttribute.h"

#include <functional>
#include <map>

#include "framework/mobile/MobileInterface.h"

void PlatformAttribute::onGooglePlay() { MobileInterface::store = MobileInterface::GOOGLE_PAY; }
void PlatformAttribute::onXiaoMi() { MobileInterface::store = MobileInterface::XIAOMI_COM; }
void PlatformAttribute::onVivo() { MobileInterface::store = MobileInterface::VIVO_COM; }
void PlatformAttribute::on3839() { MobileInterface::store = MobileInterface::OPEN_3839; }
void PlatformAttribute::on4399() { MobileInterface::store = MobileInterface::API4399_NET; }

void PlatformAttribute::onAppStore(int n) {
  MobileInterface::store = MobileInterface::APP_STORE;
  MobileInterface::platform = MobileInterface::IOS;
  if (n == 1) isRealName = true;
}

void PlatformAttribute::onAppStoreBuy() { MobileInterface::store = MobileInterface::APP_STORE; }
void PlatformAttribute::onQQ() { MobileInterface::store = MobileInterface::QQ_Q; }
// The QQ build sold on the App Store is an App Store build as far as the game is concerned.
void PlatformAttribute::onQQ_AppStore() { MobileInterface::store = MobileInterface::APP_STORE; }

void PlatformAttribute::onTapTap(int n) {
  MobileInterface::store = MobileInterface::TAP_TAP;
  if (n == 1) isRealName = true;
}

void PlatformAttribute::onGHZS_COM() { MobileInterface::store = MobileInterface::GHZS_COM; }

void PlatformAttribute::setLanguage() { language = EN; }
bool PlatformAttribute::isIOS() { return MobileInterface::platform == MobileInterface::IOS; }

bool PlatformAttribute::applyProfile(const std::string& name) {
  static const std::map<std::string, std::function<void()>> profiles = {
      {"app_store1", [] { onAppStore(1); }},
      {"app_store", [] { onAppStore(); }},
      {"app_store_buy", [] { onAppStoreBuy(); }},
      {"tap_tap1", [] { onTapTap(1); }},
      {"tap_tap", [] { onTapTap(); }},
      {"google_play", [] { onGooglePlay(); }},
      {"xiaomi", [] { onXiaoMi(); }},
      {"vivo", [] { onVivo(); }},
      {"3839", [] { on3839(); }},
      {"4399", [] { on4399(); }},
      {"qq", [] { onQQ(); }},
      {"qq_app_store", [] { onQQ_AppStore(); }},
      {"ghzs", [] { onGHZS_COM(); }},
  };
  auto it = profiles.find(name);
  if (it == profiles.end()) return false;
  it->second();
  return true;
}

void PlatformAttribute::reset() {
  language = CN;
  isRealName = false;
}
