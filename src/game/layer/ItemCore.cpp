/*
 * Builds a list row as its named clip with an empty layer on top.
 */
#include "game/layer/ItemCore.h"

ItemCore::ItemCore(const std::string& className) : ViewBody(className) {
  layer1 = View::create<ViewBody>();
  addChild(layer1);
}
