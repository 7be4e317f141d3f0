#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A list of functions keyed by their owner, run in order of addition. Adding under a key that is
// already listed changes nothing, so one owner is called once per run. A function may remove
// itself (or another) while the list runs: one removed meanwhile is skipped, and one added
// meanwhile is first called on the next run.
class KeyedCallbacks {
 public:
  void add(const void* key, std::function<void()> fn);
  void remove(const void* key);
  bool has(const void* key) const;
  std::size_t size() const { return list_.size(); }
  void clear();
  void run();

 private:
  struct Entry {
    const void* key;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Entry> list_;
};
