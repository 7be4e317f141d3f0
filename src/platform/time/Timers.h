#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace pf {

using TimerId = std::uint64_t;

// One-shot and repeating timers on the game clock. `fire(now)` runs every due timer in due
// time order (ties in the order they were set). A repeating timer fires no earlier than one
// period after its previous firing and never catches up missed periods. Cancelling is safe at
// any time, also from inside a callback and for a timer that already fired.
class Timers {
 public:
  TimerId after(double ms, std::function<void()> fn);
  TimerId every(double ms, std::function<void()> fn);
  bool cancel(TimerId id);
  bool pending(TimerId id) const;
  void fire(double nowMs);
  double now() const { return now_; }
  std::size_t size() const { return timers_.size(); }
  void clear();

 private:
  struct Timer {
    double due;
    double period;  // 0 for one-shot
    std::uint64_t order;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::map<TimerId, Timer> timers_;
  TimerId next_ = 1;
  std::uint64_t order_ = 0;
  double now_ = 0;
};

}  // namespace pf
