#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/ProxyEvent.h"

// A synchronous dispatcher with a payload slot: the event bus, and the platform channels.
// Subscribers are called in subscription order; one entry per (subscriber key, name), so a
// second subscription of the same key to a name changes nothing. A subscriber added or
// removed while a dispatch runs takes effect from the next dispatch.
class DataProxy {
 public:
  using Handler = std::function<void(const ProxyEvent&)>;

  // The payload slot: the last non-empty payload sent by anyone.
  std::any data;

  // Stores `payload` when it is not empty (nothing, false, 0 or the empty text), then dispatches.
  void sendEvent(const std::string& type, std::any payload = {});
  void dispatch(const ProxyEvent& event);
  void error();   // dispatches "error" without a proxy
  void update();  // dispatches "data_update"

  // The dispatcher's own subscription operations, keyed by the subscriber.
  void subscribe(const std::string& type, const void* key, Handler fn);
  void unsubscribe(const std::string& type, const void* key);
  bool hasSubscriber(const std::string& type, const void* key) const;
  std::size_t subscriberCount(const std::string& type) const;

  // Subscribe and remember the pair; unsubscribe one pair (it stays remembered); unsubscribe
  // every remembered pair and forget them.
  void addProxyEventListener(const std::string& type, const void* key, Handler fn);
  void removeProxyEventListener(const std::string& type, const void* key);
  void removeAllProxyEventListener();

  void cleanup() { data.reset(); }

  // A new dispatcher for the whole program (the bus, a platform channel): never destroyed or
  // replaced, so that nothing subscribed to it outlives it; every framework reset empties its
  // data slot, and subscribers leave it as they go.
  static DataProxy& lasting();

  static bool isEmptyPayload(const std::any& value);

 private:
  struct Entry {
    const void* key;
    std::shared_ptr<Handler> fn;
  };
  std::map<std::string, std::vector<Entry>> subscribers_;
  std::vector<std::pair<std::string, const void*>> remembered_;
};
