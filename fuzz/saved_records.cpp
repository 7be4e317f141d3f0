// Saved records as the store reads them back: any stored text, parsed with the store's limits
// and merged into fresh records the way start-up does. Whatever a merge keeps must save and merge
// back to itself unchanged, and the screens' reads of it must be safe.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/UserData.h"
#include "platform/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto saved = pf::KeyValueStore::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!saved) return 0;
  GameReset::resetAll();
  GameData& game = GameData::instance();
  game.loadData(*saved);
  UserData::instance().loadData(*saved);
  // What the level select reads of every map and level.
  for (const auto& map : game.levelData) {
    map->isUnlock();
    map->getStarNumString();
    map->getUnlockLevelStarNumString();
    map->getLastLevel();
    for (int n = 1; n <= BigLevelDataParameter::levelsPerMap; ++n) {
      auto level = map->getLevelData(n);
      if (!level) __builtin_trap();  // every map holds all its levels after a merge
      level->getLevelID();
      level->isUnlock();
    }
  }
  const nlohmann::json once = game.toJson();
  GameReset::resetAll();
  GameData::instance().loadData(once);
  if (!GameData::instance().loadedWhole() || GameData::instance().toJson() != once) __builtin_trap();
  return 0;
}
