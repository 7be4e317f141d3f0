#include "game/layer/SetWin.h"

#include "framework/media/MusicMenu.h"
#include "game/layer/GameLayer.h"
#include "game/layer/TxtHelpWin.h"

SetWin::SetWin() : WinCore2(symbolName) {
  addHandler("onExitGame", [this] { onExitGame(); });
  addHandler("onHelp", [] { TxtHelpWin::open(1); });
  addMouseEvent();
  handOverSoundSwitch();
}

void SetWin::onExitGame() {
  if (cleanedUp()) return;
  if (GameLayer::exists()) GameLayer::instance().onSelectLevel();
}

// From now on the sound switch shows its state on `sod` and takes its taps.
void SetWin::handOverSoundSwitch() { MusicMenu::instance().init(getMc("sod")); }

