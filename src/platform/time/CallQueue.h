#pragma once

#include <cstddef>
#include <functional>

#include "platform/time/CallbackList.h"
#include "platform/time/Connection.h"

namespace pf {

// One-shot calls queued for a later point of the frame: a callback list whose calls each take
// themselves off before they run. run() makes, in order, the calls that were queued before it
// began; one queued while it runs waits for the next run(). Each call is held by its
// connection: one disconnected (or destroyed) before its turn is never made.
class CallQueue {
 public:
  Connection post(std::function<void()> fn);
  void run() { calls_.run(); }
  std::size_t size() const { return calls_.size(); }

 private:
  CallbackList<> calls_;
};

}  // namespace pf
