#include "game/layer/WinCore2.h"

#include "framework/display/BlackBackground.h"

WinCore2::WinCore2(const std::string& className) : ViewBody(className) {
  setX(0);
  setY(0);
  BlackBackground::type = 1;
  addBackGround(kBackgroundAlpha, 1);
  myBG = myBG1;
  addHandler("onExit", [this] { onExit(); });
}

void WinCore2::onExit() {
  if (cleanedUp()) return;
  closing_ = true;
  if (myBG) {
    pf::TweenSpec fade;
    fade.alpha = 0;
    myBG->addTweenTo(kOutSeconds, std::move(fade));
  }
  pf::TweenSpec out;
  out.y = kEndY;
  out.ease = pf::Ease::BackInOut;
  addTweenTo(kOutSeconds, std::move(out), [this] {
    auto self = shared_from_this();
    removeSelf();
    onExitOKComplete();
  });
}

void WinCore2::removeSelf() {
  auto self = shared_from_this();
  removeAllChild(true);
}
