#include "game/layer/UITopLayer.h"

#include "framework/media/MusicMenu.h"

UITopLayer::UITopLayer() : ViewBody(symbolName) {
  setMouseEnabled(false);
  setMouseChildren(false);
  MusicMenu::instance().init(getMc("sod"));
}
