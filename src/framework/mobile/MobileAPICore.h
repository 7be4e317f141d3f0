#pragma once

#include <string>
#include <vector>

#include "platform/time/Connection.h"

class ProxyEvent;

// The base of a native bridge: it listens to the game's requests on the platform channel and
// passes the native side's status codes on, first to the platform channel and then to the
// game's event bus. A forwarded code is a notification only: the bridge's own request handler
// never acts on it, even when it equals a request name.
class MobileAPICore {
 public:
  MobileAPICore() = default;
  virtual ~MobileAPICore() = default;
  MobileAPICore(const MobileAPICore&) = delete;
  MobileAPICore& operator=(const MobileAPICore&) = delete;

  // A request posted by the game.
  virtual void onAdEvents(const ProxyEvent& event) = 0;
  // A native call; the bridge without an extension makes none.
  virtual void callANE(const std::string& name, int id, const std::string& key) = 0;

  // Forwards a status code from the native side, as an event name without payload.
  void onStatus(const std::string& code);

 protected:
  // Subscribes onAdEvents to these names on the platform channel.
  void addAdEvents(const std::vector<std::string>& names);

 private:
  std::vector<pf::Connection> requests_;
  const ProxyEvent* forwarding_ = nullptr;  // the status being passed through the channel
};
