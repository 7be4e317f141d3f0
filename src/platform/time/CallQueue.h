#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Connection.h"

namespace pf {

// One-shot calls queued for a later point of the frame. run() makes, in order, the calls that
// were queued before it began; a call queued while it runs waits for the next run(). Each call
// is held by its connection: one disconnected (or destroyed) before its turn is never made.
class CallQueue {
 public:
  CallQueue();
  ~CallQueue();
  CallQueue(const CallQueue&) = delete;
  CallQueue& operator=(const CallQueue&) = delete;

  Connection post(std::function<void()> fn);
  void run();
  std::size_t size() const { return calls_.size(); }

 private:
  struct Call {
    std::uint64_t id;
    std::shared_ptr<std::function<void()>> fn;
  };
  void drop(std::uint64_t id);
  std::vector<Call> calls_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // what connections watch
};

}  // namespace pf
