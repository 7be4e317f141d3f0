/*
 * Shows one symbol's clip as its child; when the lookup gives no clip, the screen stays empty.
 */
#include "framework/loader/LoadingV2.h"

#include "framework/math/Tool.h"

LoadingV2::LoadingV2(const std::string& symbol) : myLoading(Tool::instance().getDisplayObject(symbol)) {
  if (myLoading) addChild(myLoading);
}

void LoadingV2::cleanup() {
  if (myLoading) removeChild(myLoading.get());
  myLoading.reset();
  if (parent()) parent()->removeChild(this);
}
