#include "game/gameData/GameReset.h"

std::vector<GameReset::ResetFn>& GameReset::registry() {
  static std::vector<ResetFn> fns;
  return fns;
}

void GameReset::registerReset(ResetFn fn) { registry().push_back(std::move(fn)); }

void GameReset::resetAll() {
  // A reset may register further resets (a slot made on first use); run a snapshot.
  std::vector<ResetFn> fns = registry();
  for (auto it = fns.rbegin(); it != fns.rend(); ++it) (*it)();
}
