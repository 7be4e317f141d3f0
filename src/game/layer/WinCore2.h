#pragma once

#include <string>

#include "game/layer/WinCoreBase.h"

// A window that opens in place (only its dark background fades in to 0.8 over 0.5 s) and
// slides out upwards like WinCore (0.5 s, back ease-in-out, the background fading out).
//
// Subclasses wire their own buttons (addMouseEvent()); the base offers the handler "onExit".
class WinCore2 : public WinCoreBase {
 public:
  static constexpr double kEndY = kClosedY;

  explicit WinCore2(const std::string& className);
};
