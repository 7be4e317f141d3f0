#pragma once

#include <string>

#include "game/layer/WinCore2.h"

// A notice on "ClickInfoUI" that opens in place and stays until the player taps its button:
// onNext and onExit close it with the slide-out.
class ClickInfo : public WinCore2 {
 public:
  static constexpr const char* symbolName = "ClickInfoUI";

  // `unused` is accepted for the callers' sake and has no effect.
  explicit ClickInfo(const std::string& text, int unused = 0);

  void onNext() { onExit(); }
};
