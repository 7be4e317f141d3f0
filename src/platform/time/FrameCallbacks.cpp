#include "platform/time/FrameCallbacks.h"

#include <algorithm>

namespace pf {

FrameCallbackId FrameCallbacks::add(std::function<void()> fn) {
  FrameCallbackId id = next_++;
  items_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

void FrameCallbacks::remove(FrameCallbackId id) {
  std::erase_if(items_, [id](const Item& it) { return it.id == id; });
}

void FrameCallbacks::run() {
  // Items stay sorted by id, and ids grow with every add, so the ones added while the list
  // runs lie above `last` and wait for the next frame. Each step looks the next id up afresh,
  // so removing any item (this one, a later one, an earlier one) from a callback is safe.
  if (items_.empty()) return;
  const FrameCallbackId last = next_ - 1;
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
