/*
 * Routes an event by its name to one callback list, which the first subscription creates; an
 * unknown name does nothing.
 */
#include "framework/core/DataProxy.h"

void DataProxy::sendEvent(const std::string& type) { dispatch(ProxyEvent(type, this)); }

void DataProxy::dispatch(const ProxyEvent& event) {
  auto it = subscribers_.find(event.type);
  if (it != subscribers_.end()) it->second.run(event);
}

pf::Connection DataProxy::subscribe(const std::string& type, Handler fn) {
  return subscribers_[type].connect(std::move(fn));
}
