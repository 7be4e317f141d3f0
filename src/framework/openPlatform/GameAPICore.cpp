/*
 * Sends named requests from the open-platform channel to the virtual onEvent(), keeping one
 * connection per name in requests_.
 */
#include "framework/openPlatform/GameAPICore.h"

#include "framework/core/DataProxy.h"
#include "framework/openPlatform/OpenPlatformInterface.h"

void GameAPICore::addEvents(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    requests_.push_back(OpenPlatformInterface::myDataProxy().subscribe(name, [this](const ProxyEvent& e) { onEvent(e); }));
  }
}
