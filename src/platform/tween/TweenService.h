#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/tween/Ease.h"

namespace pf {

using TweenId = std::uint64_t;

struct GlowValues {
  std::uint32_t color = 0xFFFFFF;
  double alpha = 0;
  double blurX = 0;
  double blurY = 0;
  double strength = 0;
};

// What a tween animates and how. Unset properties are left alone.
struct TweenSpec {
  std::optional<double> x, y, rotation, scaleX, scaleY, alpha;
  // Animate the target's glow filter (added at the target's current look, invisible, if it has
  // none) and its colour matrix (added as neutral if it has none); the filters stay afterwards.
  std::optional<GlowValues> glow;
  std::optional<std::array<double, 20>> colorMatrix;
  // The target moves on a smooth curve that passes through each point and ends at (x, y);
  // x and y must then be set.
  std::vector<Point> through;
  // Scale around the centre of the target's bounds instead of its origin.
  bool scaleAroundCenter = false;
  Ease ease = Ease::Default;
  double delay = 0;  // seconds before the tween starts moving
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  // Who started the tween, when it matters: killTweensOwnedBy stops every tween of one owner,
  // whatever its target, and once the owner is gone the tween is dropped without its callbacks.
  std::weak_ptr<const void> owner;
};

// Tweens of display-object properties, stepped by the frame loop. A new tween of a target takes
// over the properties it animates from running tweens of that target, which keep animating the
// rest (a tween left with nothing to animate ends silently, without its completion). Targets and
// owners are held weakly: a tween whose target or owner has gone is dropped without its
// callbacks.
class TweenService {
 public:
  TweenId to(const std::shared_ptr<DisplayObject>& target, double seconds, TweenSpec spec);
  // Stops the tweens of one target; with `complete` each jumps to its end first and runs its
  // update callback once more and then its completion callback, all before this returns.
  // Tweens that those callbacks start are new ones and keep running.
  void killTweensOf(const DisplayObject* target, bool complete = false);
  void killAll(bool complete = false);
  // Stops the tweens started by `owner`, as killTweensOf does those of one target.
  void killTweensOwnedBy(const std::shared_ptr<const void>& owner, bool complete = false);
  void kill(TweenId id);
  bool isTweening(const DisplayObject* target) const;
  std::size_t size() const;
  // The target's glow filter; an invisible one is added when it has none.
  static std::shared_ptr<GlowFilter> glowOf(DisplayObject& target);
  // Gives the target that glow at once.
  static void setGlow(DisplayObject& target, const GlowValues& v);
  // Advances every tween by `ms`; completion callbacks run here, after all tweens stepped.
  void step(double ms);

 private:
  struct Tween;
  // Takes the tweens out of the list; with `complete`, ends them and runs their callbacks.
  void finish(const std::vector<std::shared_ptr<Tween>>& killed, bool complete);
  std::vector<std::shared_ptr<Tween>> tweens_;
  TweenId next_ = 1;
};

}  // namespace pf
