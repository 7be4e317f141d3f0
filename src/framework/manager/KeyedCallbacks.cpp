/*
 * Keeps each function behind a shared pointer that serves as both its lifetime and its identity.
 * run() walks a snapshot and checks each pointer against the live list, so functions may add,
 * remove or clear while it runs.
 */
#include "framework/manager/KeyedCallbacks.h"

#include <algorithm>

void KeyedCallbacks::add(const void* key, std::function<void()> fn) {
  if (has(key)) return;
  list_.push_back({key, std::make_shared<std::function<void()>>(std::move(fn))});
}

void KeyedCallbacks::remove(const void* key) {
  auto it = std::find_if(list_.begin(), list_.end(), [&](const Entry& e) { return e.key == key; });
  if (it == list_.end()) return;
  // Destroyed once the list is consistent again: it may hold an owner that removes further
  // functions as it goes.
  std::shared_ptr<std::function<void()>> fn = std::move(it->fn);
  list_.erase(it);
}

void KeyedCallbacks::clear() {
  // Swapped out first, so an owner that calls back in while being destroyed meets an empty list.
  std::vector<Entry> gone;
  gone.swap(list_);
}

bool KeyedCallbacks::has(const void* key) const {
  return std::any_of(list_.begin(), list_.end(), [&](const Entry& e) { return e.key == key; });
}

void KeyedCallbacks::run() {
  std::vector<Entry> snapshot = list_;
  for (const Entry& e : snapshot) {
    // Compared by fn, not key: a key removed and added again during the run has a new pointer and
    // waits for the next run.
    bool still = std::any_of(list_.begin(), list_.end(), [&](const Entry& x) { return x.fn == e.fn; });
    if (still) (*e.fn)();
  }
}
