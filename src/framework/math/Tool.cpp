/*
 * The shared Tool keeps no state: each clip comes from the runtime current at the call.
 */
#include "framework/math/Tool.h"

#include "platform/runtime/Runtime.h"

Tool& Tool::instance() {
  static Tool tool;
  return tool;
}

std::shared_ptr<pf::Clip> Tool::getDisplayObject(const std::string& name) const {
  return pf::Runtime::get().symbols().createClip(name);
}
