/*
 * Relays two open-platform requests to platform requests: the constructor subscribes to their
 * names, and onEvent picks the matching AdDispatchEvent call, ignoring any other type.
 */
#include "framework/openPlatform/APIMobile.h"

#include "framework/core/ProxyEvent.h"
#include "framework/mobile/AdDispatchEvent.h"
#include "framework/openPlatform/OpenPlatformInterface.h"

APIMobile::APIMobile() { addEvents({OpenPlatformInterface::SHOW_TOP, OpenPlatformInterface::SHOW_GAME_LIST}); }

void APIMobile::onEvent(const ProxyEvent& event) {
  if (event.type == OpenPlatformInterface::SHOW_TOP) {
    AdDispatchEvent::showTop();
  } else if (event.type == OpenPlatformInterface::SHOW_GAME_LIST) {
    AdDispatchEvent::showScoreWall();
  }
}
