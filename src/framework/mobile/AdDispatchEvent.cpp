/*
 * Posts requests through dispatchEvent(), apart from the login, which calls the bridge interface
 * directly. The gated requests read their switch at the moment of the call, and one refused then
 * is not kept for later.
 */
#include "framework/mobile/AdDispatchEvent.h"

#include "framework/core/EventCore.h"
#include "framework/mobile/AdEvents.h"
#include "framework/mobile/CallJava.h"
#include "framework/mobile/MobileInterface.h"

void AdDispatchEvent::showVideo() {
  if (MobileInterface::state().isShowVideo) dispatchEvent(AdEvents::SHOW_VIDEO_AD);
}

void AdDispatchEvent::showChaPing() {
  if (MobileInterface::state().isShowAd) dispatchEvent(AdEvents::SHOW_CHAPING);
}

void AdDispatchEvent::showScoreWall() {
  if (MobileInterface::state().isShowScoreWall) dispatchEvent(AdEvents::SHOW_SCORE_WALL);
}

void AdDispatchEvent::showTop() { dispatchEvent(AdEvents::SHOW_TOP); }
void AdDispatchEvent::onUserPrivacy() { dispatchEvent(AdEvents::USER_PRIVACY); }
void AdDispatchEvent::addTaptapLogin() { MobileInterface::callANE_DataManage(CallJava::LOGIN, "666"); }

void AdDispatchEvent::dispatchEvent(const std::string& name) {
  DataProxy& channel = MobileInterface::myDataProxy();
  // The event is a temporary that ends with this statement, so a channel listener must copy
  // whatever it wants to keep.
  channel.dispatch(AdEvents(name, &channel));
  EventCore::myDataProxy().sendEvent(name);
}
