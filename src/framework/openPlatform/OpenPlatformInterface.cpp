/*
 * Keeps the publisher state and the request channel as statics built on first use. showTop and
 * showGameList only post a name; the object made by addAPI has to answer it.
 */
#include "framework/openPlatform/OpenPlatformInterface.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"
#include "framework/core/DataProxy.h"
#include "framework/openPlatform/GameAPICore.h"

OpenPlatformInterface::State& OpenPlatformInterface::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}

DataProxy& OpenPlatformInterface::myDataProxy() {
  static DataProxy& channel = DataProxy::lasting();
  return channel;
}

void OpenPlatformInterface::showTop() { myDataProxy().sendEvent(SHOW_TOP); }
void OpenPlatformInterface::showGameList() { myDataProxy().sendEvent(SHOW_GAME_LIST); }
