#pragma once

#include <functional>
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

// The fade through black when the game returns home: a black rectangle over the whole stage,
// above every layer root, that fades in over 0.5 s, out over 1.5 s, and is then removed.
// It never takes the pointer, so taps reach the screen underneath throughout.
class ScreenTransition {
 public:
  static constexpr double kInSeconds = 0.5;
  static constexpr double kOutSeconds = 1.5;

  static ScreenTransition& instance();
  struct State {
    // Where the rectangle goes; the stage itself when unset (or gone).
    std::weak_ptr<pf::DisplayObjectContainer> root;
  };
  // Forgotten by every framework reset.
  static State& state();

  // `done` runs after the rectangle has been removed.
  void addBackGroundAlpha(std::function<void()> done = {});
};
