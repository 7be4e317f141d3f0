/*
 * sendTextString() defers the read through read_, and answer() then reports the result to the
 * matching callback if one is set, otherwise on the event bus.
 */
#include "framework/loader/LoadMessage.h"

#include "framework/core/EventCore.h"
#include "framework/loader/LibraryLoader.h"
#include "platform/assets/TextFile.h"

void LoadMessage::sendTextString() {
  if (error_num > 0) return;
  read_.start([this] { answer(); });
}

void LoadMessage::answer() {
  auto text = pf::readTextFile(LibraryLoader::resolveAppPath(url_));
  if (text) {
    data = std::move(*text);
    if (onCompleteFunction) {
      // Runs a copy, because the callback may call cleanup(), which would empty the member while
      // it is still executing.
      auto fn = onCompleteFunction;
      fn();
    } else {
      EventCore::instance().sendEvent(LOAD_MESSAGE_COMPLETE);
    }
    return;
  }
  ++error_num;
  if (onErrorFunction) {
    auto fn = onErrorFunction;
    fn();
  } else {
    EventCore::instance().sendEvent(LOAD_MESSAGE_ERROR);
  }
}

void LoadMessage::cleanup() {
  read_.end();
  onCompleteFunction = nullptr;
  onErrorFunction = nullptr;
}
