#include "framework/manager/EnterFrameManage.h"

#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

EnterFrameManage::EnterFrameManage() {
  frameId_ = pf::Runtime::get().frames().add([this] { onFrame(); });
}

EnterFrameManage::~EnterFrameManage() {
  if (!stale()) pf::Runtime::get().frames().remove(frameId_);
}

void EnterFrameManage::addBackFunction(const void* key, std::function<void()> fn) { list_.add(key, std::move(fn)); }

void EnterFrameManage::delBackFunction(const void* key) { list_.remove(key); }

bool EnterFrameManage::has(const void* key) const { return list_.has(key); }

void EnterFrameManage::onFrame() {
  if (SystemManage::pause) list_.run();
}
