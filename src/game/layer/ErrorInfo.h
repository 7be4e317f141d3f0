#pragma once

#include <memory>
#include <string>

#include "game/layer/RisingNotice.h"

// A short message on "ErrorInfoUI", centred on the stage in the top-level windows root: it
// rises 10 over 0.8 s, leaves upwards to −300 over 0.3 s and removes itself. It takes no
// pointer input. Each message shows as soon as it is reported, so messages reported together
// overlap at the centre.
class ErrorInfo : public RisingNotice {
 public:
  static constexpr double kRise = 10;

  explicit ErrorInfo(const std::string& text);

  // Builds a message and adds it to the windows root at once.
  static std::shared_ptr<ErrorInfo> addWin(const std::string& text);
};
