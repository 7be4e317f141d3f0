#include "platform/time/CallQueue.h"

#include <algorithm>

namespace pf {

namespace {
std::uint64_t nextId = 1;  // shared by every queue of the process
}  // namespace

CallQueue::CallQueue() = default;

// Connections held by the calls that go with the queue must find it gone.
CallQueue::~CallQueue() { alive_.reset(); }

Connection CallQueue::post(std::function<void()> fn) {
  const std::uint64_t id = nextId++;
  calls_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
  return Connection(alive_, id, [this, id] { drop(id); });
}

void CallQueue::drop(std::uint64_t id) {
  auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
  if (it == calls_.end()) return;
  // Destroyed once the queue is consistent again: it may hold an owner that drops further
  // calls as it goes.
  std::shared_ptr<std::function<void()>> fn = std::move(it->fn);
  calls_.erase(it);
}

void CallQueue::run() {
  if (calls_.empty()) return;
  // Ids only grow, so the calls queued while this runs lie above `last`. Each turn looks the
  // next call up afresh: any call may be dropped by the one before it.
  const std::uint64_t last = nextId - 1;
  while (!calls_.empty() && calls_.front().id <= last) {
    std::shared_ptr<std::function<void()>> fn = std::move(calls_.front().fn);
    calls_.erase(calls_.begin());
    (*fn)();
  }
}

}  // namespace pf
