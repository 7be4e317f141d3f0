#pragma once

// The running flag. Despite its name, `pause` true means the game runs: per-frame and
// per-second work happens only while it is set.
class SystemManage {
 public:
  static inline bool pause = true;
};
