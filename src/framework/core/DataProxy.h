#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework/core/ProxyEvent.h"
#include "platform/time/CallbackList.h"
#include "platform/time/Connection.h"

// A synchronous dispatcher: the event bus, and the platform channels. An event carries only
// its name. Subscribers are called in subscription order; a subscriber added while a dispatch
// runs is first called by the next one, and one removed before its turn is not called.
// A subscription lasts as long as its connection; one subscriber subscribing twice to a name is
// the subscriber's own affair (EventCore keeps one subscription per name).
class DataProxy {
 public:
  using Handler = std::function<void(const ProxyEvent&)>;

  DataProxy() = default;
  DataProxy(const DataProxy&) = delete;
  DataProxy& operator=(const DataProxy&) = delete;

  void sendEvent(const std::string& type);
  void dispatch(const ProxyEvent& event);
  pf::Connection subscribe(const std::string& type, Handler fn);

  // A new dispatcher for the whole program (the bus, a platform channel): never destroyed or
  // replaced, so that nothing subscribed to it outlives it; subscribers leave it as they go.
  static DataProxy& lasting() { return *new DataProxy(); }

 private:
  // Each name's list stays once made, also while it dispatches.
  std::map<std::string, pf::CallbackList<const ProxyEvent&>> subscribers_;
};
