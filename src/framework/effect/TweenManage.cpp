/*
 * Starts and stops tweens on display objects through the runtime's tween service, keeping no tween
 * state of its own. Both ways of starting a tween share prepare() and differ in whether running
 * tweens are stopped first. The glow helpers also end in a service tween, so that their values
 * take over from tweens still running.
 */
#include "framework/effect/TweenManage.h"

#include "platform/display/Filters.h"
#include "platform/runtime/Runtime.h"

TweenManage& TweenManage::instance() {
  static TweenManage manage;
  return manage;
}

pf::TweenSpec TweenManage::prepare(pf::TweenSpec props, std::function<void()> onComplete,
                                   std::function<void()> onUpdate, int effect) {
  if (!props.onComplete) props.onComplete = std::move(onComplete);
  if (!props.onUpdate) props.onUpdate = std::move(onUpdate);
  // An effect of 1 replaces even an ease already set in props; other values leave it alone.
  if (effect == 1) props.ease = pf::Ease::CircOut;
  return props;
}

pf::TweenId TweenManage::tweenTo(const std::shared_ptr<pf::DisplayObject>& target, double seconds, pf::TweenSpec props,
                                 std::function<void()> onComplete, std::function<void()> onUpdate, int effect) {
  // A null target gives id 0, and neither callback is called.
  if (!target) return 0;
  auto spec = prepare(std::move(props), std::move(onComplete), std::move(onUpdate), effect);
  auto& tweens = pf::Runtime::get().tweens();
  // This has to come before to(), or the new tween would be stopped as well.
  tweens.killTweensOf(target.get(), false);
  return tweens.to(target, seconds, std::move(spec));
}

pf::TweenId TweenManage::addTween(const std::shared_ptr<pf::DisplayObject>& target, double seconds, pf::TweenSpec props,
                                  std::function<void()> onComplete, std::function<void()> onUpdate, int effect) {
  if (!target) return 0;
  auto spec = prepare(std::move(props), std::move(onComplete), std::move(onUpdate), effect);
  return pf::Runtime::get().tweens().to(target, seconds, std::move(spec));
}

void TweenManage::stopTweensOf(const pf::DisplayObject* target, bool complete) {
  if (target) pf::Runtime::get().tweens().killTweensOf(target, complete);
}

void TweenManage::stopTweensOwnedBy(const std::shared_ptr<const void>& owner, bool complete) {
  if (owner) pf::Runtime::get().tweens().killTweensOwnedBy(owner, complete);
}

void TweenManage::addMB(const std::shared_ptr<pf::DisplayObject>& target, std::uint32_t color, double blur,
                        double strength) {
  if (!target) return;
  pf::GlowValues glow{color, 1, blur, blur, strength};
  pf::TweenService::setGlow(*target, glow);
  // A glow tween still running (a fade-off) must not take the glow back.
  pf::TweenSpec hold;
  hold.glow = glow;
  pf::Runtime::get().tweens().to(target, 0, std::move(hold));
}

void TweenManage::backColorInit1(const std::shared_ptr<pf::DisplayObject>& target, double seconds) {
  if (!target) return;
  pf::GlowValues off{0xFFFFFF, 0, 0, 0, 3};
  pf::TweenSpec spec;
  spec.glow = off;
  spec.colorMatrix = pf::ColorMatrixFilter::identity();
  // With no duration the values are written directly, so they hold when this returns; the tween
  // below still starts and takes these properties from running ones. Only colour matrix filters
  // already present are reset here.
  if (seconds <= 0) {
    pf::TweenService::setGlow(*target, off);
    for (auto& f : target->filters)
      if (auto m = std::dynamic_pointer_cast<pf::ColorMatrixFilter>(f)) m->m = pf::ColorMatrixFilter::identity();
  }
  pf::Runtime::get().tweens().to(target, seconds, std::move(spec));
}
