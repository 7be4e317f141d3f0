// The level layouts: any library text loaded as the layout library, checked as start-up checks
// it, and every level it lets through dealt into card positions as the card table deals them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameReset.h"
#include "game/gameData/LevelLayouts.h"
#include "platform/runtime/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  GameReset::resetAll();
  pf::Runtime::reset();
  pf::SymbolLibrary& symbols = pf::Runtime::get().symbols();
  if (symbols.loadText(std::string(reinterpret_cast<const char*>(data), size), "level.lib", "")) return 0;
  const bool playable = !LevelLayouts::problem(symbols);
  auto layout = symbols.clipDefinition(LevelLayouts::layoutClip);
  if (!layout) return 0;
  for (int level = 1; level <= static_cast<int>(layout->frames.size()) && level <= 100; ++level) {
    GameData::instance().level = level;
    const auto positions = CardManage::instance().getLevelDataArray();
    if (playable && positions.empty()) __builtin_trap();  // the check let a level without cards through
  }
  return 0;
}
