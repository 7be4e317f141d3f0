/*
 * Creates the reset list on first use and never destroys it, so static slots can register in any
 * start-up order.
 */
#include "game/gameData/GameReset.h"

ResetList& GameReset::list() {
  static auto* resets = new ResetList();
  return *resets;
}
