#include "framework/manager/EnterFrameManage.h"

#include <algorithm>

#include "framework/manager/SystemManage.h"
#include "platform/runtime/Runtime.h"

namespace {
std::unique_ptr<EnterFrameManage>& slot() {
  // Never destroyed at exit: its destructor talks to the runtime, which may be gone by then.
  static auto* s = new std::unique_ptr<EnterFrameManage>();
  return *s;
}
}  // namespace

EnterFrameManage& EnterFrameManage::instance() {
  auto& s = slot();
  if (s && s->stale()) s.reset();
  if (!s) s.reset(new EnterFrameManage());
  return *s;
}

void EnterFrameManage::reset() { slot().reset(); }

EnterFrameManage::EnterFrameManage() : runtimeStage_(pf::Runtime::get().stagePtr()) {
  frameId_ = pf::Runtime::get().frames().add([this] { onFrame(); });
}

EnterFrameManage::~EnterFrameManage() {
  if (!stale()) pf::Runtime::get().frames().remove(frameId_);
}

void EnterFrameManage::addBackFunction(const void* key, std::function<void()> fn) {
  if (has(key)) return;
  list_.push_back({key, std::make_shared<std::function<void()>>(std::move(fn))});
}

void EnterFrameManage::delBackFunction(const void* key) {
  std::erase_if(list_, [&](const Entry& e) { return e.key == key; });
}

bool EnterFrameManage::has(const void* key) const {
  return std::any_of(list_.begin(), list_.end(), [&](const Entry& e) { return e.key == key; });
}

void EnterFrameManage::onFrame() {
  if (!SystemManage::pause) return;
  std::vector<Entry> snapshot = list_;
  for (const Entry& e : snapshot) {
    bool still = std::any_of(list_.begin(), list_.end(), [&](const Entry& x) { return x.fn == e.fn; });
    if (still) (*e.fn)();
  }
}
