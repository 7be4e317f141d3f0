#pragma once

#include <memory>
#include <string>

#include "game/layer/ViewBody.h"

// What the two window bases (WinCore, WinCore2) have in common: a dark background that fades
// in to 0.8, the handler "onExit", and the closing animation that slides the window out upwards
// (0.5 s, back ease-in-out) while the background fades out. Only the opening differs.
class WinCoreBase : public ViewBody {
 public:
  // Where a closed window ends up (and where a sliding window starts).
  static constexpr double kClosedY = -900;
  static constexpr double kOutSeconds = 0.5;
  static constexpr double kBackgroundAlpha = 0.8;

  // The window's dark background.
  std::shared_ptr<View> myBG;

  // Starts the closing animation; the window removes itself at its end, then onExitOKComplete.
  virtual void onExit();
  // The window has been removed after its closing animation.
  virtual void onExitOKComplete() {}
  // The back key closes the window like its close button.
  void onBackKey() override { onExit(); }

  bool closing() const { return closing_; }

 protected:
  // Builds the window on the clip `className` at (0, y) over its fading-in background.
  WinCoreBase(const std::string& className, double y);

  // Removes the window at once, without the closing animation.
  void removeSelf();

 private:
  bool closing_ = false;
};
