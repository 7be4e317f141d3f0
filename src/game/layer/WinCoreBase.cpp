/*
 * Gives windows their shared background and closing. onExit() runs two tweens of equal length, one
 * for the background and one for the window, and the window's tween does the removal when it ends.
 */
#include "game/layer/WinCoreBase.h"

#include "framework/display/BlackBackground.h"

WinCoreBase::WinCoreBase(const std::string& className, double y) : ViewBody(className) {
  setX(0);
  setY(y);
  BlackBackground::state().type = 1;
  addBackGround(kBackgroundAlpha, 1);
  myBG = myBG1;
  addHandler("onExit", [this] { onExit(); });
}

void WinCoreBase::onExit() {
  if (cleanedUp()) return;
  closing_ = true;
  if (myBG) {
    pf::TweenSpec fade;
    fade.alpha = 0;
    myBG->addTweenTo(kOutSeconds, std::move(fade));
  }
  pf::TweenSpec out;
  out.y = kClosedY;
  out.ease = pf::Ease::BackInOut;
  addTweenTo(kOutSeconds, std::move(out), [this] {
    // Holds the window through its own removal, because onExitOKComplete() is still called on it
    // afterwards.
    auto self = shared_from_this();
    removeSelf();
    onExitOKComplete();
  });
}

void WinCoreBase::removeSelf() {
  auto self = shared_from_this();
  removeAllChild(true);
}
