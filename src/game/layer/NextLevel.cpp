#include "game/layer/NextLevel.h"

#include "framework/math/NumberTool.h"
#include "game/gameData/CardManage.h"
#include "game/gameData/GameData.h"
#include "game/gameData/GameDataManage.h"
#include "game/gameData/LevelManage.h"
#include "game/gameData/MusicData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/WindowsLayer.h"
#include "platform/display/Clip.h"

NextLevel::NextLevel() : WinCore(symbolName) {
  addHandler("onNext", [this] { onNext(); });
  addHandler("backMenu", [this] { backMenu(); });
  addMouseEvent();
  record();
}

void NextLevel::record() {
  GameData& data = gameData();
  stars_ = cardManage().getStarLevel();
  if (auto level = data.myNextLevelDataParameter) {
    level->score = data.score;
    level->time = data.time;
    level->onResult();
    level->setStartLevel(stars_);
  }
  setTxt("scoreTxt", NumberTool::getGoldString(levelManage().awardGold));
  // The stars held over all maps go into the same write as the result they count, so an end of
  // the program right after it cannot leave them behind.
  gameDataManage().onNextLevel();
  data.onFlush();
  if (auto starMc = getMc("starMc")) starMc->gotoAndStop(stars_ + 1);
  data.isReady = false;
  playWinMusic();
}

void NextLevel::backMenu() {
  if (cleanedUp()) return;
  toLevelSelect();
}

void NextLevel::onExitOKComplete() { toLevelSelect(); }

void WindowsLayer::addNextLevel() { addWin(View::create<NextLevel>()); }

void NextLevel::toLevelSelect() {
  if (GameLayer::exists()) GameLayer::instance().onSelectLevel();
}

void NextLevel::playWinMusic() { MusicData::instance().addWin(); }
