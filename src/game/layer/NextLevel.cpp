/*
 * Fills the level-complete window from the card and level managers while it is built, then leaves
 * its two buttons to the game layer.
 */
#include "game/layer/NextLevel.h"

#include "framework/math/NumberTool.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/MusicData.h"
#include "game/layer/GameLayer.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

NextLevel::NextLevel() : WinCore(symbolName) {
  addHandler("onNext", [this] { onNext(); });
  addHandler("backMenu", [this] { backMenu(); });
  addMouseEvent();
  stars_ = cardManage().getStarLevel();
  setTxt("scoreTxt", NumberTool::getGoldString(levelManage().awardGold));
  // Runs after the amount is set, because the width of that text decides where both parts go.
  centreGold();
  if (auto starMc = getMc("starMc")) starMc->gotoAndStop(stars_ + 1);
  musicData().addWin();
}

void NextLevel::centreGold() {
  auto coin = getChild("coinIcon");
  auto score = getTxt("scoreTxt");
  if (!coin || !score) return;
  // Measured before the coin moves, as its new x would change the gap.
  const double gap = score->x - (coin->x + coin->width());
  const double width = coin->width() + gap + score->textWidth() + 2 * pf::TextField::kGutter;
  coin->x = (pf::Stage::kWidth - width) / 2;
  score->x = coin->x + coin->width() + gap;
}

void NextLevel::onNext() {
  // A tap that arrives after cleanup, or without a game layer, is dropped.
  if (cleanedUp() || !GameLayer::exists()) return;
  gameLayer().onContinue();
}

void NextLevel::backMenu() {
  if (cleanedUp() || !GameLayer::exists()) return;
  gameLayer().onSelectLevel();
}
