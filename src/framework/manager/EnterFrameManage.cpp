#include "framework/manager/EnterFrameManage.h"

#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

EnterFrameManage::EnterFrameManage() : frame_(pf::Runtime::get().frames().connect([this] { onFrame(); })) {}

EnterFrameManage::~EnterFrameManage() { alive_.reset(); }

void EnterFrameManage::addBackFunction(const void* key, std::function<void()> fn) { list_.add(key, std::move(fn)); }

void EnterFrameManage::delBackFunction(const void* key) { list_.remove(key); }

pf::Connection EnterFrameManage::connect(const void* key, std::function<void()> fn) {
  addBackFunction(key, std::move(fn));
  return pf::Connection(alive_, 0, [this, key] { delBackFunction(key); });
}

bool EnterFrameManage::has(const void* key) const { return list_.has(key); }

void EnterFrameManage::onFrame() {
  if (SystemManage::state().pause) list_.run();
}
