/*
 * Turns the saved percent volumes into playback levels and lists the fields of the shared settings
 * object behind instance().
 */
#include "game/gameData/UserData.h"

#include "game/gameData/GameOutlets.h"
#include "game/gameData/GameReset.h"

namespace {
GameSingleton<UserData>& slot() {
  static GameSingleton<UserData> s;
  return s;
}
}

UserData& UserData::instance() { return slot().get(); }
std::shared_ptr<UserData> UserData::instancePtr() { return slot().shared(); }

// Percent becomes a fraction: the defaults 20 and 100 are passed as 0.2 and 1.0.
void UserData::newGame() { GameOutlets::volume(sodValue / 100, musicValue / 100); }

void UserData::bindFields(FieldBinder& b) {
  GameDataCore::bindFields(b);
  b.field("userPrivacy", userPrivacy);
  b.field("isTaptapLogin", isTaptapLogin);
  b.field("sodValue", sodValue);
  b.field("musicValue", musicValue);
}
