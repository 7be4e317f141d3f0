/*
 * Checks that the layout clip can supply cards for the levels of all maps, stopping at the first
 * fault and returning it as text.
 */
#include "game/gameData/LevelLayouts.h"

#include "game/gameData/BigLevelDataParameter.h"
#include "platform/assets/SymbolLibrary.h"

std::optional<std::string> LevelLayouts::problem(const pf::SymbolLibrary& symbols) {
  auto layout = symbols.clipDefinition(layoutClip);
  if (!layout) return std::string("the libraries lack the layout clip ") + layoutClip;
  const auto levels = BigLevelDataParameter::unlockStars.size() * BigLevelDataParameter::levelsPerMap;
  // Levels count from 1 and frames from 0, so level 20 is looked up in frames[19].
  for (std::size_t level = 1; level <= levels; ++level)
    if (level > layout->frames.size() || layout->frames[level - 1].empty())
      return layout->file + ": the layout clip " + layoutClip + " has no cards for level " +
             std::to_string(level);
  return std::nullopt;
}
