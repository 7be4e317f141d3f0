#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

using FrameCallbackId = std::uint64_t;

// Functions called once per frame, in the order they were added. A function may remove itself
// or others while the list runs; one added while it runs is first called on the next frame.
class FrameCallbacks {
 public:
  FrameCallbackId add(std::function<void()> fn);
  void remove(FrameCallbackId id);
  void run();
  std::size_t size() const { return items_.size(); }

 private:
  struct Item {
    FrameCallbackId id;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Item> items_;
  FrameCallbackId next_ = 1;
};

}  // namespace pf
