#include "framework/loader/LoadMessage.h"

#include "framework/core/EventCore.h"
#include "framework/loader/LibraryLoader.h"
#include "platform/assets/TextFile.h"
#include "platform/runtime/Runtime.h"

void LoadMessage::sendTextString() {
  if (error_num > 0 || timer_ != 0 || !life_) return;
  std::weak_ptr<char> alive = life_;
  timerRuntime_ = pf::Runtime::get().stagePtr();
  timer_ = pf::Runtime::get().timers().after(0, [this, alive] {
    if (!alive.expired()) answer();
  });
}

void LoadMessage::answer() {
  timer_ = 0;
  auto text = pf::readTextFile(LibraryLoader::resolveAppPath(url_));
  if (text) {
    data = std::move(*text);
    if (onCompleteFunction) {
      auto fn = onCompleteFunction;
      fn();
    } else {
      EventCore::instance().sendEvent(LOAD_MESSAGE_COMPLETE, this);
    }
    return;
  }
  ++error_num;
  if (onErrorFunction) {
    auto fn = onErrorFunction;
    fn();
  } else {
    EventCore::instance().sendEvent(LOAD_MESSAGE_ERROR, this);
  }
}

void LoadMessage::cleanup() {
  if (timer_ != 0 && !timerRuntime_.expired()) pf::Runtime::get().timers().cancel(timer_);
  timer_ = 0;
  life_.reset();
  onCompleteFunction = nullptr;
  onErrorFunction = nullptr;
}
