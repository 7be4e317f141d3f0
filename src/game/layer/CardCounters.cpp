#include "game/layer/CardCounters.h"

#include <algorithm>
#include <string>

#include "framework/math/NumberTool.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/SystemData.h"
#include "platform/display/Clip.h"

void CardCounters::onInfo() {
  const SystemData& state = ManageCore::systemData();
  const GameData& data = ManageCore::gameData();
  table_.setTxt("countMc.txt2", "x" + std::to_string(state.moreCardNum));
  // No draw left: an empty place instead of a pile, its button still there to buy more.
  const bool empty = state.moreCardNum <= 0;
  if (auto pile = table_.getBtn("onMoreCard")) pile->alpha = empty ? 0 : 1;
  if (auto place = table_.getChild("emptyPileMc")) place->visible = empty;
  if (auto count = table_.getChild("countMc")) count->visible = !empty;
  if (auto combo = table_.getMc("ljMc")) combo->gotoAndStop(state.ljNum == 0 ? 5 : state.ljNum);
  // The state changes at least once a second (the gold); the bar moves only when its share does.
  const double scale = std::clamp(data.expMax > 0 ? data.exp / data.expMax : 0, 0.0, 1.0);
  if (auto bar = table_.getChild("expMc.maskMc"); bar && scale != barScale_) {
    barScale_ = scale;
    pf::TweenSpec grow;
    grow.scaleX = scale;
    table_.addChildTween(bar, 1, grow);
  }
  table_.setTxt("goldMc.txt3", NumberTool::getGoldString(data.gold));
  int stars = ManageCore::cardManage().getStarLevel();
  for (int i = 0; i < 3; ++i) {
    auto star = table_.getMc("star" + std::to_string(i + 1));
    if (!star) continue;
    star->gotoAndStop(2);
    if (stars < i + 1) continue;
    // A star spins once per level, the first time it lights: 721° leaves it turned by 1°.
    if (!starSpun_[i] && star->rotation == 0) {
      starSpun_[i] = true;
      pf::TweenSpec spin;
      spin.rotation = star->rotation + 721;
      table_.addChildTween(star, 1, spin);
    }
    star->gotoAndStop(1);
  }
}
