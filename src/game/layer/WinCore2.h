#pragma once

#include <memory>
#include <string>

#include "game/layer/ViewBody.h"

// A window that opens in place (only its dark background fades in to 0.8 over 0.5 s) and
// slides out upwards like WinCore (0.5 s, back ease-in-out, the background fading out).
//
// Subclasses wire their own buttons (addMouseEvent()); the base offers the handler "onExit".
class WinCore2 : public ViewBody {
 public:
  static constexpr double kEndY = -900;
  static constexpr double kOutSeconds = 0.5;
  static constexpr double kBackgroundAlpha = 0.8;

  explicit WinCore2(const std::string& className);

  std::shared_ptr<View> myBG;

  // Starts the closing animation; the window removes itself at its end, then onExitOKComplete.
  virtual void onExit();
  virtual void onExitOKComplete() {}

  bool closing() const { return closing_; }

 protected:
  void removeSelf();

 private:
  bool closing_ = false;
};
