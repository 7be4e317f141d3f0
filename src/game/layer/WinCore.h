#pragma once

#include <string>

#include "game/layer/WinCoreBase.h"

// A window that slides in from above (0.6 s, circular ease-out) over a dark background that
// fades in to 0.8, and slides out upwards (0.5 s, back ease-in-out) while the background fades
// out. Closing during the slide-in turns the window round, since a new tween of the window
// replaces the running one.
//
// Subclasses wire their own buttons (addMouseEvent()); the base offers the handler "onExit".
class WinCore : public WinCoreBase {
 public:
  static constexpr double kStartY = kClosedY;
  static constexpr double kInSeconds = 0.6;

  explicit WinCore(const std::string& className);

  // The slide-in has ended.
  virtual void onMoveComplete() {}
};
