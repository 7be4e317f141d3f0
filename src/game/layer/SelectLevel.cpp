/*
 * Shows one map page at a time and pages by changing GameData.bigLevel. onLeft() and onRight()
 * step that number, send the old page out through slideOut() and bring the new one in through
 * nextLevel(), which also refreshes the map record that onPlay() decides on. The gold figure is
 * redrawn on UI_STATE_CHANGE.
 */
#include "game/layer/SelectLevel.h"

#include "framework/math/NumberTool.h"
#include "game/gameData/AdAwardManage.h"
#include "game/gameData/BigLevelDataParameter.h"
#include "game/gameData/GameData.h"
#include "game/layer/BoxIcon.h"
#include "game/layer/GameLayer.h"
#include "game/layer/LevelMap.h"
#include "game/layer/WindowsLayer.h"

SelectLevel::SelectLevel() : ViewBody(symbolName) {
  addHandler("onExit", [this] { onExit(); });
  addHandler("onFreeGold", [this] { onFreeGold(); });
  addHandler("onCJ", [this] { onCJ(); });
  addHandler("onLeft", [this] { onLeft(); });
  addHandler("onRight", [this] { onRight(); });
  addHandler("onPlay", [this] { onPlay(); });
  addMouseEvent();
  addEventListener(UI_STATE_CHANGE);
}

void SelectLevel::init() {
  onInfo();
  nextLevel();
}

void SelectLevel::onEvnet(const std::string& type) {
  if (type == UI_STATE_CHANGE) onInfo();
}

void SelectLevel::onInfo() {
  if (auto field = getTxt("goldMc.txt3")) field->setText(NumberTool::getGoldString(gameData().gold));
}

void SelectLevel::nextLevel(double startX) {
  GameData& data = gameData();
  // Brings myBigLevelDataParameter in line with bigLevel, which the paging methods have just
  // changed.
  data.setBigLevelData();
  auto map = View::create<LevelMap>(data.myBigLevelDataParameter,
                                    std::static_pointer_cast<SelectLevel>(shared_from_this()));
  map->setX(startX);
  addChild(map);
  myLevelMap = map;
  // The page slides from startX to 0; with the default startX it is in place already.
  pf::TweenSpec in;
  in.x = 0;
  map->addTweenTo(kSlideSeconds, std::move(in));
  showPicture(data.bigLevel);
}

void SelectLevel::showPicture(int map) {
  if (!GameLayer::exists()) return;
  auto& layer = gameLayer().layer1;
  if (!layer) return;
  layer->removeAllChild(false);
  layer->addChild(BoxIcon::getImageIconJPG("map", map));
}

void SelectLevel::slideOut(double toX) {
  auto map = myLevelMap;
  // The page stops being the current one at once, though it stays on screen until its slide ends.
  myLevelMap.reset();
  if (!map) return;
  pf::TweenSpec out;
  out.x = toX;
  std::weak_ptr<View> weak = map;
  map->addTweenTo(kSlideSeconds, std::move(out), [weak] {
    // The weak reference lets a page that went away during the slide be skipped.
    auto gone = weak.lock();
    if (gone) std::static_pointer_cast<ViewContainer>(gone)->removeAllChild(true);
  });
}

void SelectLevel::onLeft() {
  GameData& data = gameData();
  // Wraps below the first map: with five maps, 3 leads to 2 and 1 leads to 5.
  data.bigLevel = data.bigLevel <= 1 ? data.bigLevelMax : data.bigLevel - 1;
  // Must come before nextLevel(), which overwrites myLevelMap with the new page.
  slideOut(kOutRight);
  nextLevel(kInFromLeft);
}

void SelectLevel::onRight() {
  GameData& data = gameData();
  data.bigLevel = data.bigLevel >= data.bigLevelMax ? 1 : data.bigLevel + 1;
  slideOut(kOutLeft);
  nextLevel(kInFromRight);
}

void SelectLevel::onPlay() {
  GameData& data = gameData();
  data.setBigLevelData();
  auto map = data.myBigLevelDataParameter;
  if (!map) return;
  if (!map->isUnlock()) {
    // Back towards map 1, which is always open; the open map found is where the player stays.
    for (int tries = 0; tries < data.bigLevelMax && map && !map->isUnlock(); ++tries) {
      onLeft();
      // onLeft() has replaced the record, so it is read again. With maps 3 and 4 locked and 2
      // open, a start on 4 takes two steps.
      map = data.myBigLevelDataParameter;
    }
    // The tap ends here even when an open map was found; starting a level takes another one.
    return;
  }
  if (map->isLevelComplete()) {
    onRight();
    return;
  }
  gameLayer().askToPlay(map->getLastLevel());
}

void SelectLevel::onExit() { gameLayer().onBackHome(); }

void SelectLevel::onFreeGold() { AdAwardManage::instance().onAD(); }

void SelectLevel::onCJ() {
  if (auto layer = gameLayer().myWindowsLayer) layer->addCJWin();
}
