/*
 * Starts tweens, timers and guarded callbacks for one clip and ties their lifetime to the
 * participant. Tweens and guarded callbacks depend on the token life_, timers on the connections
 * in timers_. Cleanup ends all of them, after which new tweens and timers are refused.
 */
#include "framework/display/PluginCore.h"

#include "framework/effect/TweenManage.h"
#include "platform/runtime/Runtime.h"

TweenManage& PluginCore::tweenManage() { return TweenManage::instance(); }

void PluginCore::addTweenTo(double seconds, pf::TweenSpec props, std::function<void()> onComplete,
                            std::function<void()> onUpdate, int effect) {
  if (!myClip || !life_) return;
  // Owned by the life token: once it goes (cleanup, or the participant itself) the tween is
  // dropped without its callbacks.
  props.owner = life_;
  TweenManage::tweenTo(myClip, seconds, std::move(props), std::move(onComplete), std::move(onUpdate), effect);
  tweensStarted_ = true;
}

void PluginCore::addChildTween(const std::shared_ptr<pf::DisplayObject>& target, double seconds, pf::TweenSpec props) {
  if (!target || !life_) return;
  props.owner = life_;
  tweenManage().addTween(target, seconds, std::move(props));
}

void PluginCore::killTweens() {
  TweenManage::stopTweensOwnedBy(life_);
  if (tweensStarted_ && myClip) TweenManage::stopTweensOf(myClip.get());
}

pf::TimerId PluginCore::setTimeout(double ms, std::function<void()> fn) {
  if (!life_) return 0;
  // The callback needs its own id, which is known only after connectAfter returns, so both share
  // this cell.
  auto id = std::make_shared<pf::TimerId>(0);
  pf::Connection timer = pf::Runtime::get().timers().connectAfter(ms, [this, id, fn = std::move(fn)] {
    // Erased before fn runs, so pendingTimeouts() no longer counts this timer inside it.
    timers_.erase(*id);
    fn();
  });
  *id = timer.id();
  timers_.emplace(*id, std::move(timer));
  return *id;
}

std::function<void()> PluginCore::guard(std::function<void()> fn) const {
  std::weak_ptr<char> alive = life_;
  return [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

void PluginCore::releaseDeferred() {
  // Must come before the reset of life_, because killTweens finds the owned tweens by that token.
  killTweens();
  tweensStarted_ = false;
  timers_.clear();
  life_.reset();
}

void PluginCore::cleanup() {
  releaseDeferred();
  EventCore::cleanup();
}
