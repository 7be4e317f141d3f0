#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"

#include "platform/time/Timers.h"

// The second timer: every 1000 ms it calls its callback list (only while the running flag is
// set) and then, in every case, sends "time_event" on the bus.
//
// Callbacks are keyed by their owner: adding a second function under the same key keeps the
// first, so one owner is called once per tick.
class TimeManage {
 public:
  static constexpr double kPeriodMs = 1000;

  // The first use creates the timer and starts it.
  static TimeManage& instance();
  // Stops the timer and forgets the instance (a fresh run or test starts anew).
  static void reset();
  // Whether the runtime it was made with is gone (a test threw it away); instance() then
  // makes a fresh one on the current runtime.
  bool stale() const { return runtimeStage_.expired(); }

  ~TimeManage();
  TimeManage(const TimeManage&) = delete;
  TimeManage& operator=(const TimeManage&) = delete;

  void init() {}
  void addBackFunction(const void* key, std::function<void()> fn);
  void delBackFunction(const void* key);
  // Stops the timer and empties the list.
  void cleanup();
  bool running() const { return timer_ != 0; }

 private:
  std::weak_ptr<pf::Stage> runtimeStage_;
  TimeManage();
  void tick();
  struct Entry {
    const void* key;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Entry> list_;
  pf::TimerId timer_ = 0;
};
