#include "game/layer/NextLevel.h"

#include "framework/math/NumberTool.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/MusicData.h"
#include "game/layer/GameLayer.h"
#include "platform/display/Clip.h"

NextLevel::NextLevel() : WinCore(symbolName) {
  addHandler("onNext", [this] { onNext(); });
  addHandler("backMenu", [this] { backMenu(); });
  addMouseEvent();
  stars_ = cardManage().getStarLevel();
  setTxt("scoreTxt", NumberTool::getGoldString(levelManage().awardGold));
  if (auto starMc = getMc("starMc")) starMc->gotoAndStop(stars_ + 1);
  musicData().addWin();
}

void NextLevel::onNext() {
  if (cleanedUp() || !GameLayer::exists()) return;
  gameLayer().onContinue();
}

void NextLevel::backMenu() {
  if (cleanedUp() || !GameLayer::exists()) return;
  gameLayer().onSelectLevel();
}
