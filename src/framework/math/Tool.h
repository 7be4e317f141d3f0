#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.h"

// Objects made by symbol name from the symbol space (the game package and the loaded libraries).
class Tool {
 public:
  static Tool& instance();
  // The definition registered under the name; null for a name no library defines.
  std::shared_ptr<const pf::ClipDefinition> getClass(const std::string& name) const;
  // A new clip of that symbol; null for an unknown name.
  std::shared_ptr<pf::Clip> getDisplayObject(const std::string& name) const;
};
