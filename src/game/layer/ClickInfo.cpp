/*
 * Fills in the notice's text and routes its button to onNext().
 */
#include "game/layer/ClickInfo.h"

ClickInfo::ClickInfo(const std::string& text, int) : WinCore2(symbolName) {
  if (auto field = getTxt("txt")) field->setText(text);
  addHandler("onNext", [this] { onNext(); });
  addMouseEvent();
}
