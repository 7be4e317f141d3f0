#include "framework/FrameworkReset.h"

ResetList& FrameworkReset::list() {
  // Never destroyed at exit: state made late in the run adds its reset to it until the end.
  static auto* resets = new ResetList();
  return *resets;
}
