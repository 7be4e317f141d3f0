/*
 * Connects the home screen's buttons to the game controller, the help window and the account
 * windows. The handlers hold no state of their own: they act on the shared game data, or pass the
 * request to the controller, which replaces this screen.
 */
#include "game/layer/Home.h"

#include "framework/mobile/MobileInterface.h"
#include "framework/openPlatform/OpenPlatformInterface.h"
#include "game/gameData/GameData.h"
#include "game/layer/GameLayer.h"
#include "game/layer/IDCardLoginWin.h"
#include "game/layer/TxtHelpWin.h"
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
  addHandler("onHelp", [this] { onHelp(); });
  addHandler("onPrivacy", [this] { onPrivacy(); });
  addMouseEvent();
  showMoreGames();

  // The consent check runs every time the home screen is built, before the video starts.
  UserManage::instance().init();

  addVideoPlay(videoPath);
}

// Erases nothing; stored progress is reset only in onReNewGame().
void Home::onNewGame() { gameLayer().onSelectLevel(); }

void Home::playGame() { gameLayer().onContinue(); }

void Home::onReNewGame() {
  // Falls back to the current windows layer when the controller holds none; with neither, nothing
  // is asked and nothing is reset.
  auto layer = gameLayer().myWindowsLayer ? gameLayer().myWindowsLayer : WindowsLayer::current();
  if (!layer) return;
  // The answer captures nothing from this screen, so it does not depend on this object still
  // existing. The home screen is rebuilt last, after the data has been reset and written.
  layer->addYesNoWin(pf::tr(resetText), [] {
    gameData().onNewGame();
    // Written at once: a run that ends before the next write point must not bring the old
    // progress back.
    gameData().onFlush();
    gameLayer().onBackHome();
  });
}

void Home::top() {
  if (auto layer = gameLayer().myWindowsLayer) layer->addTJWin();
}

void Home::moreGames() { OpenPlatformInterface::showGameList(); }

void Home::onHelp() { TxtHelpWin::open(1, TxtHelpWin::rulesHeading); }

void Home::onPrivacy() { TxtHelpWin::open(1, TxtHelpWin::privacyHeading); }

void Home::showMoreGames() {
  // Decided once, while the screen is built; a later change of the flag shows only on the next
  // home screen.
  if (auto more = getMc("btn.moreGames")) more->visible = MobileInterface::state().isShowScoreWall;
}

void Home::onUserZC() { UserManage::instance().addUserPrivacy(); }

void Home::addIDCardLogin() { IDCardLoginWin::open(); }
