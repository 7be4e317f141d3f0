/*
 * Window base with two stacked layers; its back button starts the exit, then sends UI_BACK, unless
 * already closing.
 */
#include "game/layer/UICore3.h"

UICore3::UICore3(const std::string& className) : WinCore(className) {
  layer1 = View::create<ViewBody>();
  addChild(layer1);
  layer2 = View::create<ViewBody>();
  addChild(layer2);
  addHandler("onBack", [this] { onBack(); });
}

void UICore3::onBack() {
  if (cleanedUp() || closing()) return;
  onExit();
  sendEvent(UI_BACK);
}
