/*
 * Fills the achievements list once, in the constructor, with one row for each id from 1 to cjMax,
 * and hands over to the game layer on exit.
 */
#include "game/layer/CJWin.h"

#include <vector>

#include "game/gameData/ChengjiuParameter.h"
#include "game/layer/ChengjiuItem.h"
#include "game/layer/GameLayer.h"

CJWin::CJWin() : Win1(symbolName) {
  addHandler("onExitGame", [this] { onExitGame(); });
  std::vector<std::shared_ptr<ItemCore>> rows;
  rows.reserve(cjMax);
  for (int id = 1; id <= cjMax; ++id) {
    auto row = View::create<ChengjiuItem>();
    row->setItemData(ChengjiuParameter::getData(id));
    rows.push_back(row);
  }
  setItemDataListX(rows);
}

void CJWin::onExitGame() {
  // An exit that arrives after the window's cleanup is ignored.
  if (cleanedUp()) return;
  if (GameLayer::exists()) GameLayer::instance().onSelectLevel();
}

