#pragma once

#include <memory>

#include "framework/ResetList.h"

// The slot of one singleton, a function-local static in the class's source file; it adds its
// reset to its list when it is made:
//
//   ResetSlot<Foo>& slot() {
//     static ResetSlot<Foo> s(FrameworkReset::list());
//     return s;
//   }
//   Foo& Foo::instance() { return slot().get(); }
//
// The instance is made on first use. A reset drops it (running its cleanup() first, when it has
// one); it is destroyed as soon as nobody else holds it, and the next use makes a fresh one.
template <class T>
class ResetSlot {
 public:
  explicit ResetSlot(ResetList& list) {
    list.add([this] { drop(); });
  }
  ResetSlot(const ResetSlot&) = delete;
  ResetSlot& operator=(const ResetSlot&) = delete;

  T& get() {
    if (!ptr_) ptr_ = std::make_shared<T>();
    return *ptr_;
  }
  std::shared_ptr<T> shared() {
    get();
    return ptr_;
  }
  // Replaces the instance by a fresh one; the old one is cleaned up and dropped.
  T& renew() {
    drop();
    return get();
  }

 private:
  void drop() {
    std::shared_ptr<T> old = std::move(ptr_);
    ptr_.reset();
    if constexpr (requires(T& t) { t.cleanup(); }) {
      if (old) old->cleanup();
    }
  }
  std::shared_ptr<T> ptr_;
};
