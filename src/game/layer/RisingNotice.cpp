/*
 * Runs a message through two tweens: the end of the rise starts the leaving move, and the end of
 * that removes the view.
 */
#include "game/layer/RisingNotice.h"

RisingNotice::RisingNotice(const std::string& html) : ViewBody(symbolName) {
  if (auto field = getTxt("infoTxt")) field->setHtmlText(html);
}

std::string RisingNotice::text() const {
  auto field = getTxt("infoTxt");
  return field ? field->text() : std::string();
}

void RisingNotice::rise(double toY) {
  pf::TweenSpec up;
  up.y = toY;
  addTweenTo(kRiseSeconds, std::move(up), [this] { leave(); });
}

void RisingNotice::leave() {
  pf::TweenSpec out;
  out.y = kLeaveY;
  addTweenTo(kLeaveSeconds, std::move(out), [this] {
    // Keeps the notice alive until its own removal has returned.
    auto self = shared_from_this();
    removeAllChild(true);
  });
}
