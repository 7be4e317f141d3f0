#pragma once

#include <functional>
#include <utility>

#include "framework/ResetList.h"
#include "framework/ResetSlot.h"

// The reset list of the game's singletons, so that a test (or a restart inside one process) can
// throw the whole game away and build a fresh one. It works as the framework's does
// (FrameworkReset) and runs before it.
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
  static ResetList& list();
  static void registerReset(std::function<void()> fn) { list().add(std::move(fn)); }
  static void resetAll() { list().runAll(); }
};

// The slot holding one game singleton: a function-local static in the class's source file.
template <class T>
class GameSingleton : public ResetSlot<T> {
 public:
  GameSingleton() : ResetSlot<T>(GameReset::list()) {}
};
