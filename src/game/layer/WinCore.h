#pragma once

#include <memory>
#include <string>

#include "game/layer/ViewBody.h"

// A window that slides in from above (0.6 s, circular ease-out) over a dark background that
// fades in to 0.8, and slides out upwards (0.5 s, back ease-in-out) while the background fades
// out. Closing during the slide-in turns the window round, since a new tween of the window
// replaces the running one.
//
// Subclasses wire their own buttons (addMouseEvent()); the base offers the handler "onExit".
class WinCore : public ViewBody {
 public:
  static constexpr double kStartY = -900;
  static constexpr double kInSeconds = 0.6;
  static constexpr double kOutSeconds = 0.5;
  static constexpr double kBackgroundAlpha = 0.8;

  explicit WinCore(const std::string& className);

  // The window's dark background.
  std::shared_ptr<View> myBG;

  // Starts the closing animation; the window removes itself at its end, then onExitOKComplete.
  virtual void onExit();
  // The slide-in has ended.
  virtual void onMoveComplete() {}
  // The window has been removed after its closing animation.
  virtual void onExitOKComplete() {}

  bool closing() const { return closing_; }

 protected:
  // Removes the window at once, without the closing animation.
  void removeSelf();

 private:
  bool closing_ = false;
};
