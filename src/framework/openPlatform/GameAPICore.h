#pragma once

#include <string>
#include <vector>

#include "platform/time/Connection.h"

class ProxyEvent;

// The base of the object that answers the open-platform requests: it subscribes its handler to
// request names on the open-platform channel and leaves the channel when it goes.
class GameAPICore {
 public:
  GameAPICore() = default;
  virtual ~GameAPICore() = default;
  GameAPICore(const GameAPICore&) = delete;
  GameAPICore& operator=(const GameAPICore&) = delete;

  virtual void onEvent(const ProxyEvent& event) = 0;

 protected:
  void addEvents(const std::vector<std::string>& names);

 private:
  std::vector<pf::Connection> requests_;
};
