#pragma once

#include "framework/ResetList.h"

// Class-level state grouped in one struct, put back to a fresh T by every reset of its list. A
// function-local static, so it adds its reset when it is first used:
//
//   struct State { int type = 0; };
//   static State& state() {
//     static ResetValue<State> s(FrameworkReset::list());
//     return s.get();
//   }
template <class T>
class ResetValue {
 public:
  explicit ResetValue(ResetList& list) {
    list.add([this] { value_ = T{}; });
  }
  ResetValue(const ResetValue&) = delete;
  ResetValue& operator=(const ResetValue&) = delete;

  T& get() { return value_; }

 private:
  T value_{};
};
