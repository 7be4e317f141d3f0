#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The reset hub of the game's singletons, so that a test (or a restart inside one process) can
// throw the whole game away and build a fresh one.
//
// The pattern every game manager and record follows:
//
//   // Foo.h
//   class Foo : public ManageCore {
//    public:
//     static Foo& instance();                // made on first use
//     static std::shared_ptr<Foo> instancePtr();
//   };
//
//   // Foo.cpp
//   namespace {
//   GameSingleton<Foo>& slot() {         // made on first use, whatever the order of start-up
//     static GameSingleton<Foo> s;       // registers itself with GameReset
//     return s;
//   }
//   }  // namespace
//   Foo& Foo::instance() { return slot().get(); }
//   std::shared_ptr<Foo> Foo::instancePtr() { return slot().shared(); }
//
// A class that is replaced by a fresh instance at every level start calls `slot().renew()`
// from its `init()`. Class-level state that is not an instance (hooks, counters) registers its own
// reset with `GameReset::registerReset`, so that resetAll() also puts it back to its start.
//
// resetAll() runs the registered resets newest first. An object dropped by a reset is destroyed
// as soon as nobody else holds it; its destructor takes it off the event bus. Code that must
// survive a reset holds a std::weak_ptr (from instancePtr()), never a reference.
class GameReset {
 public:
  using ResetFn = std::function<void()>;

  static void registerReset(ResetFn fn);
  static void resetAll();

 private:
  static std::vector<ResetFn>& registry();
};

// The slot holding one singleton: a function-local static in the class's source file.
template <class T>
class GameSingleton {
 public:
  GameSingleton() {
    GameReset::registerReset([this] { drop(); });
  }
  GameSingleton(const GameSingleton&) = delete;
  GameSingleton& operator=(const GameSingleton&) = delete;

  T& get() {
    if (!ptr_) ptr_ = std::make_shared<T>();
    return *ptr_;
  }
  std::shared_ptr<T> shared() {
    get();
    return ptr_;
  }
  // Replaces the instance by a fresh one; the old one is cleaned (off the bus) and dropped.
  T& renew() {
    drop();
    return get();
  }
  bool exists() const { return ptr_ != nullptr; }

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
