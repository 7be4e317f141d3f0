#pragma once

#include <functional>
#include <memory>

#include "platform/display/Stage.h"
#include "platform/time/Timers.h"

// One call made on a later frame (a zero-delay timer), the way an asynchronous read answers.
// It dies with its owner: once the owner (and so this member) is gone, or after end(), the call
// is never made; a pending timer is only cancelled on the runtime it was set on.
class NextFrameCall {
 public:
  // Sets the call; does nothing while one is pending or after end().
  void start(std::function<void()> fn);
  bool pending() const { return timer_ != 0; }
  // Cancels a pending call for good: start() does nothing from now on.
  void end();

 private:
  pf::TimerId timer_ = 0;
  std::weak_ptr<pf::Stage> timerRuntime_;  // the runtime whose timer list holds timer_
  std::shared_ptr<char> life_ = std::make_shared<char>();
};
