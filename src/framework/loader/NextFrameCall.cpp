#include "framework/loader/NextFrameCall.h"

#include "platform/runtime/Runtime.h"

void NextFrameCall::start(std::function<void()> fn) {
  if (timer_ != 0 || !life_) return;
  std::weak_ptr<char> alive = life_;
  timerRuntime_ = pf::Runtime::get().stagePtr();
  timer_ = pf::Runtime::get().timers().after(0, [this, alive, fn = std::move(fn)] {
    if (alive.expired()) return;
    timer_ = 0;
    fn();
  });
}

void NextFrameCall::end() {
  if (timer_ != 0 && !timerRuntime_.expired()) pf::Runtime::get().timers().cancel(timer_);
  timer_ = 0;
  life_.reset();
}
