#pragma once

#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"

// The deck shuffle: every position in turn is swapped with a position drawn from the whole
// list (possibly itself). Not every order is equally likely; this is the game's own shuffle,
// drawing from the one seedable generator so that a run replays exactly.
class ArrayTool {
 public:
  template <class T>
  static std::vector<T>& setRandomArr(std::vector<T>& list) {
    const std::size_t n = list.size();
    auto& random = pf::Runtime::get().random();
    for (std::size_t i = 0; i < n; ++i) {
      auto j = static_cast<std::size_t>(random.next() * static_cast<double>(n));
      if (j >= n) j = n - 1;
      std::swap(list[i], list[j]);
    }
    return list;
  }
};
