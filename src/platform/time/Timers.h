#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/time/CallbackList.h"
#include "platform/time/Connection.h"

namespace pf {

using TimerId = CallbackId;

// One-shot and repeating timers on the game clock. `fire(now)` runs every due timer in due
// time order (ties in the order they were set). A repeating timer fires no earlier than one
// period after its previous firing and never catches up missed periods. Cancelling is safe at
// any time, also from inside a callback and for a timer that already fired. Ids are unique in
// the process, so an id kept from another timer list (an earlier runtime's) cancels nothing here.
class Timers {
 public:
  Timers() = default;
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  TimerId after(double ms, std::function<void()> fn);
  TimerId every(double ms, std::function<void()> fn);
  // The same, held by the returned connection: the timer is cancelled when it goes.
  Connection connectAfter(double ms, std::function<void()> fn);
  Connection connectEvery(double ms, std::function<void()> fn);
  bool cancel(TimerId id);
  bool pending(TimerId id) const;
  void fire(double nowMs);
  double now() const { return now_; }
  // When the earliest timer is due (infinity without timers), so that a loop with nothing
  // else to do can sleep until then.
  double nextDue() const;
  std::size_t size() const { return calls_.size(); }
  void clear();

 private:
  // When each listed call is due.
  struct Schedule {
    double due;
    double period;  // 0 for one-shot
    std::uint64_t order;
  };
  TimerId set(double due, double period, std::function<void()> fn);
  Connection hold(TimerId id);
  CallbackList<> calls_;
  std::map<TimerId, Schedule> schedule_;
  std::uint64_t order_ = 0;
  double now_ = 0;
};

}  // namespace pf
