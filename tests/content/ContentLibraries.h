#pragma once

#include <string>

#include "platform/assets/SymbolLibrary.h"

namespace content {

inline std::string sourcePath(const std::string& relative) {
  return std::string(PAIRFALL_SOURCE_DIR) + "/" + relative;
}

// The symbol space as the game fills it: the game package first, then ui2, level and sod.
// Returns a description of the first load error, or an empty text.
std::string loadGameLibraries(pf::SymbolLibrary& library);

}  // namespace content
