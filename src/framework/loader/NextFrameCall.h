#pragma once

#include <functional>

#include "platform/time/Connection.h"

// One call made on a later frame (a zero-delay timer), the way an asynchronous read answers.
// It dies with its owner: once the owner (and so this member) is gone, or after end(), the call
// is never made.
class NextFrameCall {
 public:
  // Sets the call; does nothing while one is pending or after end().
  void start(std::function<void()> fn);
  // Set and not yet made (a call left on a runtime that has gone never will be).
  bool pending() const { return pending_ && timer_.connected(); }
  // Cancels a pending call for good: start() does nothing from now on.
  void end();

 private:
  pf::Connection timer_;
  bool pending_ = false;
  bool ended_ = false;
};
