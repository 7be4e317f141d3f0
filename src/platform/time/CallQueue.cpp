#include "platform/time/CallQueue.h"

#include <cstdint>
#include <memory>

namespace pf {

Connection CallQueue::post(std::function<void()> fn) {
  // The call learns its id once it is listed; it runs only in a later run(), by which time it
  // knows it. The list keeps the running function alive after it is taken off.
  auto id = std::make_shared<std::uint64_t>(0);
  Connection held = calls_.connect([this, id, fn = std::move(fn)] {
    calls_.remove(*id);
    fn();
  });
  *id = held.id();
  return held;
}

}  // namespace pf
