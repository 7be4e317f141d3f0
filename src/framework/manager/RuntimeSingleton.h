#pragma once

#include <cstdint>
#include <memory>

#include "framework/FrameworkReset.h"
#include "platform/runtime/Runtime.h"

// The base of a service with one instance per runtime: class T : public RuntimeSingleton<T>.
//
// instance() makes it on first use, on the current runtime. Once that runtime is gone (a test
// threw it away) the instance is stale, and the next instance() drops it and makes a fresh one
// on the current runtime. Every framework reset drops it. T may keep its constructor private by
// befriending RuntimeSingleton<T>.
template <class T>
class RuntimeSingleton {
 public:
  static T& instance() {
    auto& s = slot();
    if (s && s->stale()) s.reset();
    if (!s) s.reset(new T());
    return *s;
  }
  // Forgets the instance; the next use makes a fresh one.
  static void reset() { slot().reset(); }
  // Whether the runtime it was made with is gone.
  bool stale() const { return !pf::Runtime::isCurrent(runtime_); }

 protected:
  RuntimeSingleton() : runtime_(pf::Runtime::get().generation()) {}
  ~RuntimeSingleton() = default;

 private:
  static std::unique_ptr<T>& slot() {
    // Never destroyed at exit: T's destructor talks to the runtime, which may be gone by then.
    static auto* s = [] {
      auto* made = new std::unique_ptr<T>();
      FrameworkReset::list().add([made] { made->reset(); });
      return made;
    }();
    return *s;
  }

  std::uint64_t runtime_;
};
