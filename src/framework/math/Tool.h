#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"

// Objects made by symbol name from the symbol space (the game package and the loaded libraries).
class Tool {
 public:
  static Tool& instance();
  // A new clip of that symbol; null for an unknown name.
  std::shared_ptr<pf::Clip> getDisplayObject(const std::string& name) const;
};
