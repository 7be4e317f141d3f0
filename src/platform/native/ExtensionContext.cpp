/*
 * Queues each status with its sender, so deliver can find the listener.
 */
#include "platform/native/ExtensionContext.h"

#include "platform/native/ExtensionHost.h"

namespace pf {

void ExtensionContext::report(const std::string& code, const std::string& level) {
  host_.enqueue(this, NativeStatus{code, level});
}

}  // namespace pf
