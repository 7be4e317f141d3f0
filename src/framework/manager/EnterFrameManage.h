#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"

#include "platform/time/FrameCallbacks.h"

// The per-frame list: every frame, while the running flag is set, each function runs in order
// of addition. A function may remove itself (or another) while the list runs; one added while
// it runs is first called on the next frame.
//
// Functions are keyed by their owner: adding under a key that is already listed changes
// nothing, so one owner is called once per frame.
class EnterFrameManage {
 public:
  // The first use subscribes to the platform's frame event.
  static EnterFrameManage& instance();
  static void reset();
  // Whether the runtime it was made with is gone (a test threw it away); instance() then
  // makes a fresh one on the current runtime.
  bool stale() const { return runtimeStage_.expired(); }

  ~EnterFrameManage();
  EnterFrameManage(const EnterFrameManage&) = delete;
  EnterFrameManage& operator=(const EnterFrameManage&) = delete;

  void addBackFunction(const void* key, std::function<void()> fn);
  void delBackFunction(const void* key);
  bool has(const void* key) const;
  std::size_t size() const { return list_.size(); }

 private:
  std::weak_ptr<pf::Stage> runtimeStage_;
  EnterFrameManage();
  void onFrame();
  struct Entry {
    const void* key;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<Entry> list_;
  pf::FrameCallbackId frameId_ = 0;
};
