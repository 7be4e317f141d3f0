#include "framework/manager/EnterFrameManage.h"

#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

EnterFrameManage::EnterFrameManage() = default;

EnterFrameManage::~EnterFrameManage() { alive_.reset(); }

void EnterFrameManage::addBackFunction(const void* key, std::function<void()> fn) {
  list_.add(key, std::move(fn));
  // Listed on the platform's frames only while there is something to call: an empty list must
  // not keep the window's loop running frames.
  if (!frame_.connected() && list_.size() > 0) frame_ = pf::Runtime::get().frames().connect([this] { onFrame(); });
}

void EnterFrameManage::delBackFunction(const void* key) {
  list_.remove(key);
  if (list_.size() == 0) frame_.disconnect();
}

pf::Connection EnterFrameManage::connect(const void* key, std::function<void()> fn) {
  addBackFunction(key, std::move(fn));
  return pf::Connection(alive_, 0, [this, key] { delBackFunction(key); });
}

bool EnterFrameManage::has(const void* key) const { return list_.has(key); }

void EnterFrameManage::onFrame() {
  if (SystemManage::state().pause) list_.run();
}
