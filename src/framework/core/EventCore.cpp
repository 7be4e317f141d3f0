/*
 * Subscribes a participant to the shared bus with its own address as key and turns a delivered
 * event into a call of onEvnet with the event's name. eventList_ records the subscribed names, so
 * that cleanup, or the destructor when cleanup never ran, can go through them and leave the bus.
 */
#include "framework/core/EventCore.h"

EventCore::~EventCore() {
  // A participant that dies without its cleanup must not stay on the bus.
  if (!cleaned_) removeAllEventListener();
}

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
  myDataProxy().subscribe(type, this, [this](const ProxyEvent& e) { onEvnetData(e); });
  eventList_.push_back(type);
}

void EventCore::removeEventListener(const std::string& type) { myDataProxy().unsubscribe(type, this); }

void EventCore::removeAllEventListener() {
  // The name is copied out and dropped from the list before the bus call, so a name listed twice
  // is simply unsubscribed twice.
  while (!eventList_.empty()) {
    std::string type = eventList_.front();
    eventList_.erase(eventList_.begin());
    myDataProxy().unsubscribe(type, this);
  }
}

void EventCore::sendEvent(const std::string& type, std::any data) { myDataProxy().sendEvent(type, std::move(data)); }

void EventCore::onEvnet(const std::string&) {}

void EventCore::cleanup() {
  removeAllEventListener();
  eventList_.clear();
  cleaned_ = true;
}
