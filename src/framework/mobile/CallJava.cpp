/*
 * Carries calls to a native extension and its status codes back to onStatus. init() opens the
 * context and sends INIT; callANE() and isOpen() then reach it through context(), which gives null
 * once that runtime is gone.
 */
#include "framework/mobile/CallJava.h"

#include "framework/mobile/AdEvents.h"
#include "platform/native/ExtensionHost.h"
#include "platform/runtime/Runtime.h"

void CallJava::init(const std::string& id, const std::string& key1, const std::string& key2,
                    const std::string& key3, bool debug) {
  pf::Runtime& runtime = pf::Runtime::get();
  runtime.extensions().standIn(EXTENSION_ID, {INIT, DATA_MANAGE, REWARDED_VIDEO, USER_PRIVACY, LOGIN,
                                              AdEvents::AD_VIDEO_COMPLETED, AdEvents::AD_VIDEO_CLOSE,
                                              AdEvents::ON_LOGIN_FINISH});
  context_ = runtime.extensions().open(EXTENSION_ID, "");
  runtime_ = runtime.generation();
  if (!context_) return;
  // Held weakly so that the handler does not keep this object alive; a status arriving after its
  // end is dropped. A shared_ptr must own the object, or the lock fails and no status gets
  // through.
  std::weak_ptr<CallJava> self = weak_from_this();
  context_->onStatus([self](const pf::NativeStatus& status) {
    auto me = self.lock();
    if (me && me->onStatus) me->onStatus(status.code);
  });
  context_->call(INIT, {id, key1, key2, key3, debug});
}

void CallJava::callANE(const std::string& name, int id, const std::string& key) {
  if (pf::ExtensionContext* c = context()) c->call(name, {id, key});
}

bool CallJava::isOpen() const { return context() != nullptr; }

// The host, and with it the context, lives as long as the runtime it belongs to.
pf::ExtensionContext* CallJava::context() const { return pf::Runtime::isCurrent(runtime_) ? context_ : nullptr; }
