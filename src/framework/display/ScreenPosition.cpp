/*
 * Centres a view by halving the space left over: a view 200 wide on a stage 800 wide gets x 300,
 * and one wider than the stage gets a negative x.
 */
#include "framework/display/ScreenPosition.h"

#include "framework/display/View.h"
#include "framework/display/WorldManage.h"

ScreenPosition& ScreenPosition::instance() {
  static ScreenPosition position;
  return position;
}

void ScreenPosition::setToScreenCenter(View& view) {
  view.setX((WorldManage::state().stageWidth - view.width()) / 2);
  view.setY((WorldManage::state().stageHeight - view.height()) / 2);
}
