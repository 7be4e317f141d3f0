#pragma once

#include <functional>

#include "platform/runtime/Runtime.h"
#include "platform/time/Connection.h"

// The per-frame list: every frame each function runs, in order of addition. A function may
// remove itself (or another) while the list runs; one added while it runs is first called on
// the next frame. It is the current runtime's own frame list, so an empty list keeps no window
// running frames, and a runtime thrown away takes its functions with it.
class EnterFrameManage {
 public:
  // Adds `fn`, held by the returned connection: it leaves the list when the connection goes.
  static pf::Connection connect(std::function<void()> fn) { return pf::Runtime::get().frames().connect(std::move(fn)); }
};
