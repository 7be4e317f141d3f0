#pragma once

#include <string>

#include "platform/assets/MessageCatalogue.h"
#include "platform/display/Utf8.h"

// The message catalogues this build compiled, where the program finds them beside its assets.
inline void openBuildCatalogue() {
  pf::MessageCatalogue::open("pairfall", std::string(PAIRFALL_BUILD_DIR) + "/app/locale");
}

// Whether a text has a Chinese character (or a full-width mark) in it.
inline bool hasChinese(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto d = pf::utf8::decode(text, i);
    if ((d.cp >= 0x2E80 && d.cp <= 0x9FFF) || (d.cp >= 0xF900 && d.cp <= 0xFAFF) ||
        (d.cp >= 0xFE30 && d.cp <= 0xFE4F) || (d.cp >= 0xFF00 && d.cp <= 0xFFEF))
      return true;
    i += d.len;
  }
  return false;
}
