#pragma once

#include "framework/display/ViewContainer.h"

// The dim background of windows: one black rectangle with the given opacity. With fade 1 it
// starts transparent and fades in to that opacity over 0.5 s.
class BlackBackground : public ViewContainer {
 public:
  static constexpr double kFadeSeconds = 0.5;
  struct State {
    // 0: the stage rectangle. 1: a rectangle oversized by 1000 on every side and 3000 in each
    // size, which still covers the stage while a window slides up to 900 away. Shared by every
    // background built later in the run; a framework reset puts it back.
    int type = 0;
  };
  static State& state();

  explicit BlackBackground(double opacity = 0.5, int fade = 0);
};
