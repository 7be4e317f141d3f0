#pragma once

#include <functional>

#include "framework/manager/KeyedCallbacks.h"
#include "framework/manager/RuntimeSingleton.h"
#include "platform/time/Connection.h"

// The per-frame list: every frame, while the running flag is set, each function runs in order
// of addition. A function may remove itself (or another) while the list runs; one added while
// it runs is first called on the next frame.
//
// Functions are keyed by their owner: adding under a key that is already listed changes
// nothing, so one owner is called once per frame.
//
// One instance per runtime (instance()); it is subscribed to the platform's frames while its
// list holds a function.
class EnterFrameManage : public RuntimeSingleton<EnterFrameManage> {
 public:
  ~EnterFrameManage();
  EnterFrameManage(const EnterFrameManage&) = delete;
  EnterFrameManage& operator=(const EnterFrameManage&) = delete;

  void addBackFunction(const void* key, std::function<void()> fn);
  void delBackFunction(const void* key);
  // addBackFunction, held by the returned connection: the function leaves the list when it
  // goes, and nothing happens once this list is gone.
  pf::Connection connect(const void* key, std::function<void()> fn);
  bool has(const void* key) const;
  std::size_t size() const { return list_.size(); }

 private:
  friend class RuntimeSingleton<EnterFrameManage>;
  EnterFrameManage();
  void onFrame();
  KeyedCallbacks list_;
  pf::Connection frame_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();  // what connections watch
};
