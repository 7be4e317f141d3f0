#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Connection.h"

namespace pf {

using FrameCallbackId = std::uint64_t;

// Functions called once per frame, in the order they were added. A function may remove itself
// or others while the list runs; one added while it runs is first called on the next frame.
// Ids are unique in the process.
class FrameCallbacks {
 public:
  FrameCallbacks();
  ~FrameCallbacks();
  FrameCallbacks(const FrameCallbacks&) = delete;
  FrameCallbacks& operator=(const FrameCallbacks&) = delete;

  FrameCallbackId add(std::function<void()> fn);
  // The same, held by the returned connection: the function is removed when it goes.
  Connection connect(std::function<void()> fn);
  void remove(FrameCallbackId id);
  void run();
  std::size_t size() const { return items_.size(); }

 private:
  struct Item {
    FrameCallbackId id;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Item> items_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // what connections watch
};

}  // namespace pf
