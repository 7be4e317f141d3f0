#include "game/layer/WinCore.h"

#include "framework/display/BlackBackground.h"

WinCore::WinCore(const std::string& className) : ViewBody(className) {
  setX(0);
  setY(kStartY);
  BlackBackground::type = 1;
  addBackGround(kBackgroundAlpha, 1);
  myBG = myBG1;
  addHandler("onExit", [this] { onExit(); });

  pf::TweenSpec in;
  in.y = 0;
  in.ease = pf::Ease::CircOut;
  addTweenTo(kInSeconds, std::move(in), [this] { onMoveComplete(); });
}

void WinCore::onExit() {
  if (cleanedUp()) return;
  closing_ = true;
  if (myBG) {
    pf::TweenSpec fade;
    fade.alpha = 0;
    myBG->addTweenTo(kOutSeconds, std::move(fade));
  }
  pf::TweenSpec out;
  out.y = kStartY;
  out.ease = pf::Ease::BackInOut;
  addTweenTo(kOutSeconds, std::move(out), [this] {
    auto self = shared_from_this();
    removeSelf();
    onExitOKComplete();
  });
}

void WinCore::removeSelf() {
  auto self = shared_from_this();
  removeAllChild(true);
}
