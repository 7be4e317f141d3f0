/*
 * Ties a participant to the program's single bus by keeping one connection per event name, whose
 * callback leads through onEvnetData to the virtual onEvnet.
 */
#include "framework/core/EventCore.h"

DataProxy& EventCore::myDataProxy() {
  static DataProxy& bus = DataProxy::lasting();
  return bus;
}

EventCore& EventCore::instance() {
  static EventCore* plain = new EventCore();
  return *plain;
}

void EventCore::addEventListener(const std::string& type) {
  if (cleaned_) return;
  auto& subscription = subscriptions_[type];
  // A repeated ask finds the connection live and only adds to eventList_, so onEvnet still runs
  // once per event.
  if (!subscription.connected())
    subscription = myDataProxy().subscribe(type, [this](const ProxyEvent& e) { onEvnetData(e); });
  eventList_.push_back(type);
}

void EventCore::removeEventListener(const std::string& type) { subscriptions_.erase(type); }

void EventCore::removeAllEventListener() {
  eventList_.clear();
  subscriptions_.clear();
}

void EventCore::sendEvent(const std::string& type) { myDataProxy().sendEvent(type); }

void EventCore::onEvnet(const std::string&) {}

void EventCore::cleanup() {
  removeAllEventListener();
  cleaned_ = true;
}
