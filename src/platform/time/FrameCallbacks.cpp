#include "platform/time/FrameCallbacks.h"

#include <algorithm>

namespace pf {

namespace {
FrameCallbackId nextId = 1;  // shared by every list of the process, and only ever growing
}  // namespace

FrameCallbacks::FrameCallbacks() = default;

// Connections held by the functions that go with the list must find it gone.
FrameCallbacks::~FrameCallbacks() { alive_.reset(); }

FrameCallbackId FrameCallbacks::add(std::function<void()> fn) {
  FrameCallbackId id = nextId++;
  items_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

Connection FrameCallbacks::connect(std::function<void()> fn) {
  FrameCallbackId id = add(std::move(fn));
  return Connection(alive_, id, [this, id] { remove(id); });
}

void FrameCallbacks::remove(FrameCallbackId id) {
  auto it = std::find_if(items_.begin(), items_.end(), [id](const Item& i) { return i.id == id; });
  if (it == items_.end()) return;
  // Destroyed once the list is consistent again: it may hold an owner whose connections
  // remove further functions as it goes.
  std::shared_ptr<std::function<void()>> fn = std::move(it->fn);
  items_.erase(it);
}

void FrameCallbacks::run() {
  // Items stay sorted by id, and ids grow with every add, so the ones added while the list
  // runs lie above `last` and wait for the next frame. Each step looks the next id up afresh,
  // so removing any item (this one, a later one, an earlier one) from a callback is safe.
  if (items_.empty()) return;
  const FrameCallbackId last = nextId - 1;
  FrameCallbackId after = 0;
  for (;;) {
    auto it = std::partition_point(items_.begin(), items_.end(), [after](const Item& i) { return i.id <= after; });
    if (it == items_.end() || it->id > last) break;
    after = it->id;
    std::shared_ptr<std::function<void()>> fn = it->fn;  // survives its own removal
    (*fn)();
  }
}

}  // namespace pf
