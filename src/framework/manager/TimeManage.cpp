/*
 * Drives the once-a-second callbacks: the constructor connects the timer to tick(), and cleanup(),
 * also run by the destructor, stops it before emptying the list.
 */
#include "framework/manager/TimeManage.h"

#include "framework/core/EventCore.h"
#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

// timer_ is declared after list_, so the list exists before a tick can run it.
TimeManage::TimeManage() : timer_(pf::Runtime::get().timers().connectEvery(kPeriodMs, [this] { tick(); })) {}

TimeManage::~TimeManage() { cleanup(); }

void TimeManage::addBackFunction(const void* key, std::function<void()> fn) { list_.add(key, std::move(fn)); }

void TimeManage::delBackFunction(const void* key) { list_.remove(key); }

void TimeManage::cleanup() {
  timer_.disconnect();
  list_.clear();
}

void TimeManage::tick() {
  if (SystemManage::state().pause) list_.run();
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
}
