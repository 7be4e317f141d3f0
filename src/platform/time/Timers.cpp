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

TimerId nextId = 1;  // shared by every timer list of the process

}  // namespace

Timers::Timers() = default;

// Connections held by the callbacks that go with the list must find it gone.
Timers::~Timers() { alive_.reset(); }

TimerId Timers::after(double ms, std::function<void()> fn) {
  TimerId id = nextId++;
  timers_.emplace(id, Timer{now_ + std::max(0.0, ms), 0, order_++, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

TimerId Timers::every(double ms, std::function<void()> fn) {
  TimerId id = nextId++;
  // A repeating timer needs a period above zero; anything shorter than a millisecond counts as
  // one (it still fires at most once per fire()).
  double period = std::max(ms, 1.0);
  timers_.emplace(id, Timer{now_ + period, period, order_++, std::make_shared<std::function<void()>>(std::move(fn))});
  return id;
}

Connection Timers::connectAfter(double ms, std::function<void()> fn) { return hold(after(ms, std::move(fn))); }

Connection Timers::connectEvery(double ms, std::function<void()> fn) { return hold(every(ms, std::move(fn))); }

Connection Timers::hold(TimerId id) {
  return Connection(alive_, id, [this, id] { cancel(id); });
}

// A callback may hold the last reference to an owner whose connections cancel further timers
// as it goes; it is therefore destroyed only once the list is consistent again.
bool Timers::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  std::shared_ptr<std::function<void()>> fn = std::move(it->second.fn);
  timers_.erase(it);
  return true;
}

bool Timers::pending(TimerId id) const { return timers_.count(id) > 0; }

void Timers::clear() {
  std::map<TimerId, Timer> gone;
  gone.swap(timers_);
}

double Timers::nextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const auto& [id, t] : timers_) due = std::min(due, t.due);
  return due;
}

void Timers::fire(double nowMs) {
  now_ = nowMs;
  // Only the timers that were due when this call began fire in it; one set by a callback
  // waits for the next call even when its time has already come.
  std::vector<std::tuple<double, std::uint64_t, TimerId>> due;
  for (const auto& [id, t] : timers_)
    if (t.due <= nowMs + kDueSlackMs) due.emplace_back(t.due, t.order, id);
  std::sort(due.begin(), due.end());

  for (const auto& [when, order, id] : due) {
    auto it = timers_.find(id);
    if (it == timers_.end() || it->second.order != order) continue;  // cancelled meanwhile
    std::shared_ptr<std::function<void()>> fn = it->second.fn;  // outlives a cancel in the callback
    if (it->second.period > 0) {
      // The next tick comes a full period after this one, however late this one is: missed
      // periods are dropped, not caught up.
      it->second.due = nowMs + it->second.period;
      it->second.order = order_++;
    } else {
      timers_.erase(it);
    }
    (*fn)();
  }
}

}  // namespace pf
