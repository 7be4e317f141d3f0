#include "framework/loader/NextFrameCall.h"

#include "platform/runtime/Runtime.h"

void NextFrameCall::start(std::function<void()> fn) {
  if (pending() || ended_) return;
  pending_ = true;
  timer_ = pf::Runtime::get().timers().connectAfter(0, [this, fn = std::move(fn)] {
    pending_ = false;
    fn();  // last: it may destroy the owner, and this with it
  });
}

void NextFrameCall::end() {
  ended_ = true;
  pending_ = false;
  timer_.disconnect();
}
