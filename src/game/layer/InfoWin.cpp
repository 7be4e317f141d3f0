#include "game/layer/InfoWin.h"

#include "framework/display/WorldManage.h"

InfoWin::InfoWin(const std::string& html) : RisingNotice(html) {
  // Stage-wide notice art stands at x 0; narrower art is centred so it does not hug the edge.
  setX((WorldManage::state().stageWidth - width()) / 2);
  setY(kStartY);
  rise(kRiseY);
}
