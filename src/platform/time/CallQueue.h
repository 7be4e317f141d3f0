#pragma once

#include <cstddef>
#include <functional>

#include "platform/time/Connection.h"
#include "platform/time/FrameCallbacks.h"

namespace pf {

// One-shot calls queued for a later point of the frame. run() makes, in order, the calls that
// were queued before it began; a call queued while it runs waits for the next run(). Each call
// is held by its connection: one disconnected (or destroyed) before its turn is never made.
// A frame list whose functions each take themselves off before they run.
class CallQueue {
 public:
  Connection post(std::function<void()> fn);
  void run() { calls_.run(); }
  std::size_t size() const { return calls_.size(); }

 private:
  FrameCallbacks calls_;
};

}  // namespace pf
