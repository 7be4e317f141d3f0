#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/Connection.h"

namespace pf {

using CallbackId = std::uint64_t;

// Ids for the callbacks of every list of the process: unique and only ever growing, so an id
// kept from a list that is gone (an earlier runtime's) matches nothing in another.
CallbackId newCallbackId();
// The id handed out last (0 before the first).
CallbackId lastCallbackId();

// Functions called in the order they were added, each under its own id. The list may change
// while it runs: a function removed before its turn is not called, one added meanwhile is
// first called by the next run, and one that removes itself, or drops the owner that holds
// it, stays alive until it returns. A removed function is destroyed once the list is
// consistent again, since it may hold an owner whose connections remove further functions as
// it goes. A function may even destroy the list: the run then ends.
//
// Timers, frame callbacks, app notifications, pointer listeners, the event bus and its
// channels all keep their callbacks here.
template <class... Args>
class CallbackList {
 public:
  using Function = std::function<void(Args...)>;

  CallbackList() = default;
  // Connections held by the functions that go with the list must find it gone.
  ~CallbackList() {
    alive_.reset();
    clear();
  }
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  CallbackId add(Function fn) {
    const CallbackId id = newCallbackId();
    entries_.push_back({id, std::make_shared<Function>(std::move(fn))});
    return id;
  }
  // add(), held by the returned connection: the function is removed when it goes.
  Connection connect(Function fn) {
    const CallbackId id = add(std::move(fn));
    return hold(id, [this, id] { remove(id); });
  }
  // A connection for the function listed under `id` that runs `cancel` when it goes, as long
  // as this list exists (for a list kept inside a service that holds more for each call).
  Connection hold(CallbackId id, std::function<void()> cancel) { return Connection(token(), id, std::move(cancel)); }

  bool remove(CallbackId id) {
    auto it = find(id);
    if (it == entries_.end()) return false;
    std::shared_ptr<Function> fn = std::move(it->fn);
    entries_.erase(it);
    return true;
  }
  bool contains(CallbackId id) const { return find(id) != entries_.end(); }
  // The function listed under `id`, alive as long as the caller holds it; null for none.
  std::shared_ptr<const Function> function(CallbackId id) const {
    auto it = find(id);
    return it == entries_.end() ? nullptr : it->fn;
  }
  void clear() {
    std::vector<Entry> gone;
    gone.swap(entries_);
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Calls the functions listed now.
  void run(Args... args) { runUpTo(lastCallbackId(), args...); }
  // Calls, in order, the listed functions whose ids are at most `last` (lastCallbackId() at
  // some earlier moment: those listed then, and not removed since).
  void runUpTo(CallbackId last, Args... args) {
    if (entries_.empty()) return;
    // Entries stay sorted by id, and ids grow with every add, so each step looks the next id
    // up afresh: removing any entry from a function is safe.
    const std::weak_ptr<void> alive = token();
    CallbackId after = 0;
    for (;;) {
      auto it = std::upper_bound(entries_.begin(), entries_.end(), after,
                                 [](CallbackId id, const Entry& e) { return id < e.id; });
      if (it == entries_.end() || it->id > last) return;
      after = it->id;
      std::shared_ptr<Function> fn = it->fn;  // survives its own removal
      (*fn)(args...);
      if (alive.expired()) return;
    }
  }

 private:
  struct Entry {
    CallbackId id;
    std::shared_ptr<Function> fn;
  };
  typename std::vector<Entry>::const_iterator find(CallbackId id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, CallbackId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? it : entries_.end();
  }
  typename std::vector<Entry>::iterator find(CallbackId id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, CallbackId v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? it : entries_.end();
  }
  // What connections and runs watch; made on first need.
  std::weak_ptr<void> token() {
    if (!alive_) alive_ = std::make_shared<char>();
    return alive_;
  }

  std::vector<Entry> entries_;  // sorted by id
  std::shared_ptr<char> alive_;
};

}  // namespace pf
