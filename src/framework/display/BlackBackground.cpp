/*
 * Draws a black rectangle sized from the stage into the view's clip, then sets the opacity on the
 * clip, either at once or through a tween from zero.
 */
#include "framework/display/BlackBackground.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"

#include "framework/display/WorldManage.h"
#include "platform/display/FilledRect.h"

BlackBackground::State& BlackBackground::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}

BlackBackground::BlackBackground(double opacity, int fade) {
  double w = WorldManage::state().stageWidth, h = WorldManage::state().stageHeight;
  auto rect = std::make_shared<pf::FilledRect>(w, h, 0x000000);
  // On a 1000 by 600 stage this spans -1000 to 3000 across and -1000 to 2600 down.
  if (state().type == 1) {
    rect->x = -1000;
    rect->y = -1000;
    rect->w = w + 3000;
    rect->h = h + 3000;
  }
  myClip->addChild(rect);
  if (fade == 1) {
    setAlpha(0);
    pf::TweenSpec in;
    in.alpha = opacity;
    addTweenTo(kFadeSeconds, std::move(in));
  } else {
    setAlpha(opacity);
  }
}
