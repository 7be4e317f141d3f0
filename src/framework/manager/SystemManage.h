#pragma once

// The running flag. Despite its name, `pause` true means the game runs: per-frame and
// per-second work happens only while it is set.
class SystemManage {
 public:
  struct State {
    bool pause = true;
  };
  // Put back by every framework reset.
  static State& state();
};
