/*
 * Takes the bar itself out of pointer handling and hands its speaker clip to the shared sound
 * menu.
 */
#include "game/layer/UITopLayer.h"

#include "framework/media/MusicMenu.h"

UITopLayer::UITopLayer() : ViewBody(symbolName) {
  setMouseEnabled(false);
  MusicMenu::instance().init(getMc("sod"));
}
