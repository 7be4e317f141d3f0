#pragma once

#include <optional>
#include <string>

namespace pf {
class SymbolLibrary;
}

// The level layouts of the libraries: the layout clip holds one frame of card positions per
// level, numbered by level ID.
class LevelLayouts {
 public:
  static constexpr const char* layoutClip = "LevelDataUI";

  // What keeps a level from being dealt: the layout clip missing, or a level 1..100 whose frame
  // is missing or holds no card (it would be won at once, without a card played). Names the
  // library file and the level; nothing when every level has its cards.
  static std::optional<std::string> problem(const pf::SymbolLibrary& symbols);
};
