#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/TweenService.h"

// The tween layer over the platform's tween service. Properties are a pf::TweenSpec; the
// completion and update callbacks given as arguments are used only when the properties name
// none of their own. `effect` 1 selects the circular ease-out.
class TweenManage {
 public:
  static TweenManage& instance();
  void init() {}

  // Stops every running tween of the target (without completing them), then starts this one.
  static pf::TweenId tweenTo(const std::shared_ptr<pf::DisplayObject>& target, double seconds, pf::TweenSpec props,
                             std::function<void()> onComplete = {}, std::function<void()> onUpdate = {},
                             int effect = 0);
  // Starts the tween beside the running ones (they give up only the properties it animates).
  pf::TweenId addTween(const std::shared_ptr<pf::DisplayObject>& target, double seconds, pf::TweenSpec props,
                       std::function<void()> onComplete = {}, std::function<void()> onUpdate = {}, int effect = 0);
  // With `complete`, each tween first jumps to its end and runs its completion.
  static void stopTweensOf(const pf::DisplayObject* target, bool complete = false);
  // Stops every tween started with `owner` in its properties (TweenSpec::owner).
  static void stopTweensOwnedBy(const std::shared_ptr<const void>& owner, bool complete = false);

  // At once: a glow of the colour, opacity 1, that blur and strength.
  void addMB(const std::shared_ptr<pf::DisplayObject>& target, std::uint32_t color = 0, double blur = 5,
             double strength = 10);
  // Over `seconds`: colour matrix back to neutral, glow to white at opacity 0, blur 0,
  // strength 3. The glow filter stays, invisible.
  void backColorInit1(const std::shared_ptr<pf::DisplayObject>& target, double seconds = 0.5);

 private:
  static pf::TweenSpec prepare(pf::TweenSpec props, std::function<void()> onComplete,
                               std::function<void()> onUpdate, int effect);
};
