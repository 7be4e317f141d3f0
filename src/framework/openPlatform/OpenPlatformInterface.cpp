#include "framework/openPlatform/OpenPlatformInterface.h"

#include "framework/core/DataProxy.h"
#include "framework/openPlatform/GameAPICore.h"

namespace {
std::unique_ptr<DataProxy>& channel() {
  static std::unique_ptr<DataProxy> proxy = std::make_unique<DataProxy>();
  return proxy;
}
}  // namespace

DataProxy& OpenPlatformInterface::myDataProxy() { return *channel(); }

void OpenPlatformInterface::showTop() { myDataProxy().sendEvent(SHOW_TOP); }
void OpenPlatformInterface::showGameList() { myDataProxy().sendEvent(SHOW_GAME_LIST); }

void OpenPlatformInterface::reset() {
  myAPI.reset();
  channel() = std::make_unique<DataProxy>();
  platformAuthor = "ZVN";
  language = 1;
  userPrivacyURL.clear();
  xiaomiPrivacyURL.clear();
  enPrivacyURL.clear();
}
