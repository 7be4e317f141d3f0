/*
 * Ties the bridge to the platform channel, where game requests and forwarded status codes travel
 * under the same kind of event name.
 */
#include "framework/mobile/MobileAPICore.h"

#include "framework/core/DataProxy.h"
#include "framework/core/EventCore.h"
#include "framework/mobile/MobileInterface.h"

void MobileAPICore::addAdEvents(const std::vector<std::string>& names) {
  DataProxy& channel = MobileInterface::myDataProxy();
  for (const std::string& name : names) {
    requests_.push_back(channel.subscribe(name, [this](const ProxyEvent& event) {
      if (&event != forwarding_) onAdEvents(event);
    }));
  }
}

void MobileAPICore::onStatus(const std::string& code) {
  DataProxy& channel = MobileInterface::myDataProxy();
  const ProxyEvent event(code, &channel);
  // Saved and put back because a listener may cause another status to be forwarded before this
  // dispatch returns; the address test in addAdEvents() then still recognises the outer event.
  const ProxyEvent* outer = forwarding_;
  forwarding_ = &event;
  channel.dispatch(event);
  forwarding_ = outer;
  EventCore::myDataProxy().sendEvent(code);
}
