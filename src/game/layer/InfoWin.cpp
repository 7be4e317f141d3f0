#include "game/layer/InfoWin.h"

#include "framework/manager/WorldManage.h"

InfoWin::InfoWin(const std::string& html) : ViewBody(symbolName) {
  if (auto field = getTxt("infoTxt")) field->setHtmlText(html);
  // Stage-wide notice art stands at x 0; narrower art is centred so it does not hug the edge.
  setX((WorldManage::stageWidth - width()) / 2);
  setY(kStartY);
  pf::TweenSpec rise;
  rise.y = kRiseY;
  addTweenTo(kRiseSeconds, std::move(rise), [this] { leave(); });
}

std::string InfoWin::text() const {
  auto field = getTxt("infoTxt");
  return field ? field->text() : std::string();
}

void InfoWin::leave() {
  pf::TweenSpec out;
  out.y = kLeaveY;
  addTweenTo(kLeaveSeconds, std::move(out), [this] {
    auto self = shared_from_this();
    removeAllChild(true);
  });
}
