#pragma once

#include "game/layer/ViewBody.h"

// The status bar on "TopUIUI", above every screen and window for the whole run. It carries
// artwork and the speaker `sod` (frame 1 sound on, frame 2 off), a switch button like the
// settings window's: a tap turns all sound on or off. Only the speaker takes the pointer; taps
// anywhere else on the bar reach whatever lies below.
class UITopLayer : public ViewBody {
 public:
  static constexpr const char* symbolName = "TopUIUI";
  UITopLayer();
};
