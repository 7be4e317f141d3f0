/*
 * Builds one map page of level select. The constructor sets the frame and star count and passes
 * four button taps on to the owning SelectLevel. init() then adds either the level icons or a
 * lock, and the lock calls onUserUnlock() once it is paid for.
 */
#include "game/layer/LevelMap.h"

#include "game/layer/LevelIcon.h"
#include "game/layer/LevelLock.h"
#include "game/layer/SelectLevel.h"

LevelMap::LevelMap(std::shared_ptr<BigLevelDataParameter> map, std::weak_ptr<SelectLevel> owner)
    : ViewBody(symbolName), bigLevelData(std::move(map)), owner_(std::move(owner)) {
  if (auto clip = bodyMc(); clip && bigLevelData) clip->gotoAndStop(bigLevelData->bigLevel + 1);
  if (auto field = getTxt("starLevelMc.starTxt"); field && bigLevelData)
    field->setText(bigLevelData->getStarNumString());
  auto forward = [this](void (SelectLevel::*fn)()) {
    return [this, fn] {
      // The owner is held weakly because it holds this page; a tap after it has gone does nothing.
      if (auto select = owner_.lock()) (select.get()->*fn)();
    };
  };
  addHandler("onLeft", forward(&SelectLevel::onLeft));
  addHandler("onRight", forward(&SelectLevel::onRight));
  addHandler("onNext", forward(&SelectLevel::onPlay));
  addHandler("onBackMenu", forward(&SelectLevel::onExit));
  addMouseEvent();
}

void LevelMap::init() {
  if (!bigLevelData) return;
  if (bigLevelData->isUnlock()) {
    addIcons();
  } else {
    if (auto stars = getMc("starLevelMc")) stars->visible = false;
    // The lock needs shared_from_this(), which does not work in a constructor, so this waits for
    // init().
    myLock = View::create<LevelLock>(bigLevelData,
                                     std::static_pointer_cast<LevelMap>(shared_from_this()));
    addChild(myLock);
  }
}

void LevelMap::addIcons() {
  if (auto stars = getMc("starLevelMc")) stars->visible = true;
  for (int k = 1; k <= BigLevelDataParameter::levelsPerMap; ++k) {
    auto icon = View::create<LevelIcon>();
    // Level 6 falls in column 1, row 1, so at x = 36 + 105 = 141 and y = 220 + 95 = 315.
    const int column = (k - 1) % columns, row = (k - 1) / columns;
    icon->setX(iconX + iconStepX * column);
    icon->setY(iconY + iconStepY * row);
    icon->setData(bigLevelData->getLevelData(k));
    addChild(icon);
    icons.push_back(icon);
  }
}

void LevelMap::onUserUnlock() {
  if (myLock) removeView(myLock.get());
  myLock.reset();
  // Icons already there are kept, so a second call adds no second set.
  if (icons.empty()) addIcons();
}
