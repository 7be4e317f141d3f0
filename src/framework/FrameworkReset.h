#pragma once

#include "framework/ResetList.h"

// The framework's reset list. Every singleton, slot and class-level setting of the framework
// adds its reset here when it is first used (ResetSlot, ResetValue, or list().add for state of
// another shape), and resetAll() throws it all away so that a test (or a fresh run in the same
// process) starts from scratch.
//
// Call it after GameReset::resetAll() (the game's objects go while the framework they leave
// still works) and before pf::Runtime::reset() (the services leave the runtime they were made
// with).
class FrameworkReset {
 public:
  static ResetList& list();
  static void resetAll() { list().runAll(); }
};
