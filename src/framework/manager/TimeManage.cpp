#include "framework/manager/TimeManage.h"

#include <algorithm>

#include "framework/core/EventCore.h"
#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

namespace {
std::unique_ptr<TimeManage>& slot() {
  // Never destroyed at exit: its destructor talks to the runtime, which may be gone by then.
  static auto* s = new std::unique_ptr<TimeManage>();
  return *s;
}
}  // namespace

TimeManage& TimeManage::instance() {
  auto& s = slot();
  if (s && s->stale()) s.reset();
  if (!s) s.reset(new TimeManage());
  return *s;
}

void TimeManage::reset() { slot().reset(); }

TimeManage::TimeManage() : runtimeStage_(pf::Runtime::get().stagePtr()) {
  timer_ = pf::Runtime::get().timers().every(kPeriodMs, [this] { tick(); });
}

TimeManage::~TimeManage() { cleanup(); }

void TimeManage::addBackFunction(const void* key, std::function<void()> fn) {
  for (const Entry& e : list_)
    if (e.key == key) return;
  list_.push_back({key, std::make_shared<std::function<void()>>(std::move(fn))});
}

void TimeManage::delBackFunction(const void* key) {
  std::erase_if(list_, [&](const Entry& e) { return e.key == key; });
}

void TimeManage::cleanup() {
  if (timer_ != 0 && !stale()) pf::Runtime::get().timers().cancel(timer_);
  timer_ = 0;
  list_.clear();
}

void TimeManage::tick() {
  if (SystemManage::pause) {
    // A callback may change the list; the ones removed meanwhile are skipped.
    std::vector<Entry> snapshot = list_;
    for (const Entry& e : snapshot) {
      bool still = std::any_of(list_.begin(), list_.end(), [&](const Entry& x) { return x.fn == e.fn; });
      if (still) (*e.fn)();
    }
  }
  EventCore::instance().sendEvent(EventCore::TIME_EVENT);
}
