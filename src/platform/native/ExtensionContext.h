#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/native/NativeStatus.h"

namespace pf {

class ExtensionHost;

// An opened native extension: named calls in, status events out. Status events never arrive
// inside the call that caused them; the host queues them and delivers them between frames.
class ExtensionContext {
 public:
  virtual ~ExtensionContext() = default;
  virtual void call(const std::string& function, const std::vector<NativeArg>& args) = 0;
  // One listener; a later one replaces it.
  void onStatus(std::function<void(const NativeStatus&)> listener) { listener_ = std::move(listener); }

 protected:
  explicit ExtensionContext(ExtensionHost& host) : host_(host) {}
  // Queues a status event for the host's next delivery.
  void report(const std::string& code, const std::string& level = "status");
  ExtensionHost& host() { return host_; }

 private:
  friend class ExtensionHost;
  ExtensionHost& host_;
  std::function<void(const NativeStatus&)> listener_;
};

}  // namespace pf
