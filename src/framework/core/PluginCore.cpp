/*
 * Ties tweens and timers to a life token, so that work started here does not call back once the
 * participant is cleaned up. Callbacks hold the token weakly and check it before they run. cleanup
 * releases this deferred work first and then leaves the bus.
 */
#include "framework/core/PluginCore.h"

#include <algorithm>

#include "framework/effect/ScreenPosition.h"
#include "framework/effect/TweenManage.h"
#include "platform/runtime/Runtime.h"

ScreenPosition& PluginCore::screenPosition() { return ScreenPosition::instance(); }
TweenManage& PluginCore::tweenManage() { return TweenManage::instance(); }

void PluginCore::addTweenTo(double seconds, pf::TweenSpec props, std::function<void()> onComplete,
                            std::function<void()> onUpdate, int effect) {
  if (!myClip || !life_) return;
  // Only a callback that is set gets wrapped: the wrapper of an empty one would itself look set,
  // and would throw when called.
  if (props.onComplete) props.onComplete = guard(std::move(props.onComplete));
  if (props.onUpdate) props.onUpdate = guard(std::move(props.onUpdate));
  TweenManage::tweenTo(myClip, seconds, std::move(props), onComplete ? guard(std::move(onComplete)) : nullptr,
                       onUpdate ? guard(std::move(onUpdate)) : nullptr, effect);
  tweensStarted_ = true;
}

void PluginCore::killTweens() {
  if (tweensStarted_ && myClip) TweenManage::stopTweensOf(myClip.get());
}

pf::TimerId PluginCore::setTimeout(double ms, std::function<void()> fn) {
  if (!life_) return 0;
  auto& timers = pf::Runtime::get().timers();
  timerRuntime_ = pf::Runtime::get().stagePtr();
  std::weak_ptr<char> alive = life_;
  // The callback needs its own id, but after() returns that id only once the callback has been
  // handed over. The shared cell is filled afterwards and read when the timer fires.
  auto cell = std::make_shared<pf::TimerId>(0);
  pf::TimerId id = timers.after(ms, [this, alive, cell, fn = std::move(fn)] {
    if (alive.expired()) return;
    std::erase(timers_, *cell);
    fn();
  });
  *cell = id;
  timers_.push_back(id);
  return id;
}

void PluginCore::clearTimeout(pf::TimerId id) {
  // With the remembered stage gone, the id is only forgotten and the current runtime's timers are
  // left alone.
  if (!timerRuntime_.expired()) pf::Runtime::get().timers().cancel(id);
  std::erase(timers_, id);
}

std::function<void()> PluginCore::guard(std::function<void()> fn) const {
  std::weak_ptr<char> alive = life_;
  return [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

void PluginCore::releaseDeferred() {
  killTweens();
  tweensStarted_ = false;
  if (!timers_.empty() && !timerRuntime_.expired()) {
    auto& timers = pf::Runtime::get().timers();
    for (pf::TimerId id : timers_) timers.cancel(id);
  }
  timers_.clear();
  // Dropping the token disarms the guarded callbacks and makes later addTweenTo and setTimeout
  // calls return at once.
  life_.reset();
}

void PluginCore::cleanup() {
  releaseDeferred();
  EventCore::cleanup();
}
