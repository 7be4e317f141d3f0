/*
 * Creating the instance starts a repeating timer whose ticks go out as TIME_EVENT on the bus.
 */
#include "framework/manager/TimeManage.h"

#include "framework/core/EventCore.h"
#include "platform/runtime/Runtime.h"

TimeManage::TimeManage()
    : timer_(pf::Runtime::get().timers().connectEvery(kPeriodMs, [] { EventCore::instance().sendEvent(EventCore::TIME_EVENT); })) {}
