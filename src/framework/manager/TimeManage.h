#pragma once

#include <functional>

#include "framework/manager/KeyedCallbacks.h"
#include "framework/manager/RuntimeSingleton.h"
#include "platform/time/Connection.h"

// The second timer: every 1000 ms it calls its callback list (only while the running flag is
// set) and then, in every case, sends "time_event" on the bus.
//
// Callbacks are keyed by their owner: adding a second function under the same key keeps the
// first, so one owner is called once per tick.
//
// One instance per runtime (instance()); the first use creates the timer and starts it, and
// reset() stops it with the instance (a fresh run or test starts anew).
class TimeManage : public RuntimeSingleton<TimeManage> {
 public:
  static constexpr double kPeriodMs = 1000;

  ~TimeManage();
  TimeManage(const TimeManage&) = delete;
  TimeManage& operator=(const TimeManage&) = delete;

  void init() {}
  void addBackFunction(const void* key, std::function<void()> fn);
  void delBackFunction(const void* key);
  // Stops the timer and empties the list.
  void cleanup();
  bool running() const { return timer_.connected(); }

 private:
  friend class RuntimeSingleton<TimeManage>;
  TimeManage();
  void tick();
  KeyedCallbacks list_;
  pf::Connection timer_;
};
