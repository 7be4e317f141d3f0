#pragma once

// Throws away every framework singleton and class-level state so that a test (or a fresh run
// in the same process) starts from scratch. Call it before pf::Runtime::reset(): the services
// unregister from the runtime they were made with.
class FrameworkReset {
 public:
  static void resetAll();
};
