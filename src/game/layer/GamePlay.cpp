/*
 * Builds the play screen from the bottom up, the dimmed picture before the card table, and calls
 * onDataInit() once both exist.
 */
#include "game/layer/GamePlay.h"

#include "game/gameData/GameData.h"
#include "game/gameData/SystemData.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/CardLayer.h"

int GamePlay::backgroundIndex(int level) {
  // The result runs from 1 to 42: level 42 gives 42, level 44 gives 1.
  int n = level % backgroundCount;
  return n < 1 ? 1 : n;
}

GamePlay::GamePlay() {
  SystemData::init();
  myBG = BoxIcon::getImageIconJPG("bg", backgroundIndex(gameData().level));
  myBG->setAlpha(backgroundAlpha);
  addChild(myBG);
  myCardLayer = View::create<CardLayer>();
  addChild(myCardLayer);
  gameData().onDataInit();
}
