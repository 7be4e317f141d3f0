#include "platform/runtime/FramePacer.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Runtime.h"

namespace pf {

FramePacer::FramePacer(Runtime& runtime) : runtime_(runtime), next_(runtime.clock().now()) {}

FramePacer::After FramePacer::frame() {
  runtime_.runFrame();
  next_ += Clock::kFrameMs;
  const double now = runtime_.clock().now();
  if (now - next_ > 100) next_ = now;
  const double work = runtime_.nextWorkAt();
  const bool everyFrame = work == -std::numeric_limits<double>::infinity();
  // Work of every frame keeps the pace; a timer is met at its time, never later.
  After after;
  after.paceUntil = everyFrame ? next_ : std::min(work, next_);
  after.rest = !everyFrame && work > next_;
  after.restUntil = work;
  return after;
}

void FramePacer::restart() { next_ = runtime_.clock().now(); }

}  // namespace pf
