#include "game/layer/Home.h"

#include "framework/openPlatform/OpenPlatformInterface.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/IDCardLoginWin.h"
#include "game/layer/UserManage.h"
#include "game/layer/WindowsLayer.h"
#include "platform/assets/MessageCatalogue.h"

Home::Home() : HomeV1(symbolName) {
  addHandler("onNewGame", [this] { onNewGame(); });
  addHandler("playGame", [this] { playGame(); });
  addHandler("editGame", [this] { editGame(); });
  addHandler("onReNewGame", [this] { onReNewGame(); });
  addHandler("top", [this] { top(); });
  addHandler("moreGames", [this] { moreGames(); });
  addHandler("onUserZC", [this] { onUserZC(); });
  addHandler("addIDCardLogin", [this] { addIDCardLogin(); });
  addMouseEvent();

  // The consent check runs every time the home screen is built, before the video starts.
  UserManage::instance().init();

  addVideoPlay(videoPath);
}

void Home::onNewGame() { gameLayer().onSelectLevel(); }

void Home::chooseCurrentLevelRecord() {
  GameData& data = gameData();
  const int id = data.level;
  // Taken from the player record as it is now, so a record left over from before a reset is
  // never written to.
  const int map = (id - 1) / BigLevelDataParameter::levelsPerMap;
  const int number = (id - 1) % BigLevelDataParameter::levelsPerMap + 1;
  if (auto record = BigLevelDataParameter::getBigLevelData(map)) {
    if (auto level = record->getLevelData(number)) data.myNextLevelDataParameter = level;
  }
}

void Home::playGame() {
  chooseCurrentLevelRecord();
  gameLayer().onPlay();
}

void Home::onReNewGame() {
  auto layer = gameLayer().myWindowsLayer ? gameLayer().myWindowsLayer : WindowsLayer::current();
  if (!layer) return;
  layer->addYesNoWin(pf::tr(resetText), [] {
    gameData().onNewGame();
    // Written at once: a run that ends before the next write point must not bring the old
    // progress back.
    gameData().onFlush();
    gameLayer().onBackHome();
  });
}

void Home::top() { OpenPlatformInterface::showTop(); }

void Home::moreGames() { OpenPlatformInterface::showGameList(); }

void Home::onUserZC() { UserManage::instance().addUserPrivacy(); }

void Home::addIDCardLogin() { IDCardLoginWin::open(); }
