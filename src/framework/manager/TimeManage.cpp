#include "framework/manager/TimeManage.h"

#include "framework/core/EventCore.h"
#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

TimeManage::TimeManage() {
  timer_ = pf::Runtime::get().timers().every(kPeriodMs, [this] { tick(); });
}

TimeManage::~TimeManage() { cleanup(); }

void TimeManage::addBackFunction(const void* key, std::function<void()> fn) { list_.add(key, std::move(fn)); }

void TimeManage::delBackFunction(const void* key) { list_.remove(key); }

void TimeManage::cleanup() {
  if (timer_ != 0 && !stale()) pf::Runtime::get().timers().cancel(timer_);
  timer_ = 0;
  list_.clear();
}

void TimeManage::tick() {
  if (SystemManage::pause) list_.run();
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
}
