/*
 * Keeps the launcher's display references in one value created on first use.
 */
#include "framework/mobile/MobileStage.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"

MobileStage::State& MobileStage::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}
