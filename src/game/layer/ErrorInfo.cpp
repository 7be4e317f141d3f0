#include "game/layer/ErrorInfo.h"

#include "framework/effect/ScreenPosition.h"
#include "game/layer/WindowsLayer.h"

ErrorInfo::ErrorInfo(const std::string& html) : ViewBody(symbolName) {
  if (auto field = getTxt("infoTxt")) field->setHtmlText(html);
  setMouseEnabled(false);
  setMouseChildren(false);
  ScreenPosition::instance().setToScreenCenter(*this);
  pf::TweenSpec rise;
  rise.y = y() - kRise;
  addTweenTo(kRiseSeconds, std::move(rise), [this] { leave(); });
}

std::shared_ptr<ErrorInfo> ErrorInfo::addWin(const std::string& text) {
  auto win = View::create<ErrorInfo>(text);
  WindowsLayer::windowsRoot()->addChild(win);
  return win;
}

std::string ErrorInfo::text() const {
  auto field = getTxt("infoTxt");
  return field ? field->text() : std::string();
}

void ErrorInfo::leave() {
  pf::TweenSpec out;
  out.y = kLeaveY;
  addTweenTo(kLeaveSeconds, std::move(out), [this] {
    auto self = shared_from_this();
    removeAllChild(true);
  });
}
