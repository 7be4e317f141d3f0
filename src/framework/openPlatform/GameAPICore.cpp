/*
 * Ties channel subscriptions to the object's lifetime by remembering each subscribed name.
 */
#include "framework/openPlatform/GameAPICore.h"

#include "framework/core/DataProxy.h"
#include "framework/openPlatform/OpenPlatformInterface.h"

GameAPICore::~GameAPICore() {
  // The handlers capture this and must not remain on the channel after it.
  for (const std::string& name : names_) OpenPlatformInterface::myDataProxy().unsubscribe(name, this);
}

void GameAPICore::addEvents(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    OpenPlatformInterface::myDataProxy().subscribe(name, this, [this](const ProxyEvent& e) { onEvent(e); });
    names_.push_back(name);
  }
}
