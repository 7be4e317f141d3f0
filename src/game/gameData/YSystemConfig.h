#pragma once

// The debug switch: when set, the debug panels appear. The shipped game never sets it.
class YSystemConfig {
 public:
  static inline bool deBug = false;
};
