#include "game/layer/SetWin.h"

#include "framework/media/MusicMenu.h"
#include "game/gameData/GameData.h"
#include "game/gameData/LevelInProgress.h"
#include "game/gameData/LocalStoreManage.h"
#include "game/layer/GameLayer.h"
#include "game/layer/TxtHelpWin.h"
#include "game/layer/WindowsLayer.h"

SetWin::SetWin() : WinCore2(symbolName) {
  addHandler("onRestart", [this] { onRestart(); });
  addHandler("onExitGame", [this] { onExitGame(); });
  addHandler("onHelp", [] { TxtHelpWin::open(1); });
  addMouseEvent();
  handOverSoundSwitch();
}

void SetWin::onRestart() {
  if (cleanedUp() || !GameLayer::exists()) return;
  gameLayer().askToPlay(gameData().myNextLevelDataParameter, pf::tr(restartText));
}

void SetWin::onExitGame() {
  if (cleanedUp() || !GameLayer::exists()) return;
  auto layer = WindowsLayer::current();
  if (!layer) return;
  layer->addYesNoWin(leaveQuestion(), [] {
    // Left for good: the store forgets the level at once.
    LevelInProgress::instance().end();
    LocalStoreManage::instance().flushQuietly();
    if (GameLayer::exists()) GameLayer::instance().onSelectLevel();
  });
}

std::string SetWin::leaveQuestion() { return pf::tr(leaveText) + "\r" + pf::tr(leaveCostText); }

// From now on the sound switch shows its state on `sod` and takes its taps.
void SetWin::handOverSoundSwitch() { MusicMenu::instance().init(getMc("sod")); }
