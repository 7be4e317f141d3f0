/*
 * Keeps the running flag in one static built with the framework reset list.
 */
#include "framework/manager/SystemManage.h"

#include "framework/FrameworkReset.h"
#include "framework/ResetValue.h"

SystemManage::State& SystemManage::state() {
  static ResetValue<State> s(FrameworkReset::list());
  return s.get();
}
