/*
 * Translates requests from the platform channel into numbered extension calls and returns the
 * extension's status codes through the base class. The constructor wires both directions, so a
 * receiver is in place before init() opens the extension.
 */
#include "framework/mobile/ZVNCallJava.h"

#include "framework/core/ProxyEvent.h"
#include "framework/mobile/AdEvents.h"
#include "framework/mobile/MobileInterface.h"

ZVNCallJava::ZVNCallJava() {
  addAdEvents({AdEvents::SHOW_VIDEO_AD, AdEvents::SHOW_CHAPING, AdEvents::USER_PRIVACY, AdEvents::SHOW_SCORE_WALL,
               AdEvents::SHOW_TOP});
  // Captures a bare this, so the callback is valid only while the bridge lives.
  mySDK->onStatus = [this](const std::string& code) { onStatus(code); };
}

std::shared_ptr<ZVNCallJava> ZVNCallJava::make() {
  auto bridge = std::make_shared<ZVNCallJava>();
  // The state shares ownership, so the bridge outlives a caller that drops the returned pointer.
  MobileInterface::state().myZVNCallJava = bridge;
  return bridge;
}

void ZVNCallJava::init() { mySDK->init("pairfall", "key1", "key2", "key3", true); }

void ZVNCallJava::onAdEvents(const ProxyEvent& event) {
  if (event.type == AdEvents::SHOW_VIDEO_AD) {
    callANE(CallJava::DATA_MANAGE, CallJava::REWARDED_VIDEO, "1");
  } else if (event.type == AdEvents::SHOW_CHAPING) {
    callANE(CallJava::DATA_MANAGE, CallJava::INTERSTITIAL, "1");
  } else if (event.type == AdEvents::USER_PRIVACY) {
    callANE(CallJava::DATA_MANAGE, CallJava::USER_PRIVACY, "1");
  }
}

void ZVNCallJava::callANE(const std::string& name, int id, const std::string& key) { mySDK->callANE(name, id, key); }
