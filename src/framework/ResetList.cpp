/*
 * Keeps reset callbacks and runs them from a copy, because add() during a run could invalidate
 * iterators; none is removed.
 */
#include "framework/ResetList.h"

void ResetList::add(std::function<void()> reset) { resets_.push_back(std::move(reset)); }

void ResetList::runAll() {
  std::vector<std::function<void()>> resets = resets_;
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}
