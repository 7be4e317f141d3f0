#include "platform/time/Timers.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace pf {

namespace {

// Frame times are frame × 1000 / 60 while due times are sums of such times and delays, so the
// two can differ in the last bit; a timer due within this margin belongs to this frame.
constexpr double kDueSlackMs = 1e-6;

}  // namespace

TimerId Timers::set(double due, double period, std::function<void()> fn) {
  const TimerId id = calls_.add(std::move(fn));
  schedule_.emplace(id, Schedule{due, period, order_++});
  return id;
}

TimerId Timers::after(double ms, std::function<void()> fn) { return set(now_ + std::max(0.0, ms), 0, std::move(fn)); }

TimerId Timers::every(double ms, std::function<void()> fn) {
  // A repeating timer needs a period above zero; anything shorter than a millisecond counts as
  // one (it still fires at most once per fire()).
  const double period = std::max(ms, 1.0);
  return set(now_ + period, period, std::move(fn));
}

Connection Timers::connectAfter(double ms, std::function<void()> fn) { return hold(after(ms, std::move(fn))); }

Connection Timers::connectEvery(double ms, std::function<void()> fn) { return hold(every(ms, std::move(fn))); }

Connection Timers::hold(TimerId id) {
  return calls_.hold(id, [this, id] { cancel(id); });
}

bool Timers::cancel(TimerId id) {
  if (!schedule_.erase(id)) return false;
  calls_.remove(id);
  return true;
}

bool Timers::pending(TimerId id) const { return schedule_.count(id) > 0; }

void Timers::clear() {
  schedule_.clear();
  calls_.clear();
}

double Timers::nextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& [id, s] : schedule_) due = std::min(due, s.due);
  return due;
}

void Timers::fire(double nowMs) {
  now_ = nowMs;
  // Only the timers that were due when this call began fire in it; one set by a callback
  // waits for the next call even when its time has already come.
  std::vector<std::tuple<double, std::uint64_t, TimerId>> due;
  for (const auto& [id, s] : schedule_)
    if (s.due <= nowMs + kDueSlackMs) due.emplace_back(s.due, s.order, id);
  std::sort(due.begin(), due.end());

  for (const auto& [when, order, id] : due) {
    auto it = schedule_.find(id);
    if (it == schedule_.end() || it->second.order != order) continue;  // cancelled meanwhile
    auto fn = calls_.function(id);  // outlives a cancel in the callback
    if (it->second.period > 0) {
      // The next tick comes a full period after this one, however late this one is: missed
      // periods are dropped, not caught up.
      it->second.due = nowMs + it->second.period;
      it->second.order = order_++;
    } else {
      cancel(id);
    }
    (*fn)();
  }
}

}  // namespace pf
