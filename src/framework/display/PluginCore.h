#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/core/EventCore.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/time/Connection.h"
#include "platform/time/Timers.h"
#include "platform/tween/TweenService.h"

class TweenManage;

// A bus participant that owns one clip. Everything deferred that it starts (tween completions
// through addTweenTo, timers through setTimeout, guarded callbacks) dies with its cleanup.
class PluginCore : public EventCore {
 public:
  PluginCore() = default;
  // Timers are held by connections and callbacks guarded by the life token, so a participant
  // that dies without its cleanup is never called back either.
  ~PluginCore() override = default;

  // The view's clip: a pf::Clip when built on a library symbol, an empty container otherwise.
  std::shared_ptr<pf::DisplayObjectContainer> myClip;

  static TweenManage& tweenManage();

  // Tweens the clip with TweenManage::tweenTo (which first stops the clip's running tweens).
  // The completion runs only while this participant has not been cleaned up.
  void addTweenTo(double seconds, pf::TweenSpec props, std::function<void()> onComplete = {},
                  std::function<void()> onUpdate = {}, int effect = 0);
  // Tweens `target`, a clip inside this one, beside its running tweens (TweenManage::addTween).
  // The tween is this participant's: its cleanup stops it, as it stops those of addTweenTo.
  void addChildTween(const std::shared_ptr<pf::DisplayObject>& target, double seconds, pf::TweenSpec props);
  // Stops every tween this participant started, and every tween of the clip when tweens were
  // started through addTweenTo.
  void killTweens();

  // A one-shot timer on the game clock that is cancelled by cleanup.
  pf::TimerId setTimeout(double ms, std::function<void()> fn);
  // Timers set and not yet fired.
  std::size_t pendingTimeouts() const { return timers_.size(); }

  // Wraps `fn` so that it does nothing once this participant is cleaned up or gone; for
  // callbacks handed to services that do not know the participant.
  std::function<void()> guard(std::function<void()> fn) const;
  std::weak_ptr<void> lifeToken() const { return life_; }

  // Timers and tweens first, then the bus (EventCore::cleanup).
  void cleanup() override;

 protected:
  bool tweensStarted_ = false;

 private:
  void releaseDeferred();
  std::shared_ptr<char> life_ = std::make_shared<char>();
  std::map<pf::TimerId, pf::Connection> timers_;  // the pending ones
};
