#pragma once

#include "game/layer/ViewBody.h"

// The status bar on "TopUIUI", above every screen and window for the whole run. It carries
// artwork and the sound-state indicator `sod` (frame 1 on, frame 2 off) and takes no pointer
// input, so taps on it reach whatever lies below.
class UITopLayer : public ViewBody {
 public:
  static constexpr const char* symbolName = "TopUIUI";
  UITopLayer();
};
