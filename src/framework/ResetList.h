#pragma once

#include <functional>
#include <vector>

// A list of resets that put state back to its start, so that a test (or a fresh run in the same
// process) starts from scratch. Each piece of state adds its own reset when it is first made
// (ResetSlot, ResetValue), so none can be forgotten. The framework and the game keep one list
// each (FrameworkReset, GameReset); the game's runs first.
//
// runAll() runs the resets newest first, over the list as it was when it began: a reset may
// make state that adds a reset of its own.
class ResetList {
 public:
  void add(std::function<void()> reset);
  void runAll();

 private:
  std::vector<std::function<void()>> resets_;
};
