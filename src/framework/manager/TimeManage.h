#pragma once

#include "framework/manager/RuntimeSingleton.h"
#include "platform/time/Connection.h"

// The second timer: every 1000 ms it sends "time_event" on the bus, the game's heartbeat.
//
// One instance per runtime (instance()); the first use creates the timer and starts it, and
// reset() stops it with the instance (a fresh run or test starts anew).
class TimeManage : public RuntimeSingleton<TimeManage> {
 public:
  static constexpr double kPeriodMs = 1000;

  TimeManage(const TimeManage&) = delete;
  TimeManage& operator=(const TimeManage&) = delete;

  void init() {}

 private:
  friend class RuntimeSingleton<TimeManage>;
  TimeManage();
  pf::Connection timer_;
};
