/*
 * Disables a button view: the white tint is tweened, while pointer input on the whole clip stops
 * at once, even when only a part is tinted. A view without a clip is left alone.
 */
#include "framework/display/ButtonClip.h"

#include "framework/display/View.h"
#include "framework/effect/TweenManage.h"
#include "platform/display/Filters.h"

ButtonClip& ButtonClip::instance() {
  static ButtonClip tools;
  return tools;
}

void ButtonClip::disable(View& view, const std::shared_ptr<pf::DisplayObject>& tinted) {
  auto clip = view.body();
  if (!clip) return;
  pf::TweenSpec spec;
  spec.colorMatrix = pf::ColorMatrixFilter::tint(0xFFFFFF, 1);
  TweenManage::tweenTo(tinted ? tinted : clip, 0.2, std::move(spec));
  clip->mouseEnabled = false;
  clip->mouseChildren = false;
}
