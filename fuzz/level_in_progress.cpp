// A level in progress as the store reads it back: any stored text, taken as a new start takes
// it, with every level open. Whatever is taken must resume to the state it describes, and that
// state, saved and read back, must resume to itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelInProgress.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"

namespace {

void freshGame() {
  GameReset::resetAll();
  pf::Runtime::reset();
  GameData& game = GameData::instance();
  game.onNewGame();
  for (const auto& map : game.levelData) {
    map->lastLevel = 19;
    map->isGoldLock = true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto saved = pf::KeyValueStore::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!saved) return 0;
  freshGame();
  LevelInProgress& kept = LevelInProgress::instance();
  if (!kept.load(*saved)) {
    if (!kept.toJson().is_null()) __builtin_trap();  // a refused record leaves nothing behind
    return 0;
  }
  if (!kept.waitingLevel()) return 0;  // none, or an ended level finished at once
  if (!kept.resume()) __builtin_trap();
  const nlohmann::json once = LevelInProgress::playState();
  freshGame();
  LevelInProgress& again = LevelInProgress::instance();
  if (!again.load(once) || !again.resume() || LevelInProgress::playState() != once) __builtin_trap();
  return 0;
}
