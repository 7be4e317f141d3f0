#pragma once

#include <string>

#include "game/layer/RisingNotice.h"

// A short notice on "ErrorInfoUI" that floats up and vanishes, centred across the stage: at y = 400 it rises to 390 over
// 0.8 s, leaves upwards to −300 over 0.3 s and removes itself. It has no background, so taps
// beside it reach the screen.
class InfoWin : public RisingNotice {
 public:
  static constexpr double kStartY = 400;
  static constexpr double kRiseY = 390;

  explicit InfoWin(const std::string& text);
};
