/*
 * Centres the notice and then starts its rise; the target is taken from the y just set, so
 * centring must come first.
 */
#include "game/layer/ErrorInfo.h"

#include "framework/display/ScreenPosition.h"
#include "game/layer/WindowsLayer.h"

ErrorInfo::ErrorInfo(const std::string& html) : RisingNotice(html) {
  setMouseEnabled(false);
  setMouseChildren(false);
  ScreenPosition::instance().setToScreenCenter(*this);
  rise(y() - kRise);
}

std::shared_ptr<ErrorInfo> ErrorInfo::addWin(const std::string& text) {
  auto win = View::create<ErrorInfo>(text);
  WindowsLayer::windowsRoot()->addChild(win);
  return win;
}
